/*
 * Builds a card's look from its skin's template and drives its shaders. Create gives each colour
 * setter the shared material and sends the first shader values; SetCardType swaps the dressing and
 * sends them again. The letter is refitted in every late update, so a changed text needs no call
 * here.
 */
#include "board/looks/CardLook.h"

#include "board/looks/LookNames.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"

namespace glyph {
namespace {

constexpr float TAILED_LETTER_SCALE = 0.9f;
// In the art's units.
constexpr float TAILED_LETTER_LIFT = 7;

} // namespace

const std::shared_ptr<Material>& GetCosmeticMaterial(const PlayerCosmetic& cosmetic) {
    // The words are added in a fixed order, so equal cosmetics give the same description: a shiny
    // card with a stepped gradient gives "card GRADIENT STEPPED_GRADIENT SHINY".
    std::string description = "card";
    if (cosmetic.m_cosmeticColourEffect == CosmeticColourEffect::GRADIENT)
        description += " GRADIENT";
    if (cosmetic.m_cosmeticColourEffect == CosmeticColourEffect::STEPPED_GRADIENT)
        description += " GRADIENT STEPPED_GRADIENT";
    if (cosmetic.m_shiny)
        description += " SHINY";
    return Material::GetShared(description);
}

REGISTER_COMPONENT(CardLook);

void CardLook::Describe(ComponentTable<CardLook>& table) {
    table.Ref("letter", &CardLook::m_letter)
        .Ref("score", &CardLook::m_score)
        .Ref("top", &CardLook::m_top)
        .Ref("bottom", &CardLook::m_bottom)
        .Ref("dressing", &CardLook::m_dressingParent);
}

CardLook& CardLook::Create(Node& parent, const PlayerCosmetic& cosmetic) {
    auto& look = Instantiate<CardLook>("CardSkin-" + GetLookName(cosmetic.m_cardSkin), parent);
    for (ColourSetter* setter : look.GetSetters())
        setter->Initialize(GetCosmeticMaterial(cosmetic));
    // Set before the values are sent, since it decides whether the graphics move with time. The
    // values must be sent here, because SetCardType returns early for NORMAL, the starting type.
    look.m_isShiny = cosmetic.m_shiny;
    look.UpdateShaderValues();
    return look;
}

Label& CardLook::GetLetter() const {
    return *m_letter;
}

Label& CardLook::GetScore() const {
    return *m_score;
}

CardLook::Setters CardLook::GetSetters() const {
    Setters setters = m_bottom;
    setters.insert(setters.end(), m_top.begin(), m_top.end());
    return setters;
}

void CardLook::SetCardType(CardType type) {
    if (std::exchange(m_cardType, type) == type)
        return;
    m_dressingParent->DestroyChildren();
    // Types outside this range get no dressing, but their shader values are still sent.
    if (type > CardType::NORMAL && type < CardType::MAX)
        Instantiate("CardType-" + GetLookName(type), *m_dressingParent);
    UpdateShaderValues();
}

void CardLook::UpdateShaderValues() {
    for (const Setters* part : {&m_top, &m_bottom}) {
        // Flags for disabled, glitch and the bottom part: a glitch card's bottom gets (0, 1, 1,
        // 0), and its top (0, 1, 0, 0).
        const Vec4 values(m_cardType == CardType::DISABLED, m_cardType == CardType::GLITCH, part == &m_bottom, 0);
        for (ColourSetter* setter : *part) {
            Graphic& graphic = setter->GetNode().Require<Graphic>();
            graphic.SetValues(values);
            // The foil's light runs, and a glitch card tears anew, with every frame.
            graphic.SetMovesWithTime(m_isShiny || m_cardType == CardType::GLITCH);
        }
    }
}

// The tail of a Q would run into the score.
void CardLook::FitLetter() {
    // Only the end of the text counts, since further lines stand above the card. Any other ending
    // restores the full scale and removes the lift.
    const bool hasTail = m_letter->GetText().ends_with('Q');
    Node& place = *m_letter->GetNode().GetParent();
    place.SetScale(Vec2(hasTail ? TAILED_LETTER_SCALE : 1));
    place.SetAnchoredPosition({0, hasTail ? TAILED_LETTER_LIFT : 0});
}

void CardLook::SetIsHeld(bool isHeld) {
    for (ParticleSystem* particles : m_dressingParent->GetComponentsInChildren<ParticleSystem>())
        particles->SetWorldSpace(isHeld);
}

} // namespace glyph
