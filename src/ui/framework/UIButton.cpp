/*
 * Handles a button's press and click with their sounds, and gives sounds to plain controls and
 * sliders. UIButton plays its own sounds and runs OnClick only while GetCanSelect holds.
 * OnPressAndUpSoundController hears every control through the shared signals and passes over those
 * with a UIButton on their node, which would otherwise sound twice.
 */
#include "ui/framework/UIButton.h"

#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace glyph {

REGISTER_COMPONENT(OnPressAndUpSoundController);
REGISTER_COMPONENT(OnSliderValueChangedController);

Button* UIButton::GetButton() const {
    return GetNode().GetComponent<Button>();
}

void UIButton::SetInteractable(bool isInteractable) {
    if (Button* button = GetButton())
        button->SetInteractable(isInteractable);
}

// Without a Button on the node, being enabled is enough.
bool UIButton::GetCanSelect() const {
    const Button* button = GetButton();
    return GetIsEnabled() && (!button || button->GetIsInteractable());
}

void UIButton::OnPointerDown(const PointerEvent&) {
    if (GetPlaySounds() && GetCanSelect())
        SfxManager::Instance().PlaySound(Sfx::BUTTON_PRESS);
}

void UIButton::OnPointerClick(const PointerEvent&) {
    if (!GetCanSelect())
        return;
    // A button that turns its own sound on is heard with that very click.
    const bool soundsFirst = GetPlaySounds();
    if (soundsFirst)
        SfxManager::Instance().PlaySound(Sfx::BUTTON_UP);
    Log::Guard(GetNode().GetName(), [this] { OnClick(); });
    // Played here only if OnClick has just turned the sounds on. A button that turns them off was
    // heard above, so no click gives two release sounds.
    if (!soundsFirst && GetPlaySounds())
        SfxManager::Instance().PlaySound(Sfx::BUTTON_UP);
}

// The node is checked at each press, not when listening starts, so controls created later are
// covered too.
void OnPressAndUpSoundController::OnCreate() {
    const auto play = [](Sfx sound) {
        return [sound](const Control& control) {
            if (!control.GetNode().GetComponent<UIButton>())
                SfxManager::Instance().PlaySound(sound);
        };
    };
    Listen(Control::s_pressed, play(Sfx::BUTTON_PRESS));
    Listen(Control::s_released, play(Sfx::BUTTON_UP));
}

void OnSliderValueChangedController::Describe(ComponentTable<OnSliderValueChangedController>& table) {
    table.Field("tick", &OnSliderValueChangedController::m_tickReference);
}

void OnSliderValueChangedController::OnCreate() {
    Listen(GetNode().Require<Slider>().m_change, [this] { OnSliderValueChange(); });
}

void OnSliderValueChangedController::OnSliderValueChange() const {
    if (SfxManager::Exists() && !m_tickReference.empty())
        SfxManager::Instance().PlaySound(m_tickReference);
}

} // namespace glyph
