// The base of a button that brings its own behaviour, wherever a template puts it: <Button class="UndoButton"/>. A
// button that only tells its screen needs no class, just click="Operation".
#pragma once

#include "engine/input/PointerHandler.h"
#include "engine/scene/Node.h"

namespace glyph {

class Button;

class UIButton : public Component, public PressHandler {
public:
    // The control on the same node. With none, any press on the node counts.
    Button* GetButton() const;
    void SetInteractable(bool isInteractable);
    virtual bool GetCanSelect() const;
    virtual bool GetPlaySounds() const { return true; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    virtual void OnClick() = 0;
};

// Gives every control that has no UIButton its press and release sounds. There is one, on the screen manager.
class OnPressAndUpSoundController : public Component {
private:
    void OnCreate() override;
};

// Ticks as the slider on its node moves from one value to the next.
class OnSliderValueChangedController : public Component {
public:
    static void Describe(ComponentTable<OnSliderValueChangedController>& table);

    void OnSliderValueChange() const;

private:
    void OnCreate() override;

    // A sound event; none for silence.
    std::string m_tickReference = "SINGLE_TICK";
};

} // namespace glyph
