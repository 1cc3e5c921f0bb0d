// A piece that lives in the HUD's drawer: a button on the drawer's edge, and a sheet that shows while it is selected.
#pragma once

#include "engine/math/Vec.h"
#include "ui/framework/UIElement.h"

#include <optional>

namespace glyph {

class Animator;
class HudScreen;

class HudTab : public UIPiece {
public:
    static void Describe(ComponentTable<HudTab>& table);

    // Tabs stand in the order of their priorities.
    float GetTabPriority() const { return GetScreenLayer() - BASE_LAYER; }

    // Joins the drawer.
    void OnLoaded();
    void SetTabIndex(int index);
    // How far below the drawer's top edge the button stands, in the interface's units. At the edge, the sheet hangs
    // below the button; lowered, it stands on it, reaching no higher than the edge.
    void SetRowDrop(float drop);
    void OnTabButtonPressed();
    virtual void SetSelected(bool isSelected);
    bool GetIsSelected() const;
    // The drawer has finished opening on this tab.
    virtual void OnDisplay() {}
    virtual void Hide() { GetNode().SetActive(false); }
    Node* GetTabButton() const { return m_tabButton; }
    // The sheet that shows while the tab is selected.
    Node* GetVisuals() const { return m_visuals; }

protected:
    explicit HudTab(float priority) : UIPiece(BASE_LAYER + priority) {}

    void OnLateUpdate() override;
    // Null for a tab that is shown outside the drawer.
    HudScreen* GetHudScreen() const;

    Handle<Node> m_tabButton;

private:
    static constexpr float BASE_LAYER = 20;
    // Between a lowered button and the sheet that stands on it.
    static constexpr float SHEET_GAP = 6;

    Handle<Node> m_visuals;
    Handle<HudScreen> m_hudScreen;
    // The sheet's place in the template, under a button at the edge.
    struct SheetPlace {
        Vec2 m_pivot;
        Vec2 m_place;
        std::optional<float> m_least;
    };
    std::optional<SheetPlace> m_sheetPlace;
};

} // namespace glyph
