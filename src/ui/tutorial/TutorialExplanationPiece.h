// The panel in which a tutorial talks to the player: the mascot's face beside a typed text, a Continue button, and a
// veil that darkens what lies behind. The tutorial's text manager drives it, one text at a time.
#pragma once

#include "core/Enum.h"
#include "core/Signal.h"
#include "ui/framework/UIElement.h"

#include <map>

namespace glyph {

class Animator;
class CanvasGroup;
class Label;
class TyperText;
class UIScreen;

NAMED_ENUM(TutorialDisplayAnchor, TOP, BOTTOM);

class TutorialExplanationPiece : public UIPiece {
public:
    static void Describe(ComponentTable<TutorialExplanationPiece>& table);

    TutorialExplanationPiece() : UIPiece(130) {}

    void Initialize() override;
    // Shown, touchable, with no Continue and no text.
    void Reset() override;

    void SetAnchor(TutorialDisplayAnchor anchor);
    // The screen whose walkthrough speaks, if any: the panel makes way for a dialog over it.
    void SetOwner(UIScreen* screen);
    void SetContinueDisplayState(bool display);
    void ShowContinue() { SetContinueDisplayState(true); }
    void SetContinueGlow(bool glow) { SetContinueDisplayState(glow); }
    // A panel that is not interactable lets the pointer through to the board.
    void SetInteractable(bool isInteractable);
    bool GetIsInteractable() const;
    void SetDarkened(bool isDarkened);
    bool GetIsDarkened() const;

    void SetText(std::string_view text);
    const std::string& GetText() const;
    TyperText& GetTyperText() const;

    // The player pressed Continue.
    Signal<> m_continuePressed;

private:
    void OnUpdate() override;
    void Continue() { m_continuePressed.Emit(); }
    // The sheet keeps to the top or the bottom edge, this far from it. Each may differ in landscape.
    void SetTopOffset(float offset);
    void SetBottomOffset(float offset);
    void SetFootShift(float shift);
    void Place();
    // Moves a sheet of its own width, in the area given, off what it must leave in view, or lays it out narrow and
    // tall where that leaves more in view.
    void KeepClear(const Node& area, Placement& placement);
    // The sheet's height at that width, in either shape, for the text it shows.
    float GetShapeHeight(float width, bool isNarrow);
    void SetIsNarrow(bool isNarrow);
    float GetTopOffset() const;

    Handle<Label> m_text;
    Handle<Animator> m_continueButtonAnimator;
    Handle<Animator> m_tutorialPanelAnimator;
    Handle<Animator> m_fadeAnimator;
    std::vector<Handle<CanvasGroup>> m_canvasGroups;
    // The velocity of the panel's opacity as it makes way for the pause menu and the dictionary.
    float m_canvasAlpha = 0;
    TutorialDisplayAnchor m_anchor = TutorialDisplayAnchor::TOP;
    Handle<UIScreen> m_owner;
    float m_topOffset = 12;
    // As the sheet was last placed, from the owner's tip place or the offset above.
    float m_placedTopOffset = 12;
    float m_bottomOffset = 12;
    // Across, at the foot only: how far left the sheet's right edge keeps, to clear a corner button there. A sheet of
    // its own width moves so far; one stretched across the display gives up that much of its width on the right.
    float m_footShift = 0;
    // Where a sheet of its own width finds no free place, it may try this width, with the text above Continue as in
    // portrait. None where zero.
    float m_narrowWidth = 0;
    bool m_isNarrow = false;
    // The heights measured, by shape and width, and the text and Continue they were measured for.
    std::map<std::pair<bool, float>, float> m_shapeHeights;
    std::string m_measuredFor;
    // The sheet's width beyond its anchors and its place across, as its template gives them.
    Vec2 m_across{0};
    // The sheet's placement as this piece last set it. Any other is the template's, as after the display has turned.
    Placement m_placed;
};

} // namespace glyph
