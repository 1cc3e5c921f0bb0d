/*
 * Runs a dialog by its node's active state and two animations. Show activates the node before
 * restarting the display clip; Close cuts input at once but leaves the node active while the
 * dismiss clip plays, and the Disable operation deactivates it.
 */
#include "ui/widgets/Overlay.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/framework/NavigationButtons.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

REGISTER_COMPONENT(Overlay);

void Overlay::Describe(ComponentTable<Overlay>& table) {
    table.Operation("GoBack", &Overlay::Close).Operation("Disable", &Overlay::Disable);
}

void Overlay::Show() {
    GetNode().SetActive(true);
    SetTakesInput(true);
    GetNode().Require<Animator>().Restart(UIScreen::DISPLAY_ANIM_NAME);
}

void Overlay::Close() {
    SetTakesInput(false);
    GetNode().Require<Animator>().Play(UIScreen::DISMISS_ANIM_NAME);
}

// Back buttons switch together with touch, so a closing dialog can't take the back key again.
void Overlay::SetTakesInput(bool takesInput) {
    CanvasGroup::Of(GetNode()).m_isTouchable = takesInput;
    for (auto* button : GetNode().GetComponentsInChildren<HardwareBackButton>())
        button->SetEnabled(takesInput);
}

void Overlay::Disable() {
    GetNode().SetActive(false);
}

} // namespace glyph
