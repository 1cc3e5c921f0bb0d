// The actions that help a player who is stuck.
#pragma once

#include "core/Enum.h"
#include "rules/actions/BaseAction.h"

namespace glyph {

class BestWordsHintAction;
class FindMatchAction;
class FullHintAction;

struct FullHintActionData : GameActionDataOf<FullHintAction> {
    static void Describe(RecordTable<FullHintActionData>&) {}
};

// Spends one of the active player's hints on the list of possible words.
class FullHintAction final : public GameAction<FullHintActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "FullHintAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;
};

struct BestWordsHintData : GameActionDataOf<BestWordsHintAction> {
    static void Describe(RecordTable<BestWordsHintData>&) {}
};

// Changes nothing. The board answers it by opening the list of possible words.
class BestWordsHintAction final : public GameAction<BestWordsHintData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "BestWordsHintAction"; }
    void Do(State&, bool) override {}
    void Undo(State&) override {}
};

// Which of the possible words to take, best first: the first, the fifth, the middle one or the last.
NAMED_ENUM(FindMoveQuality, BEST, GOOD, MIDDLE, WORST);

struct FindMatchActionData : GameActionDataOf<FindMatchAction> {
    static void Describe(RecordTable<FindMatchActionData>& table);

    FindMatchActionData() = default;
    FindMatchActionData(bool startMatches, FindMoveQuality findMoveQuality)
        : m_startMatches(startMatches), m_findMoveQuality(findMoveQuality) {}

    // Submit the turn afterwards.
    bool m_startMatches = false;
    FindMoveQuality m_findMoveQuality = FindMoveQuality::GOOD;
};

// Spells one of the possible words at the front of the board, with moves that stand in the log themselves.
class FindMatchAction final : public GameAction<FindMatchActionData>, public ICompleteAction {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "FindMatchAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State&) override {}
};

} // namespace glyph
