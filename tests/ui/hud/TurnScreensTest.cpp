#include "ui/hud/TurnScreens.h"

#include "engine/animation/Animator.h"
#include "support/StageTest.h"

namespace glyph {
namespace {

using TurnScreens = StageTest;

// The banner takes itself away at the end of its animation, saying so; once away, a second end does nothing.
TEST_F(TurnScreens, TheBannerEndsWithItsAnimationAndOnlyOnce) {
    Node& banner = Show("<NewTurnScreen/>");
    UIScreen& screen = banner.Require<NewTurnScreen>();
    banner.SetActive(true);
    screen.OnFocus();
    const LogCapture log;
    Step(120);
    EXPECT_FALSE(banner.GetIsActive());
    EXPECT_THAT(log.Get(LogLevel::INFO), testing::ElementsAre("StartTurnAnimFastOut called", "ForceDisable called"));

    const LogCapture again;
    screen.ForceDisable();
    EXPECT_THAT(again.Get(LogLevel::INFO), testing::IsEmpty());
}

// The count that is being left is never seen standing still: by the time the banner can be read, the reel is well
// on its way to the count that is left.
TEST_F(TurnScreens, TheCountRollsOnAsTheBannerComesIn) {
    Node& banner = Show("<NewTurnScreen/>");
    banner.Require<NewTurnScreen>().Initialize(4);
    banner.SetActive(true);
    banner.Require<UIScreen>().OnFocus();
    for (int frame = 0; frame < 60 && banner.GetOpacity() < 1; ++frame)
        Step();
    ASSERT_EQ(banner.GetOpacity(), 1);
    EXPECT_LT(banner.Find("Reel")->GetLocalPosition().y, -12);
}

// The end of the partner's replay greets the player's own turn with an animation that the greeting has.
TEST_F(TurnScreens, TheEndOfTheReplayStartsTheTurn) {
    Node& greeting = Show("<LastTurnReplayScreen/>");
    greeting.Require<LastTurnReplayScreen>().OnReplayComplete();
    Step();
    EXPECT_TRUE(greeting.Require<Animator>().GetIsInState("StartTurnAnim"));
}

} // namespace
} // namespace glyph
