// The three actions that close a turn: the player's word that it is done, the end itself, and the pause after it.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/cards/CardList.h"

namespace glyph {

class CleanupTurnAction;
class EndTurnAction;
class SubmitTurnAction;

struct SubmitTurnActionData : GameActionDataOf<SubmitTurnAction> {
    static void Describe(RecordTable<SubmitTurnActionData>& table);

    // The end of turn that follows came from this submit, not from the loop or a confirmation.
    bool m_endedTurn = false;
};

// Scores the board. Under Zen rules a submit that matches leaves the turn open; any other ends it.
class SubmitTurnAction final : public GameAction<SubmitTurnActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "SubmitTurnAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State&) override {}
};

struct EndTurnActionData : GameActionDataOf<EndTurnAction> {
    static void Describe(RecordTable<EndTurnActionData>& table);

    // Before this turn was used up.
    int m_turnsRemaining = 0;
    // The cards that leave the board, and where they lay.
    std::optional<CardIndices> m_clearingIndices;
    std::optional<CardList> m_clearingCards;
    // Whose turn this was, and whose is next.
    int m_activePlayerIndex = -1;
    int m_endPlayerIndex = -1;
    // Where the glitch cards lay that were disabled, before anything was cleared. None when there were none.
    std::optional<CardIndices> m_disabledIndices;
};

// Uses up a turn, clears its cards, and queues the refills and then a clean-up.
class EndTurnAction final : public GameAction<EndTurnActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "EndTurnAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;

    // As of the last Do or Undo.
    const CardList& GetDisabledGlitchCards() const { return m_disabledGlitchCards; }

private:
    void DisableUnusedGlitches(State& state);
    void ClearCards(State& state, bool redoing);

    CardList m_disabledGlitchCards;
};

struct CleanupTurnActionData : GameActionDataOf<CleanupTurnAction> {
    static void Describe(RecordTable<CleanupTurnActionData>& table);

    CleanupTurnActionData() = default;
    explicit CleanupTurnActionData(int turnsRemaining) : m_turnsRemaining(turnsRemaining) {}

    // Before the turn was used up: 1 or less means that it was the last.
    int m_turnsRemaining = -1;
};

// Changes nothing. It marks where the board hands control back to the player, or ends the game.
class CleanupTurnAction final : public GameAction<CleanupTurnActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "CleanupTurnAction"; }
    void Do(State&, bool) override {}
    void Undo(State&) override {}
};

} // namespace glyph
