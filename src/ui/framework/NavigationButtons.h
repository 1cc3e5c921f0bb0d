// Buttons that lead from screen to screen. Each is added by its attribute alone.
#pragma once

#include "ui/framework/UIButton.h"

namespace glyph {

// opens="SettingsScreen" displays that screen in place of the others; over="true" leaves them showing.
class DisplayScreenButton : public UIButton {
public:
    static constexpr bool IS_IMPLIED = true;
    static void Describe(ComponentTable<DisplayScreenButton>& table);

private:
    void OnClick() override;

    std::string m_screenName;
    bool m_opensOver = false;
};

// backKey="true" has the back key click this node, while it is the front-most such node.
class HardwareBackButton : public Component {
public:
    static constexpr bool IS_IMPLIED = true;
    static void Describe(ComponentTable<HardwareBackButton>& table);

    void Toggle();
};

} // namespace glyph
