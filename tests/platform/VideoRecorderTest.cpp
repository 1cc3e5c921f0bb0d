/*
 * Records tiny clips and looks at what is left on disk: nothing when a recorder is dropped, fed a
 * bad frame or given a missing folder, and one file of more than 1000 bytes once FinishWriting
 * succeeds.
 */
#include "platform/video/VideoRecorder.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace glyph {
namespace {

constexpr VideoSettings SETTINGS{64, 48, 30, 200'000, 48'000, 64'000};

void Feed(VideoRecorder& recorder, size_t frameBytes = 64 * 48 * 4) {
    recorder.CommitSamples(std::vector<float>(20'000, 0.1f));
    recorder.CommitFrame(std::vector<uint8_t>(frameBytes, 200), 0);
}

TEST(VideoRecorder, OnlyAFinishedRecordingLeavesAFile) {
    const TemporaryFolder folder;
    {
        VideoRecorder dropped(folder.GetPath() / "dropped.mp4", SETTINGS);
        Feed(dropped);
        VideoRecorder broken(folder.GetPath() / "broken.mp4", SETTINGS);
        // Seven bytes cannot fill a frame that takes 64 * 48 * 4 = 12288. Feed must still return
        // normally: the failure is expected from FinishWriting.
        Feed(broken, 7);
        EXPECT_THROW(broken.FinishWriting(), std::runtime_error);
        VideoRecorder homeless(folder.GetPath() / "missing" / "video.mp4", SETTINGS);
        EXPECT_THROW(homeless.FinishWriting(), std::runtime_error);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath()));

    VideoRecorder recorder(folder.GetPath() / "whole.mp4", SETTINGS);
    Feed(recorder);
    EXPECT_FALSE(recorder.GetWantsFrame(0.01));
    EXPECT_TRUE(recorder.GetWantsFrame(0.03));
    EXPECT_GT(std::filesystem::file_size(recorder.FinishWriting()), 1000u);
}

} // namespace
} // namespace glyph
