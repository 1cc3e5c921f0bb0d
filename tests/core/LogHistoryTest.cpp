/*
 * Checks that a LogHistory collects what is logged while it exists, keeps a repeated line in its
 * first place, and drops old lines to stay within MAX_BYTES.
 */
#include "core/LogHistory.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

TEST(LogHistory, KeepsEachLineOnceAndForgetsTheOldest) {
    const LogHistory history;
    for (const char* message : {"one", "two", "one"})
        Log::Info("{}", message);
    EXPECT_EQ(history.GetErrorString(), "Logone:\nLogtwo:\n");

    for (int i = 0; i < 50'000; ++i)
        Log::Info("line {}", i);
    EXPECT_LE(history.GetErrorString().size(), LogHistory::MAX_BYTES);
    EXPECT_THAT(history.GetErrorString(), testing::EndsWith("line 49999:\n"));
}

} // namespace
} // namespace glyph
