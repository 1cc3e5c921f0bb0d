#include "server/BuiltInServer.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>
#include <malloc.h>

namespace glyph {
namespace {

// A process of the game's that keeps large blocks in its heap: the largest threshold that the allocator takes.
constexpr int GAMES_MAPPED_FROM = 32 << 20;

// Of a block larger than all that the heap has free, which it would take first: whether the allocator maps it on its
// own, which gives it back to the system as it is freed, rather than growing its heap for it.
std::string_view GetWhereABlockGoes() {
    malloc_trim(0);
    const size_t size = mallinfo2().fordblks + (1 << 20);
    if (size >= GAMES_MAPPED_FROM)
        return "too much free to tell";
    const size_t before = mallinfo2().hblkhd;
    void* volatile block = malloc(size);
    const size_t during = mallinfo2().hblkhd;
    free(block);
    return during >= before + size ? "mapped" : "kept";
}

// Where a large block goes as the game sets the allocator, with the game's own server, once it has gone, and with the
// public server.
std::string FollowTheBlocks() {
    const TemporaryFolder gamesFolder;
    const TemporaryFolder publicFolder;
    ManualClock clock;
    mallopt(M_MMAP_THRESHOLD, GAMES_MAPPED_FROM);
    std::string seen = fmt::format("game: {}", GetWhereABlockGoes());
    {
        const BuiltInServer server(gamesFolder.GetPath(), clock);
        seen += fmt::format(", with its own server: {}", GetWhereABlockGoes());
    }
    seen += fmt::format(", after it: {}", GetWhereABlockGoes());
    GameServer server(publicFolder.GetPath(), clock);
    const HttpListener listener(server);
    return seen + fmt::format(", public server: {}.", GetWhereABlockGoes());
}

// The public server maps a request's large bytes on their own, so that a flood's memory goes back to the system as it
// is freed. The game's own server shares the game's process, and starting it leaves the allocator as the game set it.
// In a process of its own, whose heap the other tests have not left full of free memory.
TEST(ServerAllocator, IsSetByThePublicServerAndLeftAsTheGameSetItByTheGamesOwn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers have an allocator of their own";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fmt::print(stderr, "{}\n", FollowTheBlocks());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "game: kept, with its own server: kept, after it: kept, public server: mapped\\.");
}

} // namespace
} // namespace glyph
