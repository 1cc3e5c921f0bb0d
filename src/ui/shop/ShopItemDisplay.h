// Displays and buttons for a loose item with a price, and the marker that says that the shop has something to sell.
#pragma once

#include "core/Enum.h"
#include "engine/math/Colour.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class Graphic;
class Image;
class Label;
class ParticleSystem;

NAMED_ENUM(ShopItemCategory, BLANK, POWERUP, PALETTE, BUYABLE, BOARD);

struct ShopItem {
    std::string m_name;
    std::string m_description;
    ShopItemCategory m_category = ShopItemCategory::BLANK;
    // A sprite, or empty.
    std::string m_icon;
    int m_price = 0;
    Colour m_colour;
};

// Each of its parts is optional.
class ShopItemDisplay : public Component {
public:
    static void Describe(ComponentTable<ShopItemDisplay>& table);

    void Initialize(const ShopItem& shopItem);
    const std::optional<ShopItem>& GetItem() const { return m_shopItem; }

private:
    Handle<Label> m_nameText;
    Handle<Image> m_icon;
    Handle<Graphic> m_colourImage;
    std::optional<ShopItem> m_shopItem;
};

class BuyableShopItemDisplay : public ShopItemDisplay {
public:
    static void Describe(ComponentTable<BuyableShopItemDisplay>& table);

    // Shows an instance of the template, which is an item display, as a picture that cannot be pressed.
    void Initialize(const ShopItem& shopItem, std::string_view displayTemplate);

private:
    Handle<Label> m_descriptionText;
    Handle<Label> m_priceText;
    Handle<Node> m_parent;
};

// Throws particles in the colour of the item that it is part of.
class EquipItemButton : public UIButton {
public:
    static void Describe(ComponentTable<EquipItemButton>& table);

protected:
    const ShopItem* FindItem() const;

private:
    void OnClick() override;

    Handle<ParticleSystem> m_particles;
};

// The same, while the item can be bought.
class BuyItemButton : public EquipItemButton {
private:
    void OnLateUpdate() override;
};

class ToggleOnUpgradeAvailable : public Component {
public:
    static void Describe(ComponentTable<ToggleOnUpgradeAvailable>& table);

private:
    void OnUpdate() override;

    Handle<Node> m_target;
};

} // namespace glyph
