// Following a tutorial as a player would: only where its arrow points.
#include "Driver.h"
#include "Script.h"
#include "Sight.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "engine/text/Label.h"
#include "support/BoardPlay.h"
#include "ui/framework/ScreenManager.h"
#include "ui/tutorial/ArrowPiece.h"
#include "ui/tutorial/TutorialExplanationPiece.h"
#include "ui/widgets/TyperText.h"

namespace glyph {
namespace {

// More than any lesson's word takes.
constexpr int MOST_MOVES = 8;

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

const AnimatedState* FindView() {
    return GameStateManager::Exists() ? GameStateManager::Instance().GetCurrentAnimatedState() : nullptr;
}

bool GetIsBoardAtRest() {
    return !FindView() || GetIsAtRest(*FindView());
}

bool GetCanMoveCards() {
    return FindView() && GetIsAtRest(*FindView()) && FindView()->GetCanSelectCards();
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
            driver.Drag(GetScreenPosition(*arrow.GetTarget()), arrow.GetTipPosition());
            driver.WaitUntil(GetIsBoardAtRest, "the board does not come to rest");
            // The arrow takes a frame to aim at the next card, or to go.
            driver.Wait(0.2f);
            if (!FindPointingArrow() || GetPanelText() != step)
                return;
        }
        throw std::runtime_error(fmt::format("the arrow still points after {} moves", MOST_MOVES));
    });

} // namespace
} // namespace glyph
