/*
 * The shared board lets an override text take the place of its usual description, and each hand
 * watches that board as well as itself. In every update a hand compares its own word with the
 * shared board's matches, then shows or hides a line in the shared board's speech bubble, not in
 * its own.
 */
#include "board/groups/CoopVisualizers.h"

#include "board/game/AnimatedState.h"
#include "board/groups/PlayerNamePlate.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/hints/HintManager.h"
#include "board/input/InputController.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "engine/scene/ComponentTable.h"
#include "rules/cards/State.h"

namespace glyph {

REGISTER_COMPONENT(SharedGroupVisualizer);
REGISTER_COMPONENT(HandGroupVisualizer);

std::string SharedGroupVisualizer::GetDescriptionText() const {
    return Trim(m_speechOverrideText).empty() ? CardGroupVisualizer::GetDescriptionText() : m_speechOverrideText;
}

// Tests the text untrimmed, unlike GetDescriptionText: an override of one space keeps the
// description from being hidden, though the words then come from the base class.
bool SharedGroupVisualizer::GetShouldHideDescriptionText() const {
    return m_speechOverrideText.empty() && CardGroupVisualizer::GetShouldHideDescriptionText();
}

void HandGroupVisualizer::Describe(ComponentTable<HandGroupVisualizer>& table) {
    table.Inherit<CardGroupVisualizer>().Ref("namePlate", &HandGroupVisualizer::m_playerNamePlate);
}

void HandGroupVisualizer::Initialize(std::shared_ptr<CardGroup> group) {
    // The base takes up the group first, so that the name plate is given the index of this group.
    CardGroupVisualizer::Initialize(std::move(group));
    m_playerNamePlate->Initialize(GetGroupIndex());
}

// On your turn, a hand that spells a word while the shared board spells none is told where words score.
void HandGroupVisualizer::OnUpdate() {
    CardGroupVisualizer::OnUpdate();
    const AnimatedState& view = GetAnimatedState();
    if (!view.GetIsYourTurnAnimated() || !GetGroup().GetCanSelect())
        return;
    const std::string word = GetCurrentWord();
    CardGroupVisualizer* shared = view.GetSharedGroupVisualizer();
    const InputController* input = view.GetInputController();
    // Leaves the bubble as it is while a card is held or the hand is blank, so a line already
    // showing stays up during a drag.
    if (GetIsBlank(word) || !shared || !input || input->GetHasCardSelected())
        return;

    // Once the shared board has a match, or the hand no longer spells a word, the second branch
    // hides the line. It goes by the display state and not the text, so it dismisses any
    // GROUP_INFO line there.
    if (GetGroup().GetHasMatches(word) && input->GetCanSelect() && shared->GetCurrentMatches().GetIsEmpty())
        shared->SetSpeechText(SpeechDisplayState::GROUP_INFO, "Spell on my body to earn points");
    else if (shared->GetSpeechBubble().GetDisplayState() == SpeechDisplayState::GROUP_INFO)
        shared->GetSpeechBubble().SetDisplayState(SpeechDisplayState::HIDDEN,
                                                  [hints = Handle(HintManager::Instance())](bool success) {
                                                      // The Handle lets the callback notice that the hint
                                                      // manager is gone by the time it runs.
                                                      if (hints)
                                                          hints->OnAdComplete(success);
                                                  });
}

} // namespace glyph
