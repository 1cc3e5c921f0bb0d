// A piece that lives in the HUD's drawer: a button on the drawer's edge, and a sheet that shows while it is selected.
#pragma once

#include "ui/framework/UIElement.h"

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
    void OnTabButtonPressed();
    virtual void SetSelected(bool isSelected);
    bool GetIsSelected() const;
    // The drawer has finished opening on this tab.
    virtual void OnDisplay() {}
    virtual void Hide() { GetNode().SetActive(false); }
    Node* GetTabButton() const { return m_tabButton; }

protected:
    explicit HudTab(float priority) : UIPiece(BASE_LAYER + priority) {}

    void OnLateUpdate() override;
    // Null for a tab that is shown outside the drawer.
    HudScreen* GetHudScreen() const;

    Handle<Node> m_tabButton;

private:
    static constexpr float BASE_LAYER = 20;

    Handle<Node> m_visuals;
    Handle<HudScreen> m_hudScreen;
};

} // namespace glyph
