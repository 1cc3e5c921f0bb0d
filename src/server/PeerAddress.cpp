/*
 * Turns a peer's address into the text that bounds are counted under, by parsing it as IPv6 and
 * falling back to the text itself.
 */
#include "server/PeerAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace glyph {

std::string GetCountedAddress(std::string_view peer) {
    // A link-local address names its interface after a %.
    const std::string address(peer.substr(0, peer.find('%')));
    in6_addr six{};
    // Plain IPv4 text fails to parse as IPv6 too, so it also leaves here unchanged.
    if (inet_pton(AF_INET6, address.c_str(), &six) != 1)
        return std::string(peer);
    char text[INET6_ADDRSTRLEN] = {};
    if (IN6_IS_ADDR_V4MAPPED(&six)) {
        in_addr four{};
        // A mapped address carries the IPv4 one in the last four of its sixteen bytes.
        std::memcpy(&four, six.s6_addr + 12, sizeof four);
        return inet_ntop(AF_INET, &four, text, sizeof text);
    }
    // Clearing the lower 64 bits makes 2001:db8:1:2:3:4:5:6 count as 2001:db8:1:2::/64.
    std::fill(six.s6_addr + 8, six.s6_addr + 16, 0);
    return std::string(inet_ntop(AF_INET6, &six, text, sizeof text)) + "/64";
}

std::pair<std::string, int> GetPeer(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    char host[NI_MAXHOST] = {}, service[NI_MAXSERV] = {};
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&address), size, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    return {GetCountedAddress(host), std::atoi(service)};
}

} // namespace glyph
