#include "ui/tutorial/TutorialExplanationPiece.h"

#include "engine/animation/Animator.h"
#include "engine/math/Vec.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/ScreenManager.h"
#include "ui/tutorial/TipPlace.h"
#include "ui/widgets/TyperText.h"

#include <deque>

namespace glyph {
namespace {

constexpr std::string_view BUTTON_ACTIVE = "buttonActive";
constexpr std::string_view OPAQUE = "Opaque";
constexpr float FADE_SECONDS = 0.1f;
constexpr std::string_view TIP_PLACE = "TipPlace";
constexpr std::string_view TIP_ROOM = "TipRoom";

// The first active node of that name under the root, nearest to it first.
const Node* FindMark(const Node& root, std::string_view name) {
    for (std::deque<const Node*> open{&root}; !open.empty(); open.pop_front()) {
        for (const Node* child : open.front()->GetChildren()) {
            if (!child->GetIsActiveInHierarchy())
                continue;
            if (child->GetName() == name)
                return child;
            open.push_back(child);
        }
    }
    return nullptr;
}

Rect ToLocal(const Node& area, const Rect& box) {
    const Vec2 a = area.ToLocal(box.m_min);
    const Vec2 b = area.ToLocal(box.GetMax());
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

} // namespace

REGISTER_COMPONENT(TutorialExplanationPiece);

void TutorialExplanationPiece::Describe(ComponentTable<TutorialExplanationPiece>& table) {
    table.Field("topOffset", &TutorialExplanationPiece::SetTopOffset)
        .Field("bottomOffset", &TutorialExplanationPiece::SetBottomOffset)
        .Field("footShift", &TutorialExplanationPiece::SetFootShift)
        .Ref("text", &TutorialExplanationPiece::m_text)
        .Ref("continue", &TutorialExplanationPiece::m_continueButtonAnimator)
        .Ref("panel", &TutorialExplanationPiece::m_tutorialPanelAnimator)
        .Ref("veil", &TutorialExplanationPiece::m_fadeAnimator)
        .Operation("Continue", &TutorialExplanationPiece::Continue);
}

void TutorialExplanationPiece::Initialize() {
    GetNode().SetActive(true);
    m_canvasGroups.clear();
    const Node& veil = m_fadeAnimator->GetNode();
    for (CanvasGroup* group : GetNode().GetComponentsInChildren<CanvasGroup>()) {
        bool isVeils = false;
        for (const Node* node = &group->GetNode(); node && !isVeils; node = node->GetParent())
            isVeils = node == &veil;
        if (!isVeils)
            m_canvasGroups.emplace_back(group);
    }
}

void TutorialExplanationPiece::Reset() {
    GetNode().SetActive(true);
    SetContinueDisplayState(false);
    SetInteractable(true);
    GetTyperText().Reset();
}

TyperText& TutorialExplanationPiece::GetTyperText() const {
    return m_text->GetNode().Require<TyperText>();
}

void TutorialExplanationPiece::SetAnchor(TutorialDisplayAnchor anchor) {
    m_anchor = anchor;
    Place();
    m_tutorialPanelAnimator->Play(anchor == TutorialDisplayAnchor::TOP ? "CoopTutorial_TopArea"
                                                                       : "CoopTutorial_BotArea");
}

void TutorialExplanationPiece::SetTopOffset(float offset) {
    m_topOffset = offset;
    if (m_tutorialPanelAnimator)
        Place();
}

void TutorialExplanationPiece::SetBottomOffset(float offset) {
    m_bottomOffset = offset;
    if (m_tutorialPanelAnimator)
        Place();
}

void TutorialExplanationPiece::SetFootShift(float shift) {
    m_footShift = shift;
    if (m_tutorialPanelAnimator)
        Place();
}

// The clips slide the sheet within its place, so they can come from either edge alike. A sheet of its own width keeps
// clear of what the screens and the board mark, moving across or away from its edge as little as it can.
void TutorialExplanationPiece::Place() {
    Node& sheet = m_tutorialPanelAnimator->GetNode();
    Placement placement = sheet.GetPlacement();
    if (placement != m_placed)
        m_across = {placement.m_sizeDelta.x, placement.m_anchoredPosition.x};
    const bool isTop = m_anchor == TutorialDisplayAnchor::TOP;
    m_placedTopOffset = GetTopOffset();
    placement.m_anchorMin.y = placement.m_anchorMax.y = placement.m_pivot.y = isTop ? 1.0f : 0.0f;
    placement.m_anchoredPosition.y = isTop ? -m_placedTopOffset : m_bottomOffset;
    const float shift = isTop ? 0 : m_footShift;
    const bool isStretched = placement.m_anchorMin.x != placement.m_anchorMax.x;
    placement.m_sizeDelta.x = m_across.x + (isStretched ? shift : 0);
    placement.m_anchoredPosition.x = m_across.y + (isStretched ? shift * placement.m_pivot.x : shift);
    if (!isStretched && sheet.GetParent())
        KeepClear(*sheet.GetParent(), sheet.GetSize().y, placement);
    if (placement != sheet.GetPlacement())
        sheet.SetPlacement(placement);
    m_placed = placement;
}

// A screen may mark with a node named TipRoom the part of it where such a sheet lies best, as over a logo or a list
// that scrolls; the sheet then takes its width, keeps within its height, and stands over it if it can.
void TutorialExplanationPiece::KeepClear(const Node& area, float height, Placement& placement) const {
    const bool isTop = m_anchor == TutorialDisplayAnchor::TOP;
    const Rect room = area.GetRect();
    std::vector<float> lefts;
    float topGap = m_placedTopOffset;
    float bottomGap = m_bottomOffset;
    if (const Node* mark = m_owner ? FindMark(m_owner->GetNode(), TIP_ROOM) : nullptr) {
        const Rect best = ToLocal(area, mark->GetWorldBounds());
        placement.m_sizeDelta.x = best.m_size.x;
        lefts.push_back(best.m_min.x);
        // Over the marked part if it can, but in its own half.
        topGap = std::max(topGap, std::min(room.GetMax().y - best.GetMax().y,
                                           topGap + GetTipHalfRoom(room.m_size.y, height, topGap)));
        bottomGap = std::max(bottomGap, std::min(best.m_min.y - room.m_min.y,
                                                 bottomGap + GetTipHalfRoom(room.m_size.y, height, bottomGap)));
    }
    const float width = placement.m_sizeDelta.x;
    const float anchorX = room.m_min.x + placement.m_anchorMin.x * room.m_size.x;
    const float left = anchorX + placement.m_anchoredPosition.x - placement.m_pivot.x * width;
    // The same way in from the left as the template has it from the right, short of the shift at the foot.
    const float margin = room.GetMax().x - (left + width) + (isTop ? 0 : m_footShift);
    lefts.insert(lefts.end(), {left, room.m_min.x + margin, room.GetCentre().x - width / 2});
    const TipRoom tip{room, {width, height}, isTop, isTop ? topGap : bottomGap, isTop ? bottomGap : topGap, lefts};
    std::vector<Rect> boxes = TipClear::GetShownBoxes();
    std::ranges::copy(GetShownRowBoxes(), std::back_inserter(boxes));
    for (Rect& box : boxes)
        box = ToLocal(area, box);
    const Rect place = PlaceTip(tip, boxes);
    placement.m_anchoredPosition.x = place.m_min.x - anchorX + placement.m_pivot.x * width;
    placement.m_anchoredPosition.y = isTop ? place.GetMax().y - room.GetMax().y : place.m_min.y - room.m_min.y;
}

// A screen whose top holds what a tip must not hide, as the menu's logo or coins, marks with a node named TipPlace
// where its tips begin instead; a layout that moves with the display's turn may mark one for each orientation.
float TutorialExplanationPiece::GetTopOffset() const {
    const Node* place = m_owner ? FindMark(m_owner->GetNode(), TIP_PLACE) : nullptr;
    const Node* area = m_tutorialPanelAnimator->GetNode().GetParent();
    if (!place || !area)
        return m_topOffset;
    const float placeTop = area->ToLocal(place->GetWorldBounds().GetMax()).y;
    // However low the screen marks it, a tip at the top stays in the top half.
    const float lowest = m_topOffset + GetTipHalfRoom(area->GetRect().m_size.y,
                                                      m_tutorialPanelAnimator->GetNode().GetSize().y, m_topOffset);
    return std::max(m_topOffset, std::min(area->GetRect().GetMax().y - placeTop, lowest));
}

void TutorialExplanationPiece::SetOwner(UIScreen* screen) {
    m_owner = screen;
    if (m_tutorialPanelAnimator)
        Place();
}

void TutorialExplanationPiece::SetContinueDisplayState(bool display) {
    m_continueButtonAnimator->SetBool(BUTTON_ACTIVE, display);
}

void TutorialExplanationPiece::SetInteractable(bool isInteractable) {
    for (const Handle<CanvasGroup>& group : m_canvasGroups) {
        if (group) {
            group->m_isInteractable = isInteractable;
            group->m_isTouchable = isInteractable;
        }
    }
}

bool TutorialExplanationPiece::GetIsInteractable() const {
    return std::ranges::all_of(m_canvasGroups, [](const Handle<CanvasGroup>& group) {
        return !group || (group->m_isInteractable && group->m_isTouchable);
    });
}

void TutorialExplanationPiece::SetDarkened(bool isDarkened) {
    m_fadeAnimator->SetBool(OPAQUE, isDarkened);
}

bool TutorialExplanationPiece::GetIsDarkened() const {
    return m_fadeAnimator->GetBool(OPAQUE);
}

void TutorialExplanationPiece::SetText(std::string_view text) {
    if (m_text->GetText() != text)
        m_text->SetText(text);
}

const std::string& TutorialExplanationPiece::GetText() const {
    return m_text->GetText();
}

void TutorialExplanationPiece::OnUpdate() {
    // It makes way for the pause menu and the dictionary, which the game's time scale does not slow, and for a dialog
    // over the screen that it speaks for.
    const ScreenManager* screens = ScreenManager::Find();
    const bool isCovered = screens && (screens->GetIsDisplayingScreen(ScreenType::PAUSE) ||
                                       screens->GetIsDisplayingScreen(ScreenType::DICTIONARY) ||
                                       (m_owner && screens->GetIsCovered(m_owner->GetNode())));
    // Out of sight, it must not take the presses meant for what covers it.
    CanvasGroup::Of(GetNode()).m_isTouchable = !isCovered;
    // The screen's layout may have moved its tips' place, as when the display turns, and what the sheet keeps clear of
    // may have moved or opened.
    Place();
    const float opacity = GetNode().GetOpacity();
    GetNode().SetOpacity(
        SmoothDamp(opacity, isCovered ? 0.0f : 1.0f, m_canvasAlpha, FADE_SECONDS, Time::GetRealDelta()));
}

} // namespace glyph
