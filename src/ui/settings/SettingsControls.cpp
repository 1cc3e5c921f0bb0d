/*
 * Connects the settings controls to the places where their values live. When created, a dropdown
 * or slider starts listening to the widget on its own node, and whenever it is enabled it sets
 * that widget from the stored value, so changes made elsewhere show up. A dropdown subclass
 * supplies only the options, the current index and what to do with a new one. The volume slider
 * also runs a sound test while it is held, and the haptics button redraws itself after each click.
 */
#include "ui/settings/SettingsControls.h"

#include "board/HapticFeedbackManager.h"
#include "board/sound/SfxManager.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "progress/PlayerProgress.h"
#include "ui/framework/ScreenFit.h"
#include "ui/menu/ModePreferences.h"

namespace glyph {
namespace {

// The dropdown's index is cast straight to and from CoopModeOption, so the order of the texts must
// match the values of that enum.
class SettingsModeSelectDropdown : public SettingsSelectDropdown {
    std::vector<std::string> GetInitialDropdownData() const override { return {"Ask Each Time", "Use last selected"}; }
    int GetDefaultOption() const override { return static_cast<int>(GetDefaultCoopMode()); }
    void OnOptionSelected(int index) override { SetDefaultMode(static_cast<CoopModeOption>(index)); }
};

class SettingsSelectRotation : public SettingsSelectDropdown {
    // Runs parallel to the texts in GetInitialDropdownData, so both must change together: index 2
    // is LANDSCAPE_LEFT here and "Landscape Left" there.
    static constexpr std::array ORIENTATIONS = {ScreenOrientation::AUTO_ROTATION, ScreenOrientation::PORTRAIT,
                                                ScreenOrientation::LANDSCAPE_LEFT, ScreenOrientation::LANDSCAPE_RIGHT};

    std::vector<std::string> GetInitialDropdownData() const override {
        return {"Auto-Rotate", "Portrait", "Landscape Left", "Landscape Right"};
    }

    int GetDefaultOption() const override {
        const auto stored =
            std::ranges::find(ORIENTATIONS, ScreenFit::GetDeviceAutoRotate(PlayerProgress::Instance().m_prefs));
        // The position in the array is the option's index, so PORTRAIT gives 1. A stored value
        // that is not in the array falls back to 0, "Auto-Rotate".
        return stored != ORIENTATIONS.end() ? static_cast<int>(stored - ORIENTATIONS.begin()) : 0;
    }

    void OnOptionSelected(int index) override {
        // An index outside the four options makes at() throw instead of storing a wrong
        // orientation.
        ScreenFit::Instance().SetDeviceAutoRotate(PlayerProgress::Instance().m_prefs, ORIENTATIONS.at(index));
    }
};

} // namespace

REGISTER_COMPONENT(SettingsModeSelectDropdown);
REGISTER_COMPONENT(SettingsSelectRotation);
REGISTER_COMPONENT(VolumeSlider);
REGISTER_COMPONENT(ToggleSettingsButton);

void SettingsSelectDropdown::OnCreate() {
    auto& dropdown = GetNode().Require<Dropdown>();
    dropdown.SetOptions(GetInitialDropdownData());
    Listen(dropdown.m_change, [this, &dropdown] { OnOptionSelected(dropdown.GetValue()); });
}

void SettingsSelectDropdown::OnEnable() {
    GetNode().Require<Dropdown>().SetValue(GetDefaultOption());
}

void VolumeSlider::Describe(ComponentTable<VolumeSlider>& table) {
    table.Field("volume", &VolumeSlider::m_soundButtonType);
}

void VolumeSlider::OnCreate() {
    auto& slider = GetNode().Require<Slider>();
    Listen(slider.m_change, [this, &slider] { SetVolume(slider.GetValue()); });
}

void VolumeSlider::OnEnable() {
    const SfxManager& sfx = SfxManager::Instance();
    GetNode().Require<Slider>().SetValue(m_soundButtonType == SoundButtonType::SFX ? sfx.GetSfxVolume()
                                                                                   : sfx.GetMusicVolume());
}

void VolumeSlider::SetVolume(float volume) {
    if (m_soundButtonType == SoundButtonType::SFX)
        SfxManager::Instance().SetSfxVolume(volume, true);
    else
        SfxManager::Instance().SetMusicVolume(volume, true);
}

// Only the first finger on the effects slider starts the test. The slider for music returns before
// the count is touched, so its count stays at 0 here.
void VolumeSlider::OnPointerDown(const PointerEvent&) {
    if (m_soundButtonType != SoundButtonType::SFX || m_pressCount++ > 0)
        return;
    SfxManager& sfx = SfxManager::Instance();
    m_musicCachedVolume = sfx.GetMusicVolume();
    sfx.SetMusicVolume(0, false);
    m_loopInstance = sfx.PlaySound(Sfx::SFX_TEST_LOOP);
}

// With two fingers down the count goes from 2 to 1 and the loop plays on, until the last release
// brings it to 0. On the music slider it drops to -1, and Cleanup sets it back to 0.
void VolumeSlider::OnPointerUp(const PointerEvent&) {
    if (--m_pressCount <= 0)
        Cleanup();
}

// Also called from OnDisable, for a slider that is hidden while held. The cached volume marks a
// running test, and taking it out makes a second call harmless.
void VolumeSlider::Cleanup() {
    m_pressCount = 0;
    const auto musicVolume = std::exchange(m_musicCachedVolume, std::nullopt);
    if (!musicVolume)
        return;
    m_loopInstance.Stop();
    // Another finger may have set the music meanwhile.
    if (SfxManager::Instance().GetMusicVolume() == 0)
        SfxManager::Instance().SetMusicVolume(*musicVolume, false);
}

void ToggleSettingsButton::Describe(ComponentTable<ToggleSettingsButton>& table) {
    table.Inherit<UIButton>()
        .Ref("toggleText", &ToggleSettingsButton::m_label)
        .Ref("disabledMark", &ToggleSettingsButton::m_disableVisual);
}

void ToggleSettingsButton::OnClick() {
    HapticFeedbackManager& haptics = HapticFeedbackManager::Instance();
    haptics.ToggleHaptics();
    haptics.MatchShake();
    PlayerProgress::Instance().m_analytics.SendDesignEvent(
        fmt::format("Game:Button_ToggleHaptics:{}", haptics.GetAreHapticsEnabled() ? "Enabled" : "Disabled"));
    UpdateVisuals();
}

// The label names what the next click will do, while the mark shows the present state, so with
// haptics on it reads "Disable Haptics" and the mark is hidden.
void ToggleSettingsButton::UpdateVisuals() {
    const bool isEnabled = HapticFeedbackManager::Instance().GetAreHapticsEnabled();
    m_label->SetText(isEnabled ? "Disable Haptics" : "Enable Haptics");
    m_disableVisual->SetActive(!isEnabled);
}

} // namespace glyph
