// What the server counts as one address, for every bound that it keeps by address.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace glyph {

// The address of a peer as the socket names it, in numbers. An IPv4 address is itself, and so is one mapped into IPv6;
// an IPv6 address is its /64, all of which is given to one subscriber at a time, written as "2001:db8:1:2::/64". A
// text that is no address is kept as it is.
std::string GetCountedAddress(std::string_view peer);

// The address of a connected socket's peer as every bound counts it, and its port. Empty when the socket has none.
std::pair<std::string, int> GetPeer(int socket);

} // namespace glyph
