#include "board/hints/CardGroupSpeechBubble.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/HintManager.h"
#include "board/input/BoardZoom.h"
#include "board/looks/CameraController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

// In the panel's units, which are the interface's.
constexpr float PADDING = 14;
constexpr float GAP = 10;
constexpr float MAX_TEXT_WIDTH = 320;
constexpr float MARGIN = 12;
// The arrow keeps this far from the panel's corners.
constexpr float ARROW_INSET = 34;
// In the row's units: from its middle to the arrow's tip, clear of ears and word lines.
constexpr float HEAD_CLEARANCE = 2.6f;

} // namespace

REGISTER_COMPONENT(HintSpriteButton);
REGISTER_COMPONENT(ShuffleSpriteButton);
REGISTER_COMPONENT(CardGroupSpeechBubble);

void HintSpriteButton::Describe(ComponentTable<HintSpriteButton>& table) {
    table.Inherit<SpriteButton>()
        .Ref("caption", &HintSpriteButton::m_text)
        .OptionalRef("error", &HintSpriteButton::m_dismissError);
}

void HintSpriteButton::SetDisplayState(bool isShown) {
    m_interactable = isShown;
    if (auto* animator = GetNode().GetComponent<Animator>()) {
        animator->SetBool("disabled", !isShown);
    } else {
        GetLook().SetActive(isShown);
        m_text->GetNode().SetActive(isShown);
    }
}

void HintSpriteButton::DismissError() {
    if (m_dismissError)
        m_dismissError->SetActive(false);
}

// A tutorial offers the full reveal only once it has taken the cards out of the player's hands.
void HintSpriteButton::OnClick() {
    HintManager& hints = HintManager::Instance();
    if (!hints.GetIsInTutorialOverride() || !GetAnimatedState().GetCanSelectCards())
        hints.GetHint(SpeechDisplayState::HINT_FULL, m_callback);
}

void HintSpriteButton::OnLateUpdate() {
    const bool isTutorial = HintManager::Instance().GetIsInTutorialOverride();
    const bool isShown = isTutorial || HintManager::Instance().GetCanGetHint();
    const int hints = GetAnimatedState().GetHintsRemaining();
    SetDisplayState(isShown);
    // A tutorial's reveal is free, so it shows neither the hints it would use nor the advert it would cost.
    m_text->SetText(!isShown     ? ""
                    : isTutorial ? "Full Reveal"
                    : hints > 0  ? fmt::format("<sprite=4>x{} Full Reveal", hints)
                                 : "<sprite=0> Full Reveal");
    if (auto* animator = GetNode().GetComponent<Animator>(); animator && !isTutorial)
        animator->SetBool("glowActive", isShown);
}

void ShuffleSpriteButton::OnClick() {
    GetAnimatedState().GetGameStateManager().GetProgress().m_analytics.SendDesignEvent("ShuffleButton:ButtonPressed");
    GetAnimatedState().DoShuffleAction();
}

void ShuffleSpriteButton::OnLateUpdate() {
    m_interactable = GetAnimatedState().GetCanSelectCards();
    GetNode().Require<Animator>().SetBool("disabled", !m_interactable);
}

void CardGroupSpeechBubble::Describe(ComponentTable<CardGroupSpeechBubble>& table) {
    table.Ref("panel", &CardGroupSpeechBubble::m_panel)
        .Ref("speech", &CardGroupSpeechBubble::m_text)
        .Ref("hintButton", &CardGroupSpeechBubble::m_hintButton)
        .Ref("shuffleButton", &CardGroupSpeechBubble::m_shuffleButton)
        .Ref("sparkles", &CardGroupSpeechBubble::m_selectableParticles);
}

CardGroupVisualizer& CardGroupSpeechBubble::GetRow() const {
    return GetNode().GetParent()->Require<CardGroupVisualizer>();
}

void CardGroupSpeechBubble::SetText(std::string_view text) {
    m_text->SetText(text);
}

std::string CardGroupSpeechBubble::GetText() const {
    switch (m_speechDisplayState) {
    case SpeechDisplayState::HIDDEN:
    case SpeechDisplayState::HINT_FULL:
        return {};
    case SpeechDisplayState::HINT_BASIC: {
        const Word* word = GetRow().GetHintWord();
        return word ? fmt::format("You can spell <style=HL>{}</style>", word->m_text) : "";
    }
    case SpeechDisplayState::AD_FAILED:
        return "Ad failed, please try again later";
    default:
        return m_text->GetText();
    }
}

