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

    void Initialize(const PlayerEntry& player);

private:
    Handle<Label> m_nameText;
    Handle<Label> m_levelText;
    Handle<CharacterFace> m_portrait;
};

} // namespace glyph
