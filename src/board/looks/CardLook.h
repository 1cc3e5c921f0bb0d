// What a card looks like, apart from how it behaves: one of the skins of templates/looks/CardSkins.xml, in a colour
// effect. On the board it is 2 units wide and centred on its parent.
#pragma once

#include "board/looks/ColourSetter.h"
#include "rules/records/Cosmetic.h"
#include "rules/words/StateWord.h"

namespace glyph {

class Label;

// Shared by every card of that colour effect and shine.
const std::shared_ptr<Material>& GetCosmeticMaterial(const PlayerCosmetic& cosmetic);

class CardLook : public Component {
public:
    using Setters = std::vector<Handle<ColourSetter>>;

    static void Describe(ComponentTable<CardLook>& table);
    // An unknown skin gives the default one.
    static CardLook& Create(Node& parent, const PlayerCosmetic& cosmetic);

    // Further lines of the letter's text stack above the card.
    Label& GetLetter() const;
    Label& GetScore() const;

    const Setters& GetTopSetters() const { return m_top; }
    const Setters& GetBottomSetters() const { return m_bottom; }
    Setters GetSetters() const;

    // Dresses it as a heart, a glitch or a disabled card.
    void SetCardType(CardType type);
    // A held card leaves its particles behind as it moves.
    void SetIsHeld(bool isHeld);

private:
    void OnEnable() override { FitLetter(); }
    void OnLateUpdate() override { FitLetter(); }
    void FitLetter();
    void UpdateShaderValues();

    Handle<Label> m_letter;
    Handle<Label> m_score;
    Setters m_top;
    Setters m_bottom;
    Handle<Node> m_dressingParent;
    CardType m_cardType = CardType::NORMAL;
    bool m_isShiny = false;
};

} // namespace glyph
