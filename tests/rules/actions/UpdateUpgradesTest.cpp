/*
 * Changes a player's upgrades and characters in a running game and checks the turns, cards and
 * hints that this grants or takes away. UpdateUpgradeData compares the new loadout with the
 * current one and queues what is needed, and DoGameActionsLoop then applies it. Undoing must
 * restore exactly the old values, also where a limit has cut the change short. The last test
 * covers the comparison of characters by itself.
 */
#include "core/Record.h"
#include "rules/actions/UpdateUpgradesAction.h"
#include "rules/modes/GameCopies.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

const std::vector<Character> BIG_HANDS = {{CharacterType::BIG_HANDS, 0}};
const std::vector<Character> BIG_TURNS = {{CharacterType::BIG_TURNS, 0}};

// Turns, cards to deal, hints.
std::array<int, 3> GetAllowance(const State& state) {
    return {state.GetTurnsRemaining(), state.GetGroup(0).GetCardsToSpawnCount(),
            state.GetYourGamePlayer()->m_powerups.m_hintsRemaining};
}

TEST(UpdateUpgrades, ChangesTheAllowanceAndUndoTakesExactlyThatBack) {
    struct Case {
        GameMode m_mode;
        Loadout m_before, m_after;
        std::array<int, 3> m_allowance;
    };
    // The amounts differ between single-player and coop, so a mix-up of the two shows in the
    // result.
    const UpgradeData bought{.m_turnCount = 1,
                             .m_coopTurnCount = 2,
                             .m_bestWordHints = 3,
                             .m_singleplayerHandSize = 2,
                             .m_coopHandSize = 1,
                             .m_wordScoreDisplay = 1};
    // ZEN starts from 3 turns, 4 cards and no hints, so the bought upgrades give 3 + 1, 4 + 2 and
    // 3. BIG_HANDS trades two turns for two cards, {1, 6, 0}, and BIG_TURNS adds two turns, {5, 4,
    // 0}. Going straight from one to the other must take back the old effect as well as add the
    // new. The adventure keeps its one turn and four cards whatever is bought.
    const Case cases[] = {
        {GameMode::ZEN, {}, {bought, {}}, {4, 6, 3}},
        {GameMode::COOPERATIVE, {}, {bought, {}}, {6, 5, 3}},
        {GameMode::ADVENTURE_ZEN, {}, {bought, BIG_HANDS}, {1, 4, 0}},
        {GameMode::ZEN, {}, {{}, BIG_HANDS}, {1, 6, 0}},
        {GameMode::ZEN, {}, {{}, BIG_TURNS}, {5, 4, 0}},
        {GameMode::ZEN, {{}, BIG_HANDS}, {}, {3, 4, 0}},
        {GameMode::ZEN, {{}, BIG_TURNS}, {}, {3, 4, 0}},
        {GameMode::ZEN, {bought, BIG_TURNS}, {bought, {}}, {4, 6, 3}},
        {GameMode::ZEN, {{}, BIG_TURNS}, {{}, BIG_HANDS}, {1, 6, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        const GameFixture game(test.m_mode, test.m_before);
        // The players are compared as JSON, so an undo that forgets a character or an upgrade is
        // caught even if the three numbers are right.
        const auto before = std::pair(GetAllowance(*game), ToJson(game->m_players));
        const int start = game->m_currentActionIndex;
        game->UpdateUpgradeData(false, &test.m_after);
        game->DoGameActionsLoop();
        EXPECT_EQ(GetAllowance(*game), test.m_allowance);
        // At least, not exactly: when a hand shrinks from 6 to 4, cards that are already dealt may
        // stay.
        EXPECT_GE(game->GetGroup(0).GetCardCount(), test.m_allowance[1]);

        const auto copy = CloneState(*game);
        copy->UnwindToActionIndex(start);
        EXPECT_EQ(std::pair(GetAllowance(*copy), ToJson(copy->m_players)), before);
        copy->DoGameActionsLoop(true);
        EXPECT_EQ(GetAllowance(*copy), test.m_allowance);
    }
}

TEST(UpdateUpgrades, NeverTakesTheLastTurn) {
    const GameFixture game(GameMode::ZEN);
    game->m_turnsRemaining = 2;
    const Loadout loadout({}, BIG_HANDS);
    // BIG_HANDS would cost two turns and leave none, so the count is held at 1. The undo below
    // must then give back the one turn really taken: 2, not 3.
    game->UpdateUpgradeData(false, &loadout);
    game->DoGameActionsLoop();
    EXPECT_EQ(game->GetTurnsRemaining(), 1);
    game->UnwindToActionIndex(2);
    EXPECT_EQ(game->GetTurnsRemaining(), 2);
}

TEST(UpdateUpgrades, AfterTheFirstTurnCharactersOnlyGainLevels) {
    const GameFixture game(GameMode::ZEN, {{}, {{CharacterType::PLURAL, 0}}});
    game->DoSubmitTurnAction();
    Loadout loadout({}, BIG_HANDS);
    // The loadout asks for two things: BIG_HANDS in place of PLURAL, which comes too late, and
    // level 4 for PLURAL, which is granted.
    loadout.m_upgradeData.SetUpgradeLevel(UpgradeType::CHARACTER_PLURAL, 4);
    game->UpdateUpgradeData(false, &loadout);
    EXPECT_EQ(game.GetLog(game->m_currentActionIndex), "");
    // The level is there without the action loop having run.
    EXPECT_THAT(*game->GetYourGamePlayer()->m_characters, testing::ElementsAre(Character(CharacterType::PLURAL, 4)));
}

TEST(UpdateUpgrades, CharactersAreComparedAsMultisets) {
    const Character none(CharacterType::NONE, 0), simple(CharacterType::SIMPLE, 1);
    GamePlayer player;
    // No characters on either side counts as equal, but a missing list and an empty one differ.
    EXPECT_FALSE(GetAreCharactersDifferent(player, std::nullopt));
    EXPECT_TRUE(GetAreCharactersDifferent(player, std::vector<Character>()));
    player.m_characters = {none, none};
    // The number of times a character occurs matters: two NONE are not the same as one NONE and
    // one SIMPLE.
    EXPECT_TRUE(GetAreCharactersDifferent(player, std::vector{none, simple}));
    player.m_characters = {{CharacterType::SIMPLE, 5}, none};
    // Neither the order nor the level matters, here 5 against 1.
    EXPECT_FALSE(GetAreCharactersDifferent(player, std::vector{none, simple}));
}

} // namespace
} // namespace glyph
