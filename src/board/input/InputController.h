// Turns fingers and the mouse into play: picks, drags and drops cards, presses the board's own buttons, and zooms. Its
// rectangle stands for the whole view of the board's camera, so a preview lays one over its picture.
#pragma once

#include "board/input/BoardZoom.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <optional>

namespace glyph {

class AnimatedState;
class CardVisual;
class SpriteButton;

class InputController : public Component, public PressHandler, public DragHandler, public WheelHandler {
public:
    static void Describe(ComponentTable<InputController>& table);

    // Becomes the controller of the running game, if there is one. Until then it ignores everything.
    void Initialize();
    // Lets go of everything, enables input, and waits to be initialised again.
    void Reset();

    // A spectator's input stays disabled.
    void SetInputEnabled(bool isEnabled);
    bool GetCanSelect() const { return m_inputEnabled; }

    CardVisual* GetSelectedCard() const;
    bool GetHasCardSelected() const { return GetSelectedCard() != nullptr; }
    // The card picked last, whether it is still held or not, and how many have been picked: a quick tap can pick a card
    // and let it go between two frames.
    CardVisual* GetLastPickedCard() const { return m_lastPickedCard; }
    int GetPickCount() const { return m_pickCount; }
    // Drops the held card where it is, which may make a move.
    void DeselectCurrentCard();
    // Puts it back where it came from.
    void ReturnCurrentCard();

    float GetZoomAmount() const { return m_isPreviewMode ? 1 : m_zoom.GetAmount(); }
    // The scale of the rows. A preview's camera fits itself to them instead.
    float GetRowScale() const { return m_isPreviewMode ? 1 : m_zoom.GetAmount(); }
    BoardZoom& GetZoom() { return m_zoom; }
    // Fits the camera to its picture's shape. It is done in every frame; call it before drawing out of turn.
    void UpdateCamera();

    // Between display pixels and the board.
    Vec2 ScreenToWorld(Vec2 screenPosition) const;
    Vec2 WorldToScreen(Vec2 worldPosition) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    bool GetUsesDragThreshold() const override { return false; }
    void OnDrag(const PointerEvent& event) override;
    void OnWheel(Vec2 notches) override;

private:
    struct InputData {
        int m_pointerId;
        Vec2 m_screenPosition;
        // Real seconds that it has waited as the buffered press.
        float m_pressTime = 0;
    };

    void OnUpdate() override;
    void OnDisable() override { LetGo(); }

    // Null unless this is the controller of a game that has loaded.
    AnimatedState* FindView() const;
    bool GetCanPick(const AnimatedState& view) const;
    void OnPress(AnimatedState& view, const InputData& press);
    bool SelectCard(AnimatedState& view, const InputData& press);
    bool SelectSpriteButton(const AnimatedState& view, const InputData& press);
    void ReleaseSpriteButton(Vec2 screenPosition);
    void UpdateBufferedPress(AnimatedState& view);
    void UpdateZoom(AnimatedState& view);
    void UpdateHeldCard(AnimatedState& view);
    void LetGo();

    // Seconds for which a press that came too early may still pick its card.
    float m_bufferTime = 1;
    bool m_isPreviewMode = false;
    // However short its row, a preview's camera comes no closer than this.
    float m_minPreviewOrthoSize = 8;
    BoardZoom m_zoom;

    Handle<CardVisual> m_selectedCard;
    Handle<CardVisual> m_lastPickedCard;
    int m_pickCount = 0;
    Handle<SpriteButton> m_spriteButton;
    int m_buttonPointerId = 0;
    std::optional<InputData> m_currentPress;
    std::optional<InputData> m_bufferedPress;
    // Where the mouse was in the last frame, while the middle button pans.
    std::optional<Vec2> m_panPosition;
    int m_touchCount = 0;
    bool m_inputEnabled = true;
    bool m_initialized = false;
};

} // namespace glyph
