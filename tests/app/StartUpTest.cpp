/*
 * Checks that a data folder is held by one lock at a time and that a window size is parsed
 * strictly.
 */
#include "app/AppOptions.h"
#include "app/FolderLock.h"
#include "core/Arguments.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(StartUp, ADataFolderServesOneCopyAtATime) {
    const TemporaryFolder scratch;
    const auto folder = scratch.GetPath() / "new" / "data";
    {
        const FolderLock first(folder);
        EXPECT_THAT([&] { FolderLock second(folder); }, ThrowsMessage<std::runtime_error>(HasSubstr("Another copy")));
    }
    // The first lock ended with its block, so the folder is free again.
    EXPECT_NO_THROW(FolderLock{folder});
    // A plain file stands where the parent folder should be, so the data folder cannot be created.
    EXPECT_THAT([&] { FolderLock lock(scratch.Write("file", "") / "data"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot be written to")));
}

TEST(StartUp, ASizeMustBeOneThatAWindowCanHave) {
    EXPECT_EQ(AppOptions::ParseSize("736x414"), glm::ivec2(736, 414));
    for (const char* size : {"", "414", "414x", "0x0", "-414x736", "414x736x2", "414x99999999999", "wide"})
        EXPECT_THROW(AppOptions::ParseSize(size), UsageError) << size;
}

} // namespace
} // namespace glyph