void CardGroupSpeechBubble::SetDisplayState(SpeechDisplayState state, OnRequestSuccess callback) {
    m_speechDisplayState = state;
    const std::string text = GetText();
    auto& animator = GetNode().Require<Animator>();
    m_isShown = !text.empty();
    animator.SetBool("display", m_isShown);
    m_selectableParticles->SetActive(m_isShown && HintManager::Instance().GetDisplayParticles());
    if (!m_isShown)
        return;

    const bool isTutorialHint = state == SpeechDisplayState::HINT_BASIC &&
                                HintManager::Instance().GetOverridingHintState() == SpeechDisplayState::HINT_BASIC;
    SetText(text);
    // Not while the board plays a hint already.
    SetHintButtonActive(callback && !isTutorialHint && !GetAnimatedState().GetIsHintActive(), true);
    m_hintButton->SetCallback(std::move(callback));
    m_shuffleButton->GetNode().SetActive(GetIsShuffleActive());
    if (state == SpeechDisplayState::AD_FAILED)
        animator.Restart("TextBounce");
}

void CardGroupSpeechBubble::SetHintButtonActive(bool isActive, bool useOffset) {
    m_hintButton->GetNode().SetActive(isActive && HintManager::Instance().GetCanGetHint());
    m_useOffset = useOffset;
}

bool CardGroupSpeechBubble::GetIsShuffleActive() const {
    return GetAnimatedState().GetIsZenMode() && GetAnimatedState().GetAnimatedUpgradeData().m_shuffleLetters > 0;
}

void CardGroupSpeechBubble::OnLateUpdate() {
    if (!m_isShown)
        return;
    Arrange();

    // The node is at the arrow's tip, which is where the bubble grows from.
    const Node& row = GetRow().GetNode();
    const float unit = GetAnimatedState().GetGameStateManager().GetCameraController().GetCameraHeight() /
                       (World::Get().GetDisplay().GetIsLandscape() ? 207 : 368);
    const float room = GetFittingWidth(GetAnimatedState()) / unit - MARGIN;
    const float halfWidth = m_panel->GetSize().x / 2;
    const float tip =
        std::clamp(GetRow().GetFace().GetNode().GetWorldPosition().x / unit, ARROW_INSET - room, room - ARROW_INSET);
    // As near the middle of the screen as the arrow allows.
    const float middle = std::clamp(0.0f, tip - halfWidth + ARROW_INSET, tip + halfWidth - ARROW_INSET);
    GetNode().SetScale(unit / row.GetScale());
    GetNode().SetWorldPosition({tip * unit, row.GetWorldPosition().y + HEAD_CLEARANCE * row.GetScale().y});
    m_panel->SetLocalPosition({middle - tip, m_panel->GetLocalPosition().y});
}

// The buttons go under the text on a tall screen, and beside it on a wide one.
void CardGroupSpeechBubble::Arrange() {
    std::vector<Node*> buttons = {&m_hintButton->GetNode(), &m_shuffleButton->GetNode()};
    std::erase_if(buttons, [](const Node* button) { return !button->GetIsActive(); });
    Vec2 row(0);
    for (const Node* button : buttons)
        row = {row.x + button->GetSize().x + (row.x > 0 ? GAP : 0), button->GetSize().y};

    const float textWidth = std::clamp(m_text->GetPreferredWidth() + 2, 2 * ARROW_INSET, MAX_TEXT_WIDTH);
    const Vec2 text(textWidth, m_text->GetPreferredHeight(textWidth));
    const bool isWide = World::Get().GetDisplay().GetIsLandscape();
    const float gap = buttons.empty() ? 0 : GAP;
    const Vec2 content = isWide ? Vec2(text.x + gap + row.x, std::max(text.y, row.y))
                                : Vec2(std::max(text.x, row.x), text.y + gap + row.y);
    m_panel->SetSizeDelta(content + 2 * PADDING);
    m_text->GetNode().SetSizeDelta(text);
    if (!m_useOffset)
        m_text->GetNode().SetAnchoredPosition({0, 2});
    else
        m_text->GetNode().SetAnchoredPosition(isWide ? Vec2((text.x - content.x) / 2, 2)
                                                     : Vec2(0, (content.y - text.y) / 2 + 2));

    Vec2 place = isWide ? Vec2(content.x / 2 - row.x, 2) : Vec2(-row.x / 2, (row.y - content.y) / 2 + 2);
    for (Node* button : buttons) {
        button->SetAnchoredPosition(place + Vec2(button->GetSize().x / 2, 0));
        place.x += button->GetSize().x + GAP;
    }
}

} // namespace glyph
