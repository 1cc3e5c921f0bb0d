// The controls that each hold one of the player's settings. All read theirs whenever they appear, and store nothing
// until the player changes it.
#pragma once

#include "core/Enum.h"
#include "engine/audio/SoundInstance.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class Label;

// Goes on a Dropdown.
class SettingsSelectDropdown : public Component {
protected:
    virtual std::vector<std::string> GetInitialDropdownData() const = 0;
    virtual int GetDefaultOption() const = 0;
    virtual void OnOptionSelected(int index) = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
};

NAMED_ENUM(SoundButtonType, MUSIC, SFX);

// Goes on a Slider. While the one for effects is held, a test loop plays in place of the music.
class VolumeSlider : public Component, public PressHandler {
public:
    static void Describe(ComponentTable<VolumeSlider>& table);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { Cleanup(); }
    void SetVolume(float volume);
    void Cleanup();

    SoundButtonType m_soundButtonType = SoundButtonType::MUSIC;
    SoundInstance m_loopInstance;
    // While the music is silenced for the test loop.
    std::optional<float> m_musicCachedVolume;
    int m_pressCount = 0;
};

// Turns haptics on and off.
class ToggleSettingsButton : public UIButton {
public:
    static void Describe(ComponentTable<ToggleSettingsButton>& table);

private:
    void OnEnable() override { UpdateVisuals(); }
    void OnClick() override;
    void UpdateVisuals();

    Handle<Label> m_label;
    Handle<Node> m_disableVisual;
};

} // namespace glyph
