// One upgrade's tile in the shop, and the picture that the tile and the details panel share.
#pragma once

#include "ui/framework/UIButton.h"

namespace glyph {

class CharacterFace;
class Image;
class Label;
class Slab;
class UpgradeTickParent;
struct UpgradeContainer;

// A disc in the upgrade's colour, with its icon or its character's face.
class UpgradeIcon : public Component {
public:
    static void Describe(ComponentTable<UpgradeIcon>& table);

    void Show(const UpgradeContainer& upgrade);

private:
    Handle<Slab> m_disc;
    Handle<Image> m_image;
    Handle<Node> m_faceParent;
    // Made for the first character that is shown.
    Handle<CharacterFace> m_face;
};

// Lights the ticks of the levels that the player owns, and gives their number.
int ShowOwnedLevels(UpgradeTickParent& ticks, const UpgradeContainer& upgrade);

class ShopInventory : public UIButton {
public:
    static void Describe(ComponentTable<ShopInventory>& table);

    // The node takes the name of the upgrade's type, for tutorials to point at.
    void Initialize(const UpgradeContainer& upgrade);
    void Refresh();
    void SetSelected(bool isSelected);

    const UpgradeContainer& GetUpgradeContainer() const { return *m_upgradeContainer; }

private:
    void OnClick() override;

    Handle<Label> m_titleText;
    Handle<UpgradeIcon> m_icon;
    Handle<UpgradeTickParent> m_ticks;
    const UpgradeContainer* m_upgradeContainer = nullptr;
};

} // namespace glyph
