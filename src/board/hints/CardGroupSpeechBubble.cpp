/*
 * Shows a speech bubble over a row's face, with buttons for a full hint and for a shuffle.
 * SetDisplayState picks the text for a state, and that text decides whether the bubble is shown;
 * it also sets which buttons are there and passes the hint button its callback. While the bubble
 * is shown, OnLateUpdate fits the panel to its contents, then scales and places the bubble, and
 * draws the arrow to the face last. The buttons refresh themselves in updates of their own, and a
 * click on the hint button goes to HintManager with the callback.
 */
#include "board/hints/CardGroupSpeechBubble.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/HintManager.h"
#include "board/looks/CameraController.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace glyph {
namespace {

// In the panel's units, which are the interface's.
constexpr float PADDING = 14;
constexpr float GAP = 10;
// Longer text wraps, and the panel grows in height instead.
constexpr float MAX_TEXT_WIDTH = 320;
// The arrow keeps this far from the panel's corners.
constexpr float ARROW_INSET = 34;
// In the panel's units: where the arrow leaves it, above its lower edge and so under it.
constexpr float ARROW_RISE = 14;
// In the row's units: how far above the face the arrow points.
constexpr float FACE_CLEARANCE = 0.1f;

} // namespace

REGISTER_COMPONENT(HintSpriteButton);
REGISTER_COMPONENT(ShuffleSpriteButton);
REGISTER_COMPONENT(CardGroupSpeechBubble);

void HintSpriteButton::Describe(ComponentTable<HintSpriteButton>& table) {
    table.Inherit<SpriteButton>()
        .Ref("caption", &HintSpriteButton::m_text)
        .OptionalRef("error", &HintSpriteButton::m_dismissError);
}

// With an Animator, the flag is all that changes in the look. The node stays active, so Arrange
// still keeps room for the button.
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
    // The error is an optional part of the template, so there may be none to hide.
    if (m_dismissError)
        m_dismissError->SetActive(false);
}

// A tutorial offers the full reveal only once it has taken the cards out of the player's hands.
void HintSpriteButton::OnClick() {
    HintManager& hints = HintManager::Instance();
    if (!hints.GetIsInTutorialOverride() || !GetAnimatedState().GetCanSelectCards())
        hints.GetHint(SpeechDisplayState::HINT_FULL, m_callback);
}

void HintSpriteButton::OnEnable() {
    SpriteButton::OnEnable();
    // An error left from an earlier showing would otherwise still be there.
    DismissError();
}

// A tutorial offers the button as it stands, with the caption that it had.
void HintSpriteButton::OnLateUpdate() {
    if (HintManager::Instance().GetIsInTutorialOverride())
        return SetDisplayState(true);
    const bool isShown = HintManager::Instance().GetCanGetHint();
    const int hints = GetAnimatedState().GetHintsRemaining();
    SetDisplayState(isShown);
    // With 3 hints left the caption counts them as x3; with none it has another sprite and no
    // count.
    m_text->SetText(!isShown    ? ""
                    : hints > 0 ? fmt::format("<sprite=4>x{} Full Reveal", hints)
                                : "<sprite=0> Full Reveal");
    if (auto* animator = GetNode().GetComponent<Animator>())
        animator->SetBool("glowActive", isShown);
}

void ShuffleSpriteButton::OnClick() {
    GetAnimatedState().GetGameStateManager().GetProgress().m_analytics.SendDesignEvent("ShuffleButton:ButtonPressed");
    GetAnimatedState().DoShuffleAction();
}

void ShuffleSpriteButton::OnLateUpdate() {
    m_interactable = GetAnimatedState().GetCanSelectCards();
    // Unlike the hint button, this one cannot do without an Animator.
    GetNode().Require<Animator>().SetBool("disabled", !m_interactable);
}

