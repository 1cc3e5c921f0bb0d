// The bubble over a creature's head, for hints and remarks, and the two buttons in it. It keeps its size however the
// row is zoomed.
#pragma once

#include "board/game/BoardHud.h"
#include "board/hints/SpeechDisplayState.h"
#include "board/input/SpriteButton.h"

namespace glyph {

class CardGroupVisualizer;
class Label;

// Buys the full list of words.
class HintSpriteButton : public SpriteButton {
public:
    static void Describe(ComponentTable<HintSpriteButton>& table);

    void OnClick() override;
    void SetCallback(OnRequestSuccess callback) { m_callback = std::move(callback); }
    // Offered or not: greyed by its animator, or without one shown or hidden outright.
    void SetDisplayState(bool isShown);
    // Takes down the mark of a failed reveal.
    void DismissError();

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    Handle<Label> m_text;
    Handle<Node> m_dismissError;
    OnRequestSuccess m_callback;
};

class ShuffleSpriteButton : public SpriteButton {
public:
    void OnClick() override;

private:
    void OnLateUpdate() override;
};

class CardGroupSpeechBubble : public BoardPart {
public:
    static void Describe(ComponentTable<CardGroupSpeechBubble>& table);

    // With a callback the bubble offers the full hint, and the callback is told whether that was paid for.
    void SetDisplayState(SpeechDisplayState state, OnRequestSuccess callback = {});
    SpeechDisplayState GetDisplayState() const { return m_speechDisplayState; }
    bool GetIsDisplaying() const { return m_speechDisplayState != SpeechDisplayState::HIDDEN; }
    void SetText(std::string_view text);
    // What the present state says.
    std::string GetText() const;

    HintSpriteButton& GetHintButton() const { return *m_hintButton; }
    // Without the offset, the text sits in the middle of the bubble rather than beside the buttons.
    void SetHintButtonActive(bool isActive, bool useOffset);
    bool GetIsShuffleActive() const;

private:
    void OnLateUpdate() override;

    CardGroupVisualizer& GetRow() const;
    void Arrange();
    // From one world point to the other, a little beyond both.
    void PlaceArrow(Vec2 start, Vec2 end) const;

    // In the row's units, above the face: on a tall screen, and on a wide one.
    float m_heightOffset = 3;
    float m_landscapeHeightOffset = 2;
    // Holds the panel, in the interface's units.
    Handle<Node> m_balloon;
    Handle<Node> m_speechArrow;
    Handle<Node> m_arrowStartTarget;
    Handle<Node> m_panel;
    Handle<Label> m_text;
    Handle<HintSpriteButton> m_hintButton;
    Handle<ShuffleSpriteButton> m_shuffleButton;
    Handle<Node> m_selectableParticles;

    SpeechDisplayState m_speechDisplayState = SpeechDisplayState::HIDDEN;
    bool m_isShown = false;
    bool m_useOffset = true;
};

} // namespace glyph
