// How a link that the desktop opens reaches the game that is already running, as a phone hands a tapped link to the
// app that is open: the desktop starts a second copy with the link, and that copy gives it to the first through a
// socket in the data folder, and ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

class LinkInbox {
public:
    // Longer ones are no link of ours.
    static constexpr size_t LONGEST_LINK = 2048;

    // Gives the link to the game that keeps its data in the folder. False when none is listening there.
    static bool Send(const std::filesystem::path& folder, std::string_view link);

    // Only one copy of the game uses a folder at a time, so a socket already there is left from one that ended.
    // Without a socket, links are still taken from the command line: that is logged and no reason not to play.
    explicit LinkInbox(const std::filesystem::path& folder);
    ~LinkInbox();
    LinkInbox(const LinkInbox&) = delete;
    LinkInbox& operator=(const LinkInbox&) = delete;

    // Never blocks for long. Only this user's programs are heard, and only texts that could be links are passed on.
    std::vector<std::string> Receive();

private:
    std::filesystem::path m_path;
    int m_socket = -1;
};

} // namespace glyph
