/*
 * Checks the Unix socket in the game's folder through which a second process hands a link to the
 * running game. Send reports whether a game took the link, and Receive returns what has arrived
 * since the last call, in order. Raw connections stand beside Send because the inbox has to filter
 * for itself whatever is written to its socket.
 */
#include "platform/desktop/LinkInbox.h"

#include "support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LinkInboxTest : public testing::Test {
protected:
    // As any program of this user could, with no regard for what the game expects.
    void SendRaw(std::string_view bytes) {
        const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
        // The initializer zeroes the rest of sun_path, which ends the copied path.
        sockaddr_un address{.sun_family = AF_UNIX};
        const std::string path = (m_folder.GetPath() / "Links.socket").string();
        std::copy(path.begin(), path.end(), address.sun_path);
        ASSERT_EQ(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(write(connection, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(connection);
    }

    TemporaryFolder m_folder;
};

TEST_F(LinkInboxTest, ALinkOpenedByTheDesktopReachesTheGameOnItsFolder) {
    EXPECT_FALSE(LinkInbox::Send(m_folder.GetPath(), "Game/Coop/12")) << "no game is running";
    {
        LinkInbox inbox(m_folder.GetPath());
        EXPECT_THAT(inbox.Receive(), IsEmpty());
        EXPECT_TRUE(LinkInbox::Send(m_folder.GetPath(), "glyphtumble://invite?link=ab&player=7"));
        EXPECT_TRUE(LinkInbox::Send(m_folder.GetPath(), "Game/Coop/12"));
        EXPECT_THAT(inbox.Receive(), ElementsAre("glyphtumble://invite?link=ab&player=7", "Game/Coop/12"));
        EXPECT_THAT(inbox.Receive(), IsEmpty());
    }
    EXPECT_FALSE(LinkInbox::Send(m_folder.GetPath(), "Game/Coop/12")) << "the game has ended";

    // A socket left by a game that was killed is no reason not to listen.
    const int left = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX};
    const std::string path = (m_folder.GetPath() / "Links.socket").string();
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // Closing a bound socket leaves its file in place, and binding to an existing path fails, so
    // the next inbox has to get past that file before it can listen.
    close(left);
    LinkInbox again(m_folder.GetPath());
    EXPECT_TRUE(LinkInbox::Send(m_folder.GetPath(), "Game/Coop/13"));
    EXPECT_THAT(again.Receive(), ElementsAre("Game/Coop/13"));
}

TEST_F(LinkInboxTest, OnlyTextsThatCouldBeLinksArePassedOn) {
    LinkInbox inbox(m_folder.GetPath());
    // Send turns these down itself, even though an inbox is listening.
    EXPECT_FALSE(LinkInbox::Send(m_folder.GetPath(), "two words"));
    EXPECT_FALSE(LinkInbox::Send(m_folder.GetPath(), std::string(LinkInbox::LONGEST_LINK + 1, 'a')));

    // Only the text before the line break counts as the link. Of the other four, the overlong
    // text, the one with an escape character and the empty one are dropped, and none of them keeps
    // the last link from arriving.
    SendRaw("Game/Coop/1\nand more after the line");
    SendRaw(std::string(LinkInbox::LONGEST_LINK + 10, 'a'));
    SendRaw("Game/\x1b[2J");
    SendRaw("");
    SendRaw("Game/Coop/2");
    EXPECT_THAT(inbox.Receive(), ElementsAre("Game/Coop/1", "Game/Coop/2"));
}

} // namespace
} // namespace glyph
