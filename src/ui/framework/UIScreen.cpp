/*
 * Takes a screen through its states: OnFocus activates it and may play the display clip,
 * OnLoseFocus plays the dismiss clip, and Disable then hides it. Without an animator, or when not
 * active in the hierarchy, it is hidden at once.
 */
#include "ui/framework/UIScreen.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {

void UIScreen::Describe(ComponentTable<UIScreen>& table) {
    table.Operation("Disable", &UIScreen::Disable)
        .Operation("Close", &UIScreen::OnLoseFocus)
        .Operation("GoBack", &UIScreen::GoBack);
}

void UIScreen::OnFocus() {
    ApplySafeArea();
    // Must be read before the lines below change both answers. A screen caught while dismissing
    // plays its display clip again; by default one already shown does not.
    const bool animates = !GetNode().GetIsActive() || GetShouldFocusWhenActive();
    GetNode().SetActive(true);
    CanvasGroup::Of(GetNode()).m_isTouchable = true;
    m_dismissing = false;
    if (animates && GetAnimator())
        PlayFocusAnim();
}

void UIScreen::OnLoseFocus() {
    if (GetAnimator() && GetNode().GetIsActiveInHierarchy())
        PlayDismissAnim();
    else
        ForceDisable();
}

// Does nothing once OnFocus has cleared the flag, so a late call cannot hide a screen that has
// come back.
void UIScreen::Disable() {
    if (m_dismissing)
        ForceDisable();
}

void UIScreen::ForceDisable() {
    m_dismissing = false;
    GetNode().SetActive(false);
}

void UIScreen::GoBack() {
    ScreenManager::Instance().ReturnFrom(*this);
}

Node& UIScreen::ApplySafeArea() {
    if (Node* existing = GetNode().FindChild(SAFE_AREA_PARENT_NAME))
        return *existing;

    // Taken before the new node is added, so that it is not asked to become its own child.
    const auto content = GetNode().GetChildren();
    Node& parent = GetNode().AddChild(std::string(SAFE_AREA_PARENT_NAME));
    parent.SetAnchors(Vec2(0), Vec2(1));
    parent.AddComponent<SafeArea>();
    for (Node* child : content)
        child->SetParent(parent);
    return parent;
}

void UIScreen::PlayFocusAnim() {
    GetNode().SetOpacity(0);
    GetAnimator()->Restart(DISPLAY_ANIM_NAME);
}

void UIScreen::PlayDismissAnim() {
    // A repeated dismissal lets the running clip go on instead of restarting it.
    if (std::exchange(m_dismissing, true))
        return;
    // A second tap must not land on a screen that is on its way out.
    CanvasGroup::Of(GetNode()).m_isTouchable = false;
    GetAnimator()->Restart(DISMISS_ANIM_NAME);
}

Animator* UIScreen::GetAnimator() const {
    return GetNode().GetComponent<Animator>();
}

} // namespace glyph
