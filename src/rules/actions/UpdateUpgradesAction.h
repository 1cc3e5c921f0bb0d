// Brings a player's upgrade levels and characters in a game up to their profile's, with the turns, cards and hints
// that go with them.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/characters/Character.h"
#include "rules/records/UpgradeData.h"

#include <optional>
#include <vector>

namespace glyph {

class UpdateUpgradesAction;
struct GamePlayer;

using OptionalCharacters = std::optional<std::vector<Character>>;

// By kind and number; levels and order do not count. No list at all differs from an empty one.
bool GetAreCharactersDifferent(const GamePlayer& player, const OptionalCharacters& targets);

// What an undo has to take back.
struct UpgradeEffect {
    static void Describe(RecordTable<UpgradeEffect>& table);
    bool operator==(const UpgradeEffect&) const = default;

    int m_turnsAdded = 0;
    int m_cardsAdded = 0;
    // The levels that the game had applied before, and those that the player's entry had.
    UpgradeData m_startUpgradeData;
    UpgradeData m_startEntryUpgradeData;
};

struct UpdateUpgradesActionData : GameActionDataOf<UpdateUpgradesAction> {
    static void Describe(RecordTable<UpdateUpgradesActionData>& table);

    UpdateUpgradesActionData() = default;
    UpdateUpgradesActionData(int playerIndex, bool isNewGame, UpgradeData targetUpgradeData,
                             OptionalCharacters startCharacters, OptionalCharacters targetCharacters);

    int m_playerIndex = 0;
    UpgradeData m_targetUpgradeData;
    bool m_isNewGame = false;
    // The target less the levels before. None when they were the same.
    std::optional<UpgradeData> m_upgradeDelta;
    OptionalCharacters m_startCharacters;
    OptionalCharacters m_targetCharacters;
    // Only when the rest does not tell: a limit held a change back, or the merge raised the entry's levels.
    std::optional<UpgradeEffect> m_effect;
};

class UpdateUpgradesAction final : public GameAction<UpdateUpgradesActionData> {
public:
    using GameAction::GameAction;

    std::string_view GetClassName() const override { return "UpdateUpgradesAction"; }
    void Do(State& state, bool redoing) override;
    void Undo(State& state) override;

    // From the upgrades alone, without what the characters add or take.
    int GetTurnDifference(bool isCoop) const;

private:
    struct Change {
        int m_turns = 0;
        int m_cards = 0;
    };

    int GetCharacterChange(CharacterType characterType) const;
    Change GetWantedChange(const State& state, bool isUndo) const;
    Change WithoutUnpaidCards(const State& state, Change change) const;
    Change AdjustTurnsAndHands(State& state, Change change) const;
    void AddHints(const State& state, GamePlayer& player, int sign) const;
    UpgradeEffect InferEffect(const State& state, const GamePlayer& player, Change wanted) const;
};

} // namespace glyph
