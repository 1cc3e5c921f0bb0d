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

} // namespace glyph
