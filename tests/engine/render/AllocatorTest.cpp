#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"

#include <gmock/gmock.h>
#include <malloc.h>
#include <unistd.h>

#include <barrier>
#include <fstream>
#include <thread>

namespace glyph {
namespace {

constexpr size_t MB = 1 << 20;

size_t GetResident() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The heaps that the allocator keeps, one for each that it describes.
size_t CountHeaps() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const std::string described(text, size);
    std::free(text);
    size_t heaps = 0;
    for (size_t at = described.find("<heap nr="); at != std::string::npos; at = described.find("<heap nr=", at + 1))
        ++heaps;
    return heaps;
}

// Runs it in a process of its own, whose allocator no other test has set or filled, and expects what it prints.
void ExpectAlone(const std::function<std::string()>& run, const std::string& expected) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fmt::print(stderr, "{}\n", run());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), expected);
}

// Memory freed in the heap's midst, below a block still held, stays the process's while the scene stays, and goes
// back to the system once another scene has replaced it.
TEST(GameAllocator, GivesBackWhatTheHeapHoldsFreeOnceASceneHasReplacedTheOthers) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers have an allocator of their own";
#endif
    ExpectAlone(
        [] {
            World world;
            world.GetTemplates().AddText("Next.xml", "<Node/>");
            // Nothing is given back on its own when it is freed.
            mallopt(M_TRIM_THRESHOLD, 1 << 30);
            std::vector<void*> blocks(512);
            for (void*& block : blocks)
                std::memset(block = std::malloc(64 << 10), 1, 64 << 10);
            void* const held = std::malloc(64);
            const size_t filled = GetResident();
            std::ranges::for_each(blocks, std::free);
            const bool isKept = GetResident() + 8 * MB > filled;
            const auto load = world.LoadSceneAsync("Next", LoadSceneMode::SINGLE);
            while (load->m_progress < 1) {
                world.Update(1 / 60.0f);
                world.EndFrame();
            }
            const bool isGiven = GetResident() + 24 * MB < filled;
            std::free(held);
            return fmt::format("freed: {}, after the scene: {}.", isKept ? "kept" : "given back",
                               isGiven ? "given back" : "kept");
        },
        "freed: kept, after the scene: given back\\.");
}

// Threads started once the window is open allocate from one heap besides the main thread's, however many are alive.
TEST(GameAllocator, KeepsTwoHeapsForAllTheThreads) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers have an allocator of their own";
#endif
    ExpectAlone(
        [] {
            const World world;
            const Window window({.m_offscreen = true});
            constexpr int THREADS = 8;
            std::barrier allAlive(THREADS);
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < THREADS; ++thread) {
                threads.emplace_back([&allAlive] {
                    void* const block = std::malloc(1024);
                    allAlive.arrive_and_wait();
                    std::free(block);
                });
            }
            threads.clear();
            return fmt::format("heaps: {}.", CountHeaps());
        },
        "heaps: 2\\.");
}

} // namespace
} // namespace glyph
