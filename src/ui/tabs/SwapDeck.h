// The letters that a game offers for swapping, and what a swap costs.
#pragma once

#include "rules/actions/LetterActions.h"
#include "rules/words/CustomRandom.h"

#include <optional>
#include <string>

namespace glyph {

class State;

// Nothing for your first of the game, and doubling from the second. None at the limit.
std::optional<int> GetSwapPrice(const State& state);

// No letter is offered again until the whole alphabet has been.
class SwapDeck {
public:
    // Prefers letters that the board has least of. The generator is a copy, so the game's own deals are not disturbed.
    std::string GetOptions(CustomRandom random, std::string_view boardLetters);

private:
    std::string m_letters;
};

} // namespace glyph
