// One board that the move search has reached. Two are the same when their letters and their scores are.
#pragma once

#include "rules/actions/BaseAction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glyph {

class MatchAction;

struct ComparableGameState {
    struct Hash {
        size_t operator()(const ComparableGameState& node) const {
            return std::hash<std::string>()(node.m_tileData) + std::hash<int64_t>()(node.m_score);
        }
    };

    explicit ComparableGameState(const State& state);

    // Every move that the groups would accept. Within a group, only those to the right.
    static std::vector<ActionPtr> GetValidActions(const State& state);

    bool operator==(const ComparableGameState& other) const {
        return m_score == other.m_score && m_tileData == other.m_tileData;
    }

    std::string m_tileData;
    int64_t m_score;
    // The steps that the last move set off, latest first.
    std::vector<std::shared_ptr<MatchAction>> m_matches;
};

} // namespace glyph
