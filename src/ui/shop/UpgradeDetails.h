// The shop's panel about the selected upgrade: what it is, what its next level adds, and what that costs.
#pragma once

#include "engine/scene/Component.h"

namespace glyph {

class Button;
class Label;
class UpgradeIcon;
class UpgradeTickParent;
struct UpgradeContainer;

class UpgradeDetails : public Component {
public:
    static void Describe(ComponentTable<UpgradeDetails>& table);

    // Types the description of a new upgrade. Showing the same one again finishes the typing.
    void Show(const UpgradeContainer& upgrade);
    // Shows the prompt to tap an upgrade.
    void Clear();
    // Reads the level and the balance again.
    void Refresh();

private:
    // Either the upgrade or, before one is shown, the prompt to tap one.
    void ShowContent(bool hasUpgrade);
    std::string GetPriceText(int level) const;

    Handle<UpgradeIcon> m_icon;
    Handle<Label> m_titleText;
    Handle<Label> m_levelText;
    Handle<UpgradeTickParent> m_ticks;
    Handle<Label> m_descriptionText;
    Handle<Label> m_upgradePowerText;
    Handle<Label> m_priceText;
    Handle<Button> m_upgradeButton;
    Handle<Node> m_prompt;
    const UpgradeContainer* m_upgrade = nullptr;
};

} // namespace glyph
