// Following a tutorial as a player would: only where its arrow points.
#include "Driver.h"
#include "Script.h"
#include "Sight.h"
#include "engine/text/Label.h"
#include "support/BoardPlay.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/InputScreen.h"
#include "ui/hud/RunningGame.h"
#include "ui/tutorial/ArrowPiece.h"
#include "ui/tutorial/TutorialExplanationPiece.h"
#include "ui/widgets/TyperText.h"

namespace glyph {
namespace {

// More than any lesson's word takes.
constexpr int MOST_MOVES = 8;
constexpr float DRAG_SECONDS = 0.25f;
constexpr float NUDGE_SECONDS = 0.15f;

ArrowPiece* FindPointingArrow() {
    ArrowPiece* arrow = ScreenManager::Exists() ? ScreenManager::Instance().GetPiece<ArrowPiece>() : nullptr;
    return arrow && arrow->GetNode().GetIsActiveInHierarchy() && arrow->GetIsDisplayed() && arrow->GetTarget()
               ? arrow
               : nullptr;
}

// What the mascot's panel says: the step that the arrow belongs to.
std::string GetPanelText() {
    const auto* panel =
        ScreenManager::Exists() ? ScreenManager::Instance().GetPiece<TutorialExplanationPiece>() : nullptr;
    const Label* text = panel ? panel->GetTyperText().GetNode().GetComponent<Label>() : nullptr;
    return text ? text->GetText() : "";
}

bool GetCanMoveCards() {
    const AnimatedState* view = FindRunningGame();
    return view && GetIsAtRest(*view) && view->GetCanSelectCards();
}

const Command FOLLOW_ARROW(
    "follow-arrow",
    "drags the card that the tutorial's arrow points at to where it points, until it points no more or the panel "
    "moves on",
    [](Driver& driver, const Line&) {
        driver.GetApp();
        std::string step;
        for (int moves = 0; moves < MOST_MOVES; ++moves) {
            driver.WaitUntil([] { return FindPointingArrow() && GetCanMoveCards(); }, "no arrow points at a card");
            if (moves == 0)
                step = GetPanelText();
            const ArrowPiece& arrow = *FindPointingArrow();
            const Vec2 tip = arrow.GetTipPosition();
            driver.FeedPointer(PointerPhase::DOWN, GetScreenPosition(*arrow.GetTarget()));
            driver.MovePointer(tip, DRAG_SECONDS);
            // The arrow ends where two cards meet, so the card is let go a little off it, in the room made for it.
            const AnimatedState* view = FindRunningGame();
            const CardVisual* held = InputScreen::GetSelectedCard();
            const ArrowPiece* aimed = ScreenManager::Instance().GetPiece<ArrowPiece>();
            const Vec2 drop = view && held && aimed ? GetDropByArrow(*view, *held, aimed->GetEndPoint()) : tip;
            driver.MovePointer(drop, NUDGE_SECONDS);
            driver.Wait(NUDGE_SECONDS);
            driver.FeedPointer(PointerPhase::UP, drop);
            Command::Run(driver, "settle", {});
            // The arrow takes a frame to aim at the next card, or to go.
            driver.Wait(0.2f);
            if (!FindPointingArrow() || GetPanelText() != step)
                return;
        }
        throw std::runtime_error(fmt::format("the arrow still points after {} moves", MOST_MOVES));
    });

} // namespace
} // namespace glyph
