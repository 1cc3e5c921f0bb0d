// A player for tests and tools. It aims for words, and uses only what a finger can: moves and the submit.
#pragma once

#include "core/RandomSource.h"
#include "rules/actions/MoveAction.h"

#include <optional>
#include <string>

namespace glyph {

class WordSeeker {
public:
    explicit WordSeeker(uint64_t seed) : m_random(seed) {}

    // One of the best words still to be had, followed by a second if the other letters make one. Empty for none.
    std::string ChooseLineup(const State& state);
    // The next move towards a board that begins with the line-up. None when it does, or never can.
    static std::optional<MoveActionData> GetNextMove(const State& state, std::string_view lineup);
    // Makes those moves, until one of them scores.
    static void Spell(State& state, std::string_view lineup);

    // Spells, submits, and confirms where the mode asks for that.
    void PlayTurn(State& state);

private:
    std::string ChooseWord(const State& state, std::string_view letters);

    RandomSource m_random;
};

} // namespace glyph
