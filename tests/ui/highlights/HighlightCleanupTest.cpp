#include "../../progress/Device.h"
#include "support/LogCapture.h"
#include "ui/highlights/HighlightStateDisplay.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace glyph {
namespace {

// Whether the file could be made one that nobody may delete, or back into an ordinary one.
bool SetUndeletable(const std::filesystem::path& file, bool undeletable) {
    const int descriptor = open(file.c_str(), O_RDONLY);
    int flags = 0;
    bool isSet = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = undeletable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    isSet = isSet && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    if (descriptor >= 0)
        close(descriptor);
    return isSet;
}

// The old videos go when the menu loads, and nothing else does; a video that cannot be deleted ends the pass, and the
// next one tries again.
TEST(HighlightCleanup, DeletesOnlyOldVideosAndStopsAtOneThatStays) {
    Device device;
    const DataFolder& folder = device->m_folder;
    for (const char* name : {"recording_a.mp4", "recording_b.mp4", "recording_c.mp4", "recording_d.txt", "save.mp4"})
        folder.WriteTextFile(name, "film");
    const std::filesystem::path stuck = folder.GetFilePath("recording_b.mp4");
    if (!SetUndeletable(stuck, true))
        GTEST_SKIP() << "This file system cannot keep a file from being deleted";
    {
        const LogCapture log;
        HighlightStateDisplay::CleanupVideos();
        EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::StartsWith("Could not delete recording_b.mp4")));
        EXPECT_THAT(log.Get(LogLevel::INFO), testing::Not(testing::Contains("Deleting file: recording_c.mp4")));
    }
    EXPECT_TRUE(SetUndeletable(stuck, false));
    EXPECT_THAT(folder.GetFileNames(),
                testing::ElementsAre("recording_b.mp4", "recording_c.mp4", "recording_d.txt", "save.mp4"));

    HighlightStateDisplay::CleanupVideos();
    EXPECT_THAT(folder.GetFileNames(), testing::ElementsAre("recording_d.txt", "save.mp4"));
}

} // namespace
} // namespace glyph