void CardGroupSpeechBubble::Describe(ComponentTable<CardGroupSpeechBubble>& table) {
    table.Field("heightOffset", &CardGroupSpeechBubble::m_heightOffset)
        .Field("landscapeHeightOffset", &CardGroupSpeechBubble::m_landscapeHeightOffset)
        .Ref("balloon", &CardGroupSpeechBubble::m_balloon)
        .Ref("arrow", &CardGroupSpeechBubble::m_speechArrow)
        .Ref("arrowStart", &CardGroupSpeechBubble::m_arrowStartTarget)
        .Ref("panel", &CardGroupSpeechBubble::m_panel)
        .Ref("speech", &CardGroupSpeechBubble::m_text)
        .Ref("hintButton", &CardGroupSpeechBubble::m_hintButton)
        .Ref("shuffleButton", &CardGroupSpeechBubble::m_shuffleButton)
        .Ref("sparkles", &CardGroupSpeechBubble::m_selectableParticles);
}

CardGroupVisualizer& CardGroupSpeechBubble::GetRow() const {
    // The bubble has to be a direct child of the row's node.
    return GetNode().GetParent()->Require<CardGroupVisualizer>();
}

void CardGroupSpeechBubble::SetText(std::string_view text) {
    m_text->SetText(text);
}

// An empty result keeps the bubble hidden, as when the row has no hint word. States without a text
// of their own use what the label holds, so SetText must be called before SetDisplayState for
// them; otherwise the last text shown, a hint perhaps, comes up again.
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
    // Stored first, because GetText goes by it.
    m_speechDisplayState = state;
    const std::string text = GetText();
    auto& animator = GetNode().Require<Animator>();
    m_isShown = !text.empty();
    animator.SetBool("display", m_isShown);
    m_selectableParticles->SetActive(m_isShown && HintManager::Instance().GetDisplayParticles());
    // A hidden bubble keeps its old text, buttons and callback, and the callback passed in is
    // dropped.
    if (!m_isShown)
        return;

    const bool isTutorialHint = state == SpeechDisplayState::HINT_BASIC &&
                                HintManager::Instance().GetOverridingHintState() == SpeechDisplayState::HINT_BASIC;
    SetText(text);
    // Not while the board plays a hint already.
    SetHintButtonActive(callback && !isTutorialHint && !GetAnimatedState().GetIsHintActive(), true);
    // Moved from only here, after the test above has asked whether there is a callback at all.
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

// The bubble stands in the middle of the view, where a centred row has its middle, a little above the face, and keeps
// its size as the row is zoomed; its arrow reaches down from the bubble to the face.
void CardGroupSpeechBubble::OnLateUpdate() {
    if (!m_isShown)
        return;
    // Comes first, since the arrow's start is worked out from the panel's new size.
    Arrange();

    const Node& row = GetRow().GetNode();
    const float scale = row.GetScale().x;
    // A row at 0.5 gives the bubble 2, which cancels the row's scale, and the arrow 0.5, so that
    // its thickness follows the zoom. At a scale of 0 the division is skipped and the last scales
    // stay.
    if (scale > 0) {
        GetNode().SetScale(Vec2(1 / scale));
        m_speechArrow->SetScale(Vec2(scale));
    }
    const Node& face = GetRow().GetFace().GetNode();
    const bool isLandscape = World::Get().GetDisplay().GetIsLandscape();
    GetNode().SetWorldPosition(
        {0, face.GetWorldPosition().y + (isLandscape ? m_landscapeHeightOffset : m_heightOffset)});
    // The interface's units, in the world.
    const float unit =
        GetAnimatedState().GetGameStateManager().GetCameraController().GetCameraHeight() / (isLandscape ? 207 : 368);
    // At a camera height of 36.8 on a tall screen a unit is 0.1. This has to be set before the
    // face's place is turned into the balloon's space below.
    m_balloon->SetScale(Vec2(unit));

    // The arrow leaves the panel's lower edge as near the face as its corners allow.
    const float halfWidth = m_panel->GetSize().x / 2;
    const float faceX = m_balloon->ToLocal(face.GetWorldPosition()).x;
    // A panel 200 wide gives a reach of 66, so a face at 90 has its arrow start at 66. The lower
    // limit of 0 keeps the clamp's bounds in order on a narrow panel.
    const float reach = std::max(halfWidth - ARROW_INSET, 0.0f);
    m_arrowStartTarget->SetLocalPosition({std::clamp(faceX, -reach, reach), ARROW_RISE});
    const Vec2 start = m_arrowStartTarget->GetWorldPosition();
    const Vec2 end = {face.GetWorldPosition().x, face.GetWorldBounds().GetMax().y + FACE_CLEARANCE * scale};
    PlaceArrow(start, end);
}

