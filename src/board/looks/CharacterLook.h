// The creatures of templates/looks/Characters.xml: a head that acts, and a body that carries a row of cards.
#pragma once

#include "engine/scene/Component.h"
#include "rules/characters/Character.h"

namespace glyph {

class Animator;

// Holds one part of one character, and swaps it for another's.
class CharacterPart : public Component {
public:
    static void Describe(ComponentTable<CharacterPart>& table);

    CharacterType GetCharacter() const { return m_character; }
    // An unknown character gives the default one.
    void SetCharacter(CharacterType character);

protected:
    void OnCreate() override { Build(); }
    virtual void Build() = 0;
    // Puts the character's template of that kind in the place of the last, behind any other children.
    void Replace(std::string_view kind);
    // Whether a character was ever given: a part that was given none is the mascot himself.
    bool GetHasCharacter() const { return m_hasCharacter; }

    Handle<Node> m_part;

private:
    CharacterType m_character = CharacterType::NONE;
    bool m_hasCharacter = false;
};

// A head, as large as fits the node's rectangle; ears and horns reach a sixth further. It serves on the board and, as
// the mascot when it is given no character, in the interface: he is the default character's cousin, not the default
// character. The animator on its node has the states and parameters of clips/CharacterFace.xml.
class CharacterFace : public CharacterPart {
public:
    Animator& GetAnimator() const;

private:
    void Build() override;
    void OnLateUpdate() override;
};

// A body as wide as the node's rectangle, in the board's units, with the head's end on the right.
class CharacterBody : public CharacterPart {
private:
    void Build() override { Replace("Body-"); }
};

} // namespace glyph
