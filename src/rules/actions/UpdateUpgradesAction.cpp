/*
 * Applies new upgrade levels and characters to a player in a running or new game, and reverses
 * that. Do works out the change that the levels and characters call for, lets the limits on turns
 * and hand size cut it, and keeps what really happened as an effect. That effect is stored only if
 * InferEffect could not rebuild it from the resulting game. Undo therefore has to start from the
 * game exactly as Do left it, and infer before it changes anything. Adventure games take over only
 * the word score display.
 */
#include "rules/actions/UpdateUpgradesAction.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "rules/actions/KnownAction.h"
#include "rules/cards/State.h"

#include <algorithm>

namespace glyph {
namespace {

const KnownAction<UpdateUpgradesAction> KNOWN_UPDATE("UpdateUpgradesActionData");

// BIG_TURNS trades this many cards for as many turns, and BIG_HANDS the other way round.
constexpr int CHARACTER_TRADE = 2;
// Both the floor for a hand and the size that InferEffect assumes for a player who started with
// nothing.
constexpr int MIN_CARDS = CardGroup::DEFAULT_CARDS_TO_SPAWN;

int CountCharacter(const OptionalCharacters& characters, CharacterType type) {
    // Gives 0 or 1, not a tally: a missing list counts as 0 and a repeated character as 1.
    return characters && std::ranges::find(*characters, type, &Character::m_characterType) != characters->end();
}

int GetHandLevel(const UpgradeData& upgrades, bool isCoop) {
    return isCoop ? upgrades.m_coopHandSize : upgrades.m_singleplayerHandSize;
}

int Subtract(int a, int b) {
    // Subtracts in 64 bits, so that negating the smallest int in Undo ends at the largest int
    // instead of overflowing.
    return ClampLongToInt(int64_t{a} - b);
}

UpgradeData GetEntryUpgrades(const GamePlayer& player) {
    return player.m_playerEntry ? player.m_playerEntry->m_upgradeData : UpgradeData();
}

} // namespace

bool GetAreCharactersDifferent(const GamePlayer& player, const OptionalCharacters& targets) {
    if (!player.m_characters || !targets)
        return player.m_characters.has_value() != targets.has_value();
    return !std::ranges::is_permutation(*player.m_characters, *targets, {}, &Character::m_characterType,
                                        &Character::m_characterType);
}

void UpgradeEffect::Describe(RecordTable<UpgradeEffect>& table) {
    table.Field("m_turnsAdded", &UpgradeEffect::m_turnsAdded)
        .Field("m_cardsAdded", &UpgradeEffect::m_cardsAdded)
        .Field("m_startUpgradeData", &UpgradeEffect::m_startUpgradeData)
        .Field("m_startEntryUpgradeData", &UpgradeEffect::m_startEntryUpgradeData);
}

void UpdateUpgradesActionData::Describe(RecordTable<UpdateUpgradesActionData>& table) {
    table.Field("m_playerIndex", &UpdateUpgradesActionData::m_playerIndex)
        .Field("m_targetUpgradeData", &UpdateUpgradesActionData::m_targetUpgradeData)
        .Field("m_isNewGame", &UpdateUpgradesActionData::m_isNewGame)
        .Field("m_upgradeDelta", &UpdateUpgradesActionData::m_upgradeDelta)
        .Field("m_startCharacters", &UpdateUpgradesActionData::m_startCharacters)
        .Field("m_targetCharacters", &UpdateUpgradesActionData::m_targetCharacters)
        .Field("m_effect", &UpdateUpgradesActionData::m_effect);
}

UpdateUpgradesActionData::UpdateUpgradesActionData(int playerIndex, bool isNewGame, UpgradeData targetUpgradeData,
                                                   OptionalCharacters startCharacters,
                                                   OptionalCharacters targetCharacters)
    : m_playerIndex(playerIndex), m_targetUpgradeData(std::move(targetUpgradeData)), m_isNewGame(isNewGame),
      m_startCharacters(std::move(startCharacters)), m_targetCharacters(std::move(targetCharacters)) {}

void UpdateUpgradesAction::Do(State& state, bool redoing) {
    GamePlayer* player = state.GetPlayer(m_data.m_playerIndex);
    if (!player)
        return;
    const UpgradeData& target = m_data.m_targetUpgradeData;
    // Copies both sets of levels before anything below overwrites or merges them.
    UpgradeEffect effect{0, 0, player->m_currentUpgradeData, GetEntryUpgrades(*player)};
    Change wanted;

    // An adventure's levels were rated for the upgrades that the player had then.
    if (state.GetIsAdventureMode()) {
        player->m_currentUpgradeData.m_wordScoreDisplay = target.m_wordScoreDisplay;
    } else {
        // Must precede GetWantedChange and AddHints, which read the delta, and the assignment of
        // the target, after which there would be no difference left to find.
        m_data.m_upgradeDelta = UpgradeData::GetDifference(target, player->m_currentUpgradeData);
        wanted = GetWantedChange(state, false);
        const Change made = AdjustTurnsAndHands(state, WithoutUnpaidCards(state, wanted));
        effect.m_turnsAdded = made.m_turns;
        effect.m_cardsAdded = made.m_cards;
        AddHints(state, *player, 1);
        player->m_currentUpgradeData = target;
        player->m_characters = m_data.m_targetCharacters;
        // A merge cannot be reversed from its result alone, which is why the entry's earlier
        // levels are part of the effect.
        if (player->m_playerEntry)
            player->m_playerEntry->m_upgradeData.Merge(target);
    }

    // Runs last, on the same state that Undo will infer from. Say BIG_TURNS joins mid-game, for a
    // player who had a character list, with the hand at MIN_CARDS: 2 turns and -2 cards were
    // wanted, but the hand lost none. Inferring would give -2 cards, so the effect is stored.
    m_data.m_effect = effect == InferEffect(state, *player, wanted) ? std::nullopt : std::optional(effect);
    // The hand size was already raised above; this brings the tiles to fill it in a game under
    // way. It uses the cards that got through, not those wanted.
    if (effect.m_cardsAdded > 0 && !redoing && !m_data.m_isNewGame)
        state.GetGroup(m_data.m_playerIndex).AddTiles(effect.m_cardsAdded);
}

void UpdateUpgradesAction::Undo(State& state) {
    GamePlayer* player = state.GetPlayer(m_data.m_playerIndex);
    if (!player)
        return;
    // Inferred before the lines below change the hand, the levels or the entry, all of which
    // InferEffect reads.
    const UpgradeEffect effect =
        m_data.m_effect ? *m_data.m_effect : InferEffect(state, *player, GetWantedChange(state, true));
    AdjustTurnsAndHands(state, {Subtract(0, effect.m_turnsAdded), Subtract(0, effect.m_cardsAdded)});
    AddHints(state, *player, -1);
    player->m_currentUpgradeData = effect.m_startUpgradeData;
    player->m_characters = m_data.m_startCharacters;
    if (player->m_playerEntry)
        player->m_playerEntry->m_upgradeData = effect.m_startEntryUpgradeData;
}

int UpdateUpgradesAction::GetTurnDifference(bool isCoop) const {
    if (!m_data.m_upgradeDelta)
        return 0;
    return isCoop ? m_data.m_upgradeDelta->m_coopTurnCount : m_data.m_upgradeDelta->m_turnCount;
}

// 1 when the character joins, -1 when it leaves.
int UpdateUpgradesAction::GetCharacterChange(CharacterType characterType) const {
    // A character in both lists gives 0, so staying on changes nothing.
    return CountCharacter(m_data.m_targetCharacters, characterType) -
           CountCharacter(m_data.m_startCharacters, characterType);
}

UpdateUpgradesAction::Change UpdateUpgradesAction::GetWantedChange(const State& state, bool isUndo) const {
    if (GetIsSingleTurnMode(state.GetGameMode()))
        return {};
    const bool isCoop = state.GetIsCoopMode();
    const int turns = GetTurnDifference(isCoop);
    if (turns < 0) {
        Log::Error("Tried to use a negative number of turns from upgradeDelta, isUndo: {},  isCoopMode: {}, json: {}",
                   isUndo, isCoop, ToJson(*m_data.m_upgradeDelta));
    }
    const int cards = m_data.m_upgradeDelta ? GetHandLevel(*m_data.m_upgradeDelta, isCoop) : 0;
    // Swapping BIG_TURNS for BIG_HANDS gives 2 * (-1 - 1) = -4: four turns fewer and four cards
    // more. The trade is added after negative upgrade turns are cut to 0, so the turns returned
    // can still be negative.
    const int trade =
        CHARACTER_TRADE * (GetCharacterChange(CharacterType::BIG_TURNS) - GetCharacterChange(CharacterType::BIG_HANDS));
    return {AddSaturating(std::max(turns, 0), trade), Subtract(cards, trade)};
}

// BIG_TURNS takes no cards from a hand of the smallest size, so its leaving must not hand any back.
UpdateUpgradesAction::Change UpdateUpgradesAction::WithoutUnpaidCards(const State& state, Change change) const {
    if (change.m_cards > 0 && GetCharacterChange(CharacterType::BIG_TURNS) < 0) {
        // The hand that the player should have without BIG_TURNS. With hand level 1, BIG_TURNS
        // wanted 2 cards but the floor let it take only 1, leaving MIN_CARDS. When it leaves, 2
        // are wanted back, but MIN_CARDS + 1 less the present size makes 1 owed.
        const int64_t earned = int64_t{MIN_CARDS} + GetHandLevel(m_data.m_targetUpgradeData, state.GetIsCoopMode()) +
                               CHARACTER_TRADE * CountCharacter(m_data.m_targetCharacters, CharacterType::BIG_HANDS);
        const int64_t owed = earned - state.GetGroup(m_data.m_playerIndex).GetCardsToSpawnCount();
        change.m_cards = static_cast<int>(std::clamp<int64_t>(owed, 0, change.m_cards));
    }
    return change;
}

// Returns what the limits let through.
UpdateUpgradesAction::Change UpdateUpgradesAction::AdjustTurnsAndHands(State& state, Change change) const {
    const int startTurns = state.GetTurnsRemaining();
    state.AddTurns(change.m_turns);
    // An upgrade must not end the game, so at least one turn is left. From 2 turns a change of -2
    // leaves 1, and the change made is then -1.
    if (change.m_turns != 0 && state.GetTurnsRemaining() <= 0) {
        state.m_turnsRemaining = 1;
        Log::Warning("Upgrade turnsRemaining near miss: {}", state.GetTurnsRemaining());
    }
    Change made{.m_turns = Subtract(state.GetTurnsRemaining(), startTurns)};
    if (change.m_cards != 0) {
        // The player's hand in co-op, and otherwise the board.
        CardGroup& group = state.GetGroup(m_data.m_playerIndex);
        const int startCards = group.GetCardsToSpawnCount();
        group.SetCardsToSpawn(std::max(AddSaturating(startCards, change.m_cards), MIN_CARDS));
        // Read back from the group, so that the floor and any limit in SetCardsToSpawn show up in
        // the result.
        made.m_cards = Subtract(group.GetCardsToSpawnCount(), startCards);
    }
    return made;
}

void UpdateUpgradesAction::AddHints(const State& state, GamePlayer& player, int sign) const {
    int& hints = player.m_powerups.m_hintsRemaining;
    // The sign is 1 for Do and -1 for Undo. Single-turn modes give no hints, just as they give no
    // turns or cards.
    if (m_data.m_upgradeDelta && !GetIsSingleTurnMode(state.GetGameMode()))
        hints = ClampLongToInt(hints + int64_t{sign} * m_data.m_upgradeDelta->m_bestWordHints);
}

// From the game as this action left it.
UpgradeEffect UpdateUpgradesAction::InferEffect(const State& state, const GamePlayer& player, Change wanted) const {
    UpgradeEffect effect{wanted.m_turns, wanted.m_cards, player.m_currentUpgradeData, GetEntryUpgrades(player)};
    // True when there was no character list and the delta equals the whole target, which means
    // that the levels started from their defaults.
    const bool hadNothing =
        !m_data.m_startCharacters &&
        !UpgradeData::GetDifference(m_data.m_targetUpgradeData, m_data.m_upgradeDelta.value_or(UpgradeData()));
    if (m_data.m_isNewGame || hadNothing) {
        effect.m_startUpgradeData = {};
        if (wanted.m_cards != 0)
            effect.m_cardsAdded = Subtract(state.GetGroup(m_data.m_playerIndex).GetCardsToSpawnCount(), MIN_CARDS);
    } else if (m_data.m_upgradeDelta) {
        // Levels now less the delta give those before: 3 now with a delta of 1 means 2. Without a
        // delta the present levels stand, since nothing changed.
        effect.m_startUpgradeData = SubtractTwoDataStructures(player.m_currentUpgradeData, *m_data.m_upgradeDelta);
    }
    return effect;
}

} // namespace glyph
