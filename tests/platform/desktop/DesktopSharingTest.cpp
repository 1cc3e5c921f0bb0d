#include "platform/desktop/DesktopSharing.h"

#include "core/DataFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

class DesktopSharingTest : public testing::Test {
protected:
    TemporaryFolder m_home;
    DataFolder m_data{m_home.GetPath() / "data"};
    bool m_desktopWorks = true;
    std::string m_clipboard, m_opened, m_notice;
    DesktopSharing m_sharing{m_data.GetPath() / "To share #1",
                             {[this](const std::string& text) { return m_clipboard = text, m_desktopWorks; },
                              [this](const std::string& url) { return m_opened = url, m_desktopWorks; }},
                             m_home.GetPath()};
    Connection m_told = m_sharing.m_notice.Connect([this](std::string_view notice) { m_notice = notice; });
};

TEST_F(DesktopSharingTest, ATextGoesOnTheClipboardAndThePlayerIsToldEitherWay) {
    EXPECT_TRUE(m_sharing.Share({.m_text = "https://example.com/invite"}));
    EXPECT_EQ(m_clipboard, "https://example.com/invite");
    EXPECT_EQ(m_notice, "Copied to the clipboard");
    EXPECT_EQ(m_opened, "");

    m_desktopWorks = false;
    EXPECT_FALSE(m_sharing.Share({.m_text = "again"}));
    EXPECT_EQ(m_notice, "The clipboard is not available");
}

TEST_F(DesktopSharingTest, FilesAreCopiedToAFolderThatIsOpenedAndNamed) {
    const SharePayload payload{.m_files = {m_data.GetFilePath("a.txt")}};
    EXPECT_FALSE(m_sharing.Share(payload));
    EXPECT_EQ(m_notice, "The files could not be shared");

    m_data.WriteTextFile("a.txt", "first");
    EXPECT_TRUE(m_sharing.Share(payload));
    EXPECT_TRUE(m_opened.starts_with("file:///") && m_opened.ends_with("/To%20share%20%231")) << m_opened;
    EXPECT_EQ(m_notice, "Ready to share in ~/data/To share #1");

    m_data.WriteTextFile("a.txt", "second");
    m_desktopWorks = false;
    EXPECT_TRUE(m_sharing.Share(payload));
    EXPECT_EQ(m_data.ReadTextFile("To share #1/a.txt"), "second");
    EXPECT_TRUE(m_notice.ends_with("To share #1")) << m_notice;
}

// A video already saved among the player's own is shown where it is: no copy of it is left in the game's folder.
TEST_F(DesktopSharingTest, AFileKeptOutsideTheGamesFolderIsSharedWhereItIs) {
    const auto video = m_home.Write("Videos/Glyph Tumble Highlights/recording_1.mp4", "film");
    EXPECT_TRUE(m_sharing.Share({.m_files = {video}}));
    EXPECT_TRUE(m_opened.ends_with("/Videos/Glyph%20Tumble%20Highlights")) << m_opened;
    EXPECT_EQ(m_notice, "Ready to share in ~/Videos/Glyph Tumble Highlights");
    EXPECT_FALSE(std::filesystem::exists(m_data.GetPath() / "To share #1"));

    // So is one in a folder of its own inside the game's, as the album is when the game keeps it there.
    const auto kept = m_data.GetPath() / "Videos" / "Album" / "recording_2.mp4";
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(video, kept);
    EXPECT_TRUE(m_sharing.Share({.m_files = {kept}}));
    EXPECT_EQ(m_notice, "Ready to share in ~/data/Videos/Album");

    // Files in two folders, or one in the game's own, are gathered into the folder to share as before.
    const auto other = m_home.Write("Elsewhere/b.txt", "b");
    EXPECT_TRUE(m_sharing.Share({.m_files = {video, other}}));
    EXPECT_EQ(m_notice, "Ready to share in ~/data/To share #1");
    EXPECT_EQ(m_data.ReadTextFile("To share #1/b.txt"), "b");
}

} // namespace
} // namespace glyph
