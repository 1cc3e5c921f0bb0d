// A player's name and level, under the face of their first character.
#pragma once

#include "engine/scene/Component.h"

namespace glyph {

class CharacterFace;
class Label;
struct PlayerEntry;

class PlayerDisplay : public Component {
public:
    static void Describe(ComponentTable<PlayerDisplay>& table);

    // A player is always shown their own name: the privacy of a name is kept from others.
    void Initialize(const PlayerEntry& player, bool isYou = false);

private:
    Handle<Label> m_nameText;
    Handle<Label> m_levelText;
    Handle<CharacterFace> m_portrait;
};

} // namespace glyph
