// Shows, while the row is arranged, each step of the cascade that it would set off and the row that would be left.
#pragma once

#include "ui/framework/UIElement.h"
#include "ui/tabs/CascadeForecast.h"

namespace glyph {

class AnimatedState;
class Label;

class CascadePreviewPiece : public UIPiece {
public:
    static void Describe(ComponentTable<CascadePreviewPiece>& table);

    CascadePreviewPiece() : UIPiece(0) {}

    void Reset() override;
    // The game has moved on, so the next preview takes a new copy of it.
    void ResetState() { SetSkipAnimation(false); }
    // No preview is made while it is set, as during a shuffle.
    void SetSkipAnimation(bool skip);
    void Clear();

    void UpdateVisuals(AnimatedState& view, const StateWord& row, int startColourIndex, bool forceRefresh);
    // For a step that is being played, or taken back.
    void SetCascadeDisplay(int cascadeIndex, bool display);
    int GetCascadeCount() const { return m_shown ? m_shown->GetCascadeCount() : 0; }
    // Where its lines stand, for a tutorial to point at.
    Node* GetTextParent() const { return m_textParent.Get(); }

private:
    void OnUpdate() override;

    bool GetIsDisplayingTabs() const;
    void Show(const CascadeForecast& forecast, int colourIndex);
    void SetLine(size_t index, std::string_view text);

    Handle<Label> m_cascadeCountText;
    Handle<Node> m_textParent;
    // As wide as the tabs' buttons, which the list stands beside.
    Handle<Node> m_tabRoom;
    bool m_overrideHideTabs = false;

    std::optional<CascadeForecaster> m_forecaster;
    std::optional<CascadeForecast> m_shown;
    bool m_skipping = false;
};

} // namespace glyph