// Lays the arrow's middle halfway between the points, in its parent's space, and turns it along
// them. From (0, 0) to (3, -4) it sits at (1.5, -2), turned by about -53 degrees. The length is a
// tenth more than the distance, divided by the arrow's own scale: 5.5 / 0.5 = 11 at half scale.
// Points that coincide give no direction, so the angle is 0.
void CardGroupSpeechBubble::PlaceArrow(Vec2 start, Vec2 end) const {
    const Node& parent = *m_speechArrow->GetParent();
    const Vec2 from = parent.ToLocal(start);
    const Vec2 difference = parent.ToLocal(end) - from;
    const float distance = glm::length(difference);
    m_speechArrow->SetLocalPosition(from + difference / 2.0f);
    m_speechArrow->SetRotation(distance > 0.00001f ? glm::degrees(std::atan2(difference.y, difference.x)) : 0);
    m_speechArrow->SetSizeDelta({1.1f * distance / m_speechArrow->GetScale().x, m_speechArrow->GetSizeDelta().y});
}

// The buttons go under the text on a tall screen, and beside it on a wide one.
void CardGroupSpeechBubble::Arrange() {
    std::vector<Node*> buttons = {&m_hintButton->GetNode(), &m_shuffleButton->GetNode()};
    std::erase_if(buttons, [](const Node* button) { return !button->GetIsActive(); });
    // The buttons' total size: widths of 100 and 60 make 170 with the gap. The height is that of
    // the last button.
    Vec2 row(0);
    for (const Node* button : buttons)
        row = {row.x + button->GetSize().x + (row.x > 0 ? GAP : 0), button->GetSize().y};

    const float textWidth = std::clamp(m_text->GetPreferredWidth() + 2, 2 * ARROW_INSET, MAX_TEXT_WIDTH);
    // Measured at the clamped width, so that wrapped lines count.
    const Vec2 text(textWidth, m_text->GetPreferredHeight(textWidth));
    const bool isWide = World::Get().GetDisplay().GetIsLandscape();
    const float gap = buttons.empty() ? 0 : GAP;
    const Vec2 content = isWide ? Vec2(text.x + gap + row.x, std::max(text.y, row.y))
                                : Vec2(std::max(text.x, row.x), text.y + gap + row.y);
    // Text of 200 by 40 over buttons of 170 by 30 makes 200 by 80, and a panel of 228 by 108. Side
    // by side the same parts make 380 by 40, and a panel of 408 by 68.
    m_panel->SetSizeDelta(content + 2 * PADDING);
    m_text->GetNode().SetSizeDelta(text);
    // Without the offset the text is centred even if there are buttons. With no buttons both ways
    // give the same place.
    if (!m_useOffset)
        m_text->GetNode().SetAnchoredPosition({0, 2});
    else
        m_text->GetNode().SetAnchoredPosition(isWide ? Vec2((text.x - content.x) / 2, 2)
                                                     : Vec2(0, (content.y - text.y) / 2 + 2));

    // The left edge of the next button, while a button is placed by its middle. In the tall
    // example above it starts at (-85, -23), with the text at 22.
    Vec2 place = isWide ? Vec2(content.x / 2 - row.x, 2) : Vec2(-row.x / 2, (row.y - content.y) / 2 + 2);
    for (Node* button : buttons) {
        button->SetAnchoredPosition(place + Vec2(button->GetSize().x / 2, 0));
        place.x += button->GetSize().x + GAP;
    }
}

} // namespace glyph
