/*
 * Fits a fixed colour effect to whichever skin is current and hands the player's choice to the
 * CollectionScreen above. Initialize takes a picker's effect from a sample look; GetAppliedEffect
 * then joins that effect to the skin it is given, and returns a new look, or null for the other
 * category. Refresh draws visibility, selection and lock state from that result, so Initialize has
 * to come first. A click on a picker or an effect button goes up to the screen and leaves the
 * clicked button's own state alone.
 */
#include "ui/collection/CosmeticVariantDisplay.h"

#include "board/looks/ColourCycle.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "progress/content/CosmeticCatalogue.h"
#include "ui/collection/CollectionScreen.h"

namespace glyph {
namespace {

// Seconds that one blend from a palette entry to the next takes.
constexpr float RADIANT_TRANSITION_TIME = 0.5f;
// In the order of BackgroundEffectType. The radiant look moves on from its entry.
constexpr std::array BACKGROUND_PALETTES = {12, 67, 10, 9, 3, 0};

} // namespace

// CosmeticVariantDisplay has no line here: it is abstract, so only its subclasses can be put on a
// node.
REGISTER_COMPONENT(ColourPaletteImage);
REGISTER_COMPONENT(CosmeticCardVariantDisplay);
REGISTER_COMPONENT(CosmeticBackgroundVariantDisplay);
REGISTER_COMPONENT(SetCosmeticEffectButton);

void ColourPaletteImage::Describe(ComponentTable<ColourPaletteImage>& table) {
    table.Field("manualColour", &ColourPaletteImage::m_useManualColour)
        .Field("shade", &ColourPaletteImage::m_shadeIndex);
}

const Colour& ColourPaletteImage::GetColour(int paletteIndex) const {
    return m_useManualColour ? ColourCycle::GetColourManual(paletteIndex, m_shadeIndex)
                             : ColourCycle::GetColour(paletteIndex, m_shadeIndex);
}

// Both an image and a text on the node take it; a node with neither has nothing to colour.
void ColourPaletteImage::SetColour(const Colour& colour) {
    for (const auto& component : GetNode().GetComponents()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            graphic->SetColour(colour);
    }
}

void CosmeticVariantDisplay::Refresh(const Cosmetic& current) {
    // Null hides the picker and also leaves it unselected and locked, so both flags are written in
    // either case.
    const auto look = GetAppliedEffect(current);
    GetNode().SetActive(look != nullptr);
    auto& animator = GetNode().Require<Animator>();
    animator.SetBool("selected", look && look->GetIsSame(current));
    animator.SetBool("locked", !look || !PlayerProgress::Instance().m_collection.GetIsCosmeticUnlocked(*look));
}

void CosmeticVariantDisplay::OnClick() {
    if (auto* screen = GetNode().GetComponentInParent<CollectionScreen>()) {
        screen->SetVariant(*this);
        PlayerProgress::Instance().m_analytics.SendDesignEvent("CosmeticScreen:OnVariantPressed:" + GetDescription());
    }
}

void CosmeticCardVariantDisplay::Describe(ComponentTable<CosmeticCardVariantDisplay>& table) {
    table.Inherit<UIButton>()
        .Ref("effect", &CosmeticCardVariantDisplay::m_effectImage)
        .Ref("shine", &CosmeticCardVariantDisplay::m_shinyVisual);
}

void CosmeticCardVariantDisplay::Initialize(const Cosmetic& variant) {
    // A background passed here throws std::bad_cast. The copy is stored before the node is named,
    // since GetDescription reads it.
    m_playerCosmetic = dynamic_cast<const PlayerCosmetic&>(variant);
    const CosmeticColourEffect effect = m_playerCosmetic.m_cosmeticColourEffect;
    GetNode().SetName("CardVariantButton " + GetDescription());
    m_effectImage->GetNode().SetActive(effect != CosmeticColourEffect::NORMAL);
    // Every effect but the stepped gradient gets the spectral icon, even NORMAL, whose image was
    // hidden just above.
    m_effectImage->SetSprite(effect == CosmeticColourEffect::STEPPED_GRADIENT ? "icons/banded" : "icons/spectral");
    m_shinyVisual->SetActive(m_playerCosmetic.m_shiny);
}

// Copies this picker's whole variant and then puts the given card's id and skin into it, so effect
// and shine both come from the picker. A shiny current card therefore loses its shine under a
// picker that is not shiny.
std::shared_ptr<Cosmetic> CosmeticCardVariantDisplay::GetAppliedEffect(const Cosmetic& cosmetic) const {
    const auto* card = dynamic_cast<const PlayerCosmetic*>(&cosmetic);
    if (!card)
        return nullptr;
    auto look = std::make_shared<PlayerCosmetic>(m_playerCosmetic);
    look->m_id = card->m_id;
    look->m_cardSkin = card->m_cardSkin;
    return look;
}

std::string CosmeticCardVariantDisplay::GetDescription() const {
    return (m_playerCosmetic.m_shiny ? "SHINY," : "") + ToString(m_playerCosmetic.m_cosmeticColourEffect);
}

void CosmeticBackgroundVariantDisplay::Describe(ComponentTable<CosmeticBackgroundVariantDisplay>& table) {
    table.Inherit<UIButton>()
        .Ref("paletteImage", &CosmeticBackgroundVariantDisplay::m_colourPaletteImages)
        .Ref("name", &CosmeticBackgroundVariantDisplay::m_nameText);
}

void CosmeticBackgroundVariantDisplay::Initialize(const Cosmetic& variant) {
    m_effect = dynamic_cast<const BackgroundCosmetic&>(variant).m_effect;
    // The effect's numeric value is the index, so a new effect needs its own entry in the table:
    // at() throws for a value past the last one.
    m_paletteIndex = BACKGROUND_PALETTES.at(static_cast<size_t>(m_effect));
    GetNode().SetName("BackgroundVariantButton " + GetDescription());
    m_nameText->SetText(BackgroundCollectable().GetDescription(variant));
    for (ColourPaletteImage* image : m_colourPaletteImages)
        image->SetPalette(m_paletteIndex);
}

std::shared_ptr<Cosmetic> CosmeticBackgroundVariantDisplay::GetAppliedEffect(const Cosmetic& cosmetic) const {
    const auto* background = dynamic_cast<const BackgroundCosmetic*>(&cosmetic);
    if (!background)
        return nullptr;
    // Unlike the card's, this look starts blank, and only the effect comes from the picker.
    auto look = std::make_shared<BackgroundCosmetic>();
    look->m_id = background->m_id;
    look->m_skin = background->m_skin;
    look->m_effect = m_effect;
    return look;
}

void CosmeticBackgroundVariantDisplay::OnUpdate() {
    if (m_effect != BackgroundEffectType::RADIANT)
        return;
    m_blendTime += Time::GetRealDelta();
    // A blend ends at entry m_paletteIndex + 1, so moving the index on and resetting the time
    // together starts the next blend from that same colour. Doing only one of them would make the
    // colour jump.
    if (m_blendTime >= RADIANT_TRANSITION_TIME) {
        m_blendTime = 0;
        ++m_paletteIndex;
    }
    // With 0.125 seconds gone, 0.125 / 0.5 puts the colour a quarter of the way to the next entry.
    // The reset above keeps the fraction below 1.
    for (ColourPaletteImage* image : m_colourPaletteImages) {
        image->SetColour(Lerp(image->GetColour(m_paletteIndex), image->GetColour(m_paletteIndex + 1),
                              m_blendTime / RADIANT_TRANSITION_TIME));
    }
}

void SetCosmeticEffectButton::Describe(ComponentTable<SetCosmeticEffectButton>& table) {
    table.Inherit<UIButton>().Field("effect", &SetCosmeticEffectButton::m_effect);
}

void SetCosmeticEffectButton::SetSelected(bool isSelected) {
    GetNode().Require<Animator>().SetBool("selected", isSelected);
}

void SetCosmeticEffectButton::OnClick() {
    // Sent even when no CollectionScreen is found, unlike the event of the variant pickers.
    PlayerProgress::Instance().m_analytics.SendDesignEvent(
        fmt::format("CollectionScreen:{}:ButtonPressed", GetNode().GetName()));
    if (auto* screen = GetNode().GetComponentInParent<CollectionScreen>())
        screen->SetCosmeticEffect(m_effect);
}

} // namespace glyph
