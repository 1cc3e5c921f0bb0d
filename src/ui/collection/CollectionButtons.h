// A skin's tile in the collection, and the row of one daily deal.
#pragma once

#include "rules/words/Tile.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class Button;
class CosmeticPreview;
class CosmeticProperties;
class Label;
class ProgressBar;
struct Cosmetic;

class CollectionButton : public UIButton {
public:
    static void Describe(ComponentTable<CollectionButton>& table);

    // A card's thumbnail shows the tile.
    void Initialize(const CosmeticProperties& skin, Tile tile);
    // Reads the collection again. It is selected when the look is of its skin.
    void Refresh(const Cosmetic& current);

    const CosmeticProperties& GetCosmeticProperties() const { return *m_cosmeticProperties; }
    // The skin's look that is worn, else one that is new, else the finest that is owned, else the plain one.
    std::shared_ptr<Cosmetic> GetCosmetic() const;

private:
    void OnClick() override;

    Handle<CosmeticPreview> m_previewImage;
    Handle<Label> m_nameText;
    Handle<ProgressBar> m_fillBar;
    const CosmeticProperties* m_cosmeticProperties = nullptr;
    Tile m_tile;
};

class CosmeticInventoryItem : public UIButton {
public:
    static void Describe(ComponentTable<CosmeticInventoryItem>& table);

    void Initialize(std::shared_ptr<Cosmetic> cosmetic, std::optional<Tile> tile);
    void Refresh(const Cosmetic& current);

    const Cosmetic& GetCosmetic() const { return *m_cosmetic; }

private:
    void OnClick() override;
    void OnBuyWithCoinsPressed();

    Handle<CosmeticPreview> m_previewImage;
    Handle<Label> m_nameText;
    Handle<Label> m_descriptionText;
    Handle<Label> m_starsText;
    Handle<Button> m_buyWithCoinsButton;
    Handle<Label> m_coinsButtonLabel;
    std::shared_ptr<Cosmetic> m_cosmetic;
};

} // namespace glyph
