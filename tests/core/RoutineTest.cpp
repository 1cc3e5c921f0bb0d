/*
 * Steps coroutines by hand and reads their progress from m_trace, to which they add a letter as
 * they go. Routines resume when a test calls Tick, or BeginFrame and Resume, so the trace tells in
 * which frame a step ran. The last tests bring in Workers, whose results reach a routine through
 * the same frames.
 */
#include "core/Routine.h"

#include "core/Workers.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

class Routines : public testing::Test {
protected:
    void Tick(float scaled = 1, float real = 1) { m_scheduler.Tick({scaled, real}); }

    // Takes its text by value, because the coroutine outlives the call and a reference could
    // dangle after the first wait.
    Routine Note(std::string steps) {
        for (const char step : steps) {
            m_trace += step;
            co_await NextFrame();
        }
    }

    template <class Awaitable>
    Routine NoteAfter(Awaitable awaited, char step) {
        co_await awaited;
        m_trace += step;
    }

    Task<int> Fail() {
        co_await NextFrame();
        throw std::runtime_error("spilt ink");
    }

    Routine StopParent(const RoutineHandle* parent) {
        // Start runs the first step before it returns, so the handle is assigned only after this
        // wait.
        co_await NextFrame();
        parent->Stop();
        co_await Note("ab");
    }

    std::string m_trace;
    Scheduler m_scheduler;
};

TEST_F(Routines, TheFirstStepRunsAtOnceAndTheSecondInTheNextFrame) {
    EXPECT_FALSE(m_scheduler.Start(Note("")).GetIsRunning());
    m_scheduler.BeginFrame();
    m_scheduler.Start(Note("ab"));
    // The routine was started within this frame, so its second step must wait for the next.
    m_scheduler.Resume({});
    EXPECT_EQ(m_trace, "a");
    Tick();
    EXPECT_EQ(m_trace, "ab");
}

TEST_F(Routines, ScaledWaitsStandStillWhileRealOnesGoOn) {
    const auto scaled = m_scheduler.Start(NoteAfter(WaitSeconds(1.5f), 's'));
    m_scheduler.Start(NoteAfter(WaitRealSeconds(1.5f), 'r'));
    m_scheduler.Start(NoteAfter(scaled, 'h'));
    Tick(0);
    // Two real seconds have now passed but no scaled time.
    Tick(0);
    EXPECT_EQ(m_trace, "r");
    Tick(100);
    // The routine waiting on the handle follows in the same frame.
    EXPECT_EQ(m_trace, "rsh");
}

TEST_F(Routines, AChildMayStopItsParent) {
    RoutineHandle parent;
    parent = m_scheduler.Start(NoteAfter(StopParent(&parent), 'p'));
    for (int i = 0; i < 4; ++i)
        Tick();
    // The child runs on to its next wait, which adds the a, and is then dropped with its parent.
    EXPECT_EQ(m_trace, "a");
    EXPECT_FALSE(parent.GetIsRunning());
}

TEST_F(Routines, AFailureEndsTheWholeChainAndIsLogged) {
    const LogCapture log;
    m_scheduler.Start(NoteAfter(Fail(), 'x'));
    Tick();
    EXPECT_EQ(m_trace, "");
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::HasSubstr("spilt ink")));
}

TEST_F(Routines, WorkResumesItsRoutineOnlyInAFrame) {
    Promise<> go;
    // The work blocks until go is resolved, so it cannot finish before the routine waits for it.
    m_scheduler.Start(NoteAfter(Workers::Run([go] { go.GetFuture().Get(); }), 'w'));
    go.Resolve();
    Workers::WaitUntilIdle();
    EXPECT_EQ(m_trace, "");
    Tick();
    EXPECT_EQ(m_trace, "w");
}

TEST(Workers, NestedLoopsFinishAndReportTheirFirstFailure) {
    std::atomic<int> calls = 0;
    // Inner loops run inside the workers of the outer one and must not deadlock: 40 * 25 = 1000
    // calls.
    Workers::ForEach(40, [&](size_t) { Workers::ForEach(25, [&](size_t) { ++calls; }); });
    EXPECT_EQ(calls, 1000);
    // Every index throws, and the failure reported is that of the lowest.
    EXPECT_THAT([] { Workers::ForEach(9, [](size_t index) { throw std::runtime_error(std::to_string(index)); }); },
                testing::ThrowsMessage<std::runtime_error>("0"));
}

} // namespace
} // namespace glyph
