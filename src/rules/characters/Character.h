// A character that a player brings into a game. Its perk adds to every word spelled, and may mark cards as they are
// dealt.
#pragma once

#include "core/Enum.h"
#include "core/RecordFwd.h"

#include <cstdint>
#include <string_view>

namespace glyph {

class CardList;
class State;

NAMED_ENUM(CharacterType, NONE, SIMPLE, LOVERS, RARE_LETTER, BIG_HANDS, BIG_TURNS, UNICORN, PLURAL, PAVONA, GLITCH,
           MAX);

inline constexpr int MAX_CHARACTERS = 2;

struct Character {
    // Words rarer than this earn the unicorn's bonus.
    static constexpr int UNICORN_TARGET_RARITY = 65;

    Character() = default;
    Character(CharacterType characterType, int level) : m_level(level), m_characterType(characterType) {}
    static void Describe(RecordTable<Character>& table);

    static std::string_view GetCharacterInternalName(CharacterType characterType);
    static int GetUnicornBonus(int rarity, int level);

    CharacterType GetCharacterType() const { return m_characterType; }
    // Rich text, empty for a character whose bonus has no symbol.
    std::string_view GetIcon() const;

    // What the perk adds to one spelled word.
    int64_t GetScoreBonus(const CardList& cards) const;

    bool GetAffectsCardSpawns() const;
    // The cards are already in their group.
    void OnCardsSpawned(const State& state, const CardList& cardsSpawned) const;

    bool operator==(const Character&) const = default;

    int m_level = 0;
    CharacterType m_characterType = CharacterType::NONE;
};

} // namespace glyph
