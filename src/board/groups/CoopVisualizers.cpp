#include "board/groups/CoopVisualizers.h"

#include "board/game/AnimatedState.h"
#include "board/groups/PlayerNamePlate.h"
#include "board/groups/WordLines.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/input/InputController.h"
#include "core/Strings.h"
#include "engine/scene/ComponentTable.h"
#include "rules/cards/State.h"

namespace glyph {

REGISTER_COMPONENT(SharedGroupVisualizer);
REGISTER_COMPONENT(HandGroupVisualizer);

std::string SharedGroupVisualizer::GetDescriptionText() const {
    return Trim(m_speechOverrideText).empty() ? CardGroupVisualizer::GetDescriptionText() : m_speechOverrideText;
}

bool SharedGroupVisualizer::GetShouldHideDescriptionText() const {
    return m_speechOverrideText.empty() && CardGroupVisualizer::GetShouldHideDescriptionText();
}

void HandGroupVisualizer::Describe(ComponentTable<HandGroupVisualizer>& table) {
    table.Inherit<CardGroupVisualizer>().Ref("namePlate", &HandGroupVisualizer::m_playerNamePlate);
}

void HandGroupVisualizer::Initialize(std::shared_ptr<CardGroup> group) {
    CardGroupVisualizer::Initialize(std::move(group));
    m_playerNamePlate->Initialize(GetGroupIndex());
}

void HandGroupVisualizer::OnUpdate() {
    CardGroupVisualizer::OnUpdate();
    const AnimatedState& view = GetAnimatedState();
    const CardGroupVisualizer* shared = view.GetSharedGroupVisualizer();
    const InputController* input = view.GetInputController();
    if (!shared || !input || input->GetHasCardSelected() || !GetGroup().GetCanSelect())
        return;

    const bool needsPrompt = input->GetCanSelect() && shared->GetWordLines().GetLines().empty() &&
                             GetState().GetWordState().GetHasMatches(GetCurrentWord());
    const SpeechDisplayState speech = shared->GetSpeechBubble().GetDisplayState();
    if (needsPrompt && speech == SpeechDisplayState::HIDDEN)
        shared->SetSpeechText(SpeechDisplayState::GROUP_INFO, "Spell on my body to earn points");
    else if (!needsPrompt && speech == SpeechDisplayState::GROUP_INFO)
        shared->GetSpeechBubble().SetDisplayState(SpeechDisplayState::HIDDEN);
}

} // namespace glyph
