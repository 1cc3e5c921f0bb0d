// A player with no plan, who finds what nobody thought to try. The driver's seed decides what it does.
#include "Driver.h"
#include "Script.h"
#include "Sight.h"
#include "autoplay/WordSeeker.h"
#include "core/RandomSource.h"
#include "engine/math/ParseValue.h"
#include "engine/ui/Control.h"
#include "rules/cards/State.h"
#include "support/BoardPlay.h"
#include "ui/hud/RunningGame.h"

#include <fmt/format.h>

namespace glyph {
namespace {

// Longer than any cascade or pile of books takes.
constexpr int MOST_STEPS_WITH_NO_WAY_ON = 400;
// With this wait before each act, 400 steps with no control in sight come to at least 60 seconds
// of game time before the run fails.
constexpr float STEP_SECONDS = 0.15f;
const std::array DISPLAY_SIZES{Vec2(414, 736), Vec2(736, 414), Vec2(320, 640), Vec2(1024, 768)};

// Those that a press would work, which are the ways on. A greyed-out button leads nowhere.
std::vector<Vec2> FindControls() {
    // A control counts when its middle is in view and a press there would reach that very node.
    // One that lies under a pop-up is left out, since the press would go to what covers it.
    std::vector<Vec2> places;
    for (const Node* node : GetShownNodes()) {
        const auto* control = node->GetComponent<Control>();
        if (control && control->GetIsInteractable() && GetIsInView(*node) &&
            EventSystem::FindPressTarget(GetScreenPosition(*node)) == node)
            places.push_back(GetScreenPosition(*node));
    }
    return places;
}

// Null unless a game is running, takes input, is at rest and lets cards be selected, so a drag is
// not started in the middle of an animation.
const AnimatedState* FindPlayableBoard() {
    const AnimatedState* view = FindRunningGame();
    return view && view->GetInputController() && GetIsAtRest(*view) && view->GetCanSelectCards() ? view : nullptr;
}

// Real words, so that turns are played and games end.
void MoveTowardsAWord(Driver& driver, const AnimatedState& view) {
    // When the seeker finds no move, nothing is dragged and the step passes without an act.
    const State& state = view.GetState();
    if (const auto move = WordSeeker::GetNextMove(state, WordSeeker(state.GetTurnsRemaining()).ChooseLineup(state)))
        driver.Drag(GetSlotOnScreen(view, move->m_startGroupIndex, move->m_startIndex),
                    GetSlotOnScreen(view, move->m_endGroupIndex, move->m_newIndex));
}

// One roll from 0 to 99 picks the act. With a playable board, 0 to 29 plays a word and 30 to 64
// taps a control; without one, 0 to 64 all go to controls. If there are no controls either, those
// rolls fall through to a tap anywhere.
void Act(Driver& driver, RandomSource& dice, std::span<const Vec2> controls) {
    const auto getSomePlace = [&] {
        return driver.GetDisplay().m_size * Vec2{dice.Range(0.0f, 1.0f), dice.Range(0.0f, 1.0f)};
    };
    const int roll = dice.Range(0, 100);
    if (const AnimatedState* board = FindPlayableBoard(); board && roll < 30) {
        MoveTowardsAWord(driver, *board);
    } else if (roll < 65 && !controls.empty()) {
        driver.Tap(controls[dice.Range(0, static_cast<int>(controls.size()))]);
    } else if (roll < 78) {
        driver.Tap(getSomePlace());
    } else if (roll < 86) {
        // The start is drawn in a statement of its own because C++ leaves the order of evaluating
        // arguments open. Two draws inside the call could swap the ends of the drag for the same
        // seed.
        const Vec2 from = getSomePlace();
        driver.Drag(from, getSomePlace());
    } else if (roll < 90) {
        driver.PressKey(roll < 89 ? Key::ESCAPE : Key::ENTER);
    } else if (roll < 93) {
        driver.SetDisplay({DISPLAY_SIZES[dice.Range(0, static_cast<int>(DISPLAY_SIZES.size()))]});
    } else if (roll < 95) {
        // Focus is lost and then regained, with a step after each so that the game runs in both
        // states. The loop ends focused, so later acts find the game in front.
        for (const bool isFocused : {false, true}) {
            driver.GetApp().GetEngine().GetWorld().SetFocused(isFocused);
            driver.Step();
        }
    } else if (roll < 98 && Input::GetWantsText()) {
        // Names and e-mail addresses, and what a thumb adds to them.
        constexpr std::string_view KEYS = "abcdefghijklmnopqrstuvwxyz@.- 1";
        std::string text(dice.Range(1, 9), ' ');
        std::ranges::generate(text, [&] { return KEYS[dice.Range(0, static_cast<int>(KEYS.size()))]; });
        Input::FeedText(text);
        driver.Step();
    } else {
        // Reached by rolls of 98 and 99, and by 95 to 97 while no field wants text.
        driver.Wait(1);
    }
}

void RunMonkey(Driver& driver, const Line& line) {
    driver.GetApp();
    // Without a seed the run uses 0, so it repeats the same draws rather than new ones.
    RandomSource dice(driver.GetOptions().m_seed.value_or(0));
    int stepsWithNoWayOn = 0;
    for (int step = ParseValue<int>(line.GetWord(0)); step > 0; --step) {
        driver.Wait(STEP_SECONDS);
        const std::vector<Vec2> controls = FindControls();
        // A single control in sight sets the count back to zero, so what fails is an unbroken
        // stretch of 401 steps.
        stepsWithNoWayOn = controls.empty() ? stepsWithNoWayOn + 1 : 0;
        if (stepsWithNoWayOn > MOST_STEPS_WITH_NO_WAY_ON)
            throw std::runtime_error(fmt::format("there is no way on. {}", DescribeScreen()));
        Act(driver, dice, controls);
    }
}

const Command MONKEY("monkey STEPS", "taps, drags, presses keys and resizes at random, and plays words now and then",
                     RunMonkey);

} // namespace
} // namespace glyph
