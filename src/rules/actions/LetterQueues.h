// Cards by letter, for the actions that plan how to spell a word.
#pragma once

#include "rules/cards/CardGroup.h"

#include <deque>
#include <map>

namespace glyph {

// Each letter's cards, in the order they lie.
using LetterQueues = std::map<char, std::deque<CardPtr>>;

inline LetterQueues MakeLetterQueues(std::span<CardGroup* const> groups) {
    LetterQueues queues;
    for (const CardGroup* group : groups) {
        for (const CardPtr& card : group->GetCards())
            queues[card->GetTileValue()].push_back(card);
    }
    return queues;
}

} // namespace glyph
