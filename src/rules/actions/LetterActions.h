// The actions that change letters other than by moving them one at a time.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/cards/Card.h"
#include "rules/words/CustomRandom.h"

#include <optional>
#include <vector>

namespace glyph {

class ArrangeLettersAction;
class ResetLettersAction;
class ShuffleLettersAction;
class SwapCardLetterAction;

struct ShuffleLettersActionData : GameActionDataOf<ShuffleLettersAction> {
    static void Describe(RecordTable<ShuffleLettersActionData>& table);

    // The generator before the shuffle.
    std::optional<CustomRandom> m_currentRandom;
};

// Draws a new order for the board, and queues the arrangement that spells it.
class ShuffleLettersAction final : public GameAction<ShuffleLettersActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "ShuffleLettersAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;

    // Null for a shuffle that was read from a document.
    const ArrangeLettersAction* GetArrangeLettersAction() const { return m_arrangeLettersAction.get(); }

private:
    std::shared_ptr<ArrangeLettersAction> m_arrangeLettersAction;
};

struct ResetLettersActionData : GameActionDataOf<ResetLettersAction> {
    // Null for a group that had no list of cards.
    using CardsByGroup = std::vector<std::optional<std::vector<CardPtr>>>;

    static void Describe(RecordTable<ResetLettersActionData>& table);

    // After the reset.
    int m_turnsRemaining = 0;
    // The rows once their deals were asked for. They are empty, unless a deal could run at once.
    CardsByGroup m_spawnedCards;
    CardsByGroup m_clearedCards;
};

// Throws every card away and deals afresh, at the cost of a turn.
class ResetLettersAction final : public GameAction<ResetLettersActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "ResetLettersAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;
};

// For each player, in one game.
constexpr int MAX_SWAPS = 5;

struct SwapCardLetterActionData : GameActionDataOf<SwapCardLetterAction> {
    static void Describe(RecordTable<SwapCardLetterActionData>& table);

    SwapCardLetterActionData() = default;
    SwapCardLetterActionData(const Card& card, std::string targetValue, int targetScore, int playerIndex);

    int m_cardIndex = 0;
    int m_groupIndex = 0;
    int m_playerIndex = 0;
    std::optional<Tile> m_originalTile;
    std::string m_endCardValue;
    int m_endCardScore = 0;
};

// Gives one card a new letter and score.
class SwapCardLetterAction final : public GameAction<SwapCardLetterActionData> {
public:
    static void Describe(RecordTable<SwapCardLetterAction>& table);
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "SwapCardLetterAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;

    // As of the last Do or Undo.
    const CardPtr& GetCard() const { return m_card; }

    // What the card showed before.
    std::optional<std::string> m_startCardValue;
    int m_startCardScore = 0;

private:
    CardPtr m_card;
};

} // namespace glyph
