// Brings the document of an older client up to date. What a document simply lacks is already read as empty.
#include "core/Log.h"
#include "core/TextFunctions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/actions/UpdateUpgradesAction.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

// Given to chain groups whose document holds no number of cards to deal.
constexpr int OLD_CHAIN_SIZE = 9;
// Counts elapsed and remaining turns together.
constexpr int MAX_GAME_TURNS = 12;

// A count of 0 stands for one that the document lacks; a chain with its own count keeps it.
void SizeChains(State& state) {
    for (const auto& group : state.m_cardGroups) {
        if (dynamic_cast<ChainGroup*>(group.get()) && group->GetCardsToSpawnCount() == 0)
            group->SetCardsToSpawn(OLD_CHAIN_SIZE);
    }
}

// Any stored count is overwritten, so that these groups no longer ask for cards of their own.
void StopDealingToSharedGroups(State& state) {
    for (const auto& group : state.m_cardGroups) {
        if (dynamic_cast<SharedGroup*>(group.get()))
            group->SetCardsToSpawn(0);
    }
}

// Removing a group shifts the index of those behind it. PutMatchesOnTheBoard asks for the board's
// index, so it has to come after this step.
void DropCollectableGroups(State& state) {
    std::erase_if(state.m_cardGroups, [](const auto& group) { return dynamic_cast<CollectableGroup*>(group.get()); });
}

// Overwrites the group index of each stored match. An action may have no list of matches, hence
// the check.
void PutMatchesOnTheBoard(State& state) {
    for (MatchAction* action : state.GetActionsOfType<MatchAction>()) {
        if (action->m_data.m_matches) {
            for (Match& match : *action->m_data.m_matches)
                match.m_cardGroupIndex = state.GetBoardGroupIndex();
        }
    }
}

// Outside co-op the submits are left as they were read.
void MarkSubmitsAsEndingTurns(State& state) {
    if (!state.GetIsCoopMode())
        return;
    for (SubmitTurnAction* submit : state.GetActionsOfType<SubmitTurnAction>())
        submit->m_data.m_endedTurn = true;
}

// An update that already has a delta is left alone. The others get an empty delta, and as target
// the upgrades that the player has now, or blank ones if the index names no player.
void GiveUpgradesTheirTargets(State& state) {
    for (UpdateUpgradesAction* update : state.GetActionsOfType<UpdateUpgradesAction>()) {
        if (update->m_data.m_upgradeDelta)
            continue;
        const GamePlayer* player = state.GetPlayer(update->m_data.m_playerIndex);
        update->m_data.m_targetUpgradeData = player ? player->m_currentUpgradeData : UpgradeData();
        update->m_data.m_upgradeDelta.emplace();
    }
}

// Only the unspecific ANY is replaced; a player with a definite mode keeps it.
void NameCoopModes(State& state) {
    for (GamePlayer& player : state.m_players) {
        if (player.m_gameMode == GameMode::ANY && state.GetIsCoopMode())
            player.m_gameMode = GameMode::COOPERATIVE_ZEN;
    }
}

// Rebuilds from the matches the exclusions that State::AddWord records during play. They go into
// the word state and the action alike, since RemoveWords reads them from the action to undo it.
void ExcludeMatchedWords(State& state) {
    for (MatchAction* action : state.GetActionsOfType<MatchAction>()) {
        for (const Match& match : action->GetMatches()) {
            // Only matches scored by letters spell a word, and a blank text has nothing to
            // exclude.
            if (match.m_scoreType != ScoreType::LETTERS || GetIsBlank(match.GetWord()))
                continue;
            for (const std::string& word : state.GetWordState().ExcludeAllChildWords(match.GetWord()))
                action->m_data.m_excludedWords.insert(word);
        }
    }
}

// Two nested optionals, so the outer one has to be filled before the inner one can be reached.
// Existing stats stay.
void GivePlayersStats(State& state) {
    for (GamePlayer& player : state.m_players) {
        if (!player.m_gameStats)
            player.m_gameStats.emplace();
        if (!player.m_gameStats->m_stats)
            player.m_gameStats->m_stats.emplace();
    }
}

// A missing cosmetic is read as one without an id.
void GivePlayersCardLooks(State& state) {
    // Players without an entry are skipped, as there is nothing to hold the look.
    for (GamePlayer& player : state.m_players) {
        if (player.m_playerEntry && player.m_playerEntry->m_cosmetics.m_id.empty())
            player.m_playerEntry->m_cosmetics = GetDefaultCosmetic();
    }
}

// Works as GivePlayersCardLooks does: a background with an empty id counts as missing.
void GivePlayersBackgrounds(State& state) {
    for (GamePlayer& player : state.m_players) {
        if (player.m_playerEntry && player.m_playerEntry->m_background.m_id.empty())
            player.m_playerEntry->m_background = GetDefaultBackground();
    }
}

// Moves the old list into the keyed container and leaves the list empty. Of two words with the
// same text the first is kept, as in State::AddWord.
void KeyWordsByText(State& state) {
    for (const Word& word : std::exchange(state.m_speltWords, {})) {
        if (!state.m_spelledWords.contains(word.m_text))
            state.m_spelledWords[word.m_text] = word;
    }
}

// Puts a clean-up after each end of turn that lacks one. A log of match, end, move, end becomes
// match, end, clean-up, move, end, clean-up.
void AddCleanups(State& state) {
    // Backwards, so that the first clean-up, move or match after each end of turn is already known.
    bool cleanupFollows = false;
    // The index is signed, so an empty log starts at -1 and the loop doesn't run.
    for (int index = static_cast<int>(state.m_gameActions.size()) - 1; index >= 0; --index) {
        const BaseAction& action = *state.m_gameActions[index];
        if (action.Is<CleanupTurnAction>()) {
            cleanupFollows = true;
        } else if (action.Is<MoveAction>() || action.Is<MatchAction>()) {
            cleanupFollows = false;
        } else if (action.Is<EndTurnAction>() && !cleanupFollows) {
            // Inserting behind the current index leaves the lower ones, which are still to be
            // visited, unchanged.
            state.m_gameActions.insert(state.m_gameActions.begin() + index + 1,
                                       CleanupTurnActionData(state.m_turnsRemaining).CreateAction());
            // Keeps the current index on the same action after the insertion: with an end of turn
            // at 1, a current index of 3 becomes 4 and one of 0 stays. If it stood on the end of
            // turn itself, it moves on to the new clean-up.
            state.m_currentActionIndex += state.m_currentActionIndex >= index;
        }
    }
}

// Games could once be longer than they may be now, and version 49 cut them one turn too short.
void LimitTurns(State& state) {
    const int version = state.m_gameApiVersion;
    const int turns = state.m_turnsRemaining;
    const int elapsed = state.GetTurnsElapsed();
    // Version 49 with 2 turns left and 11 elapsed: 2 is more than 12 - 11, so the game gets 3.
    // Version 48 with 5 left and 9 elapsed is cut to 12 - 9 = 3. At 2 left and 10 elapsed nothing
    // changes, as 2 isn't more than 2.
    const bool mayBeTooLong = (version == 49 && turns == 2) || (version <= 48 && turns >= 4);
    if (mayBeTooLong && turns > MAX_GAME_TURNS - elapsed)
        state.m_turnsRemaining = turns < 3 ? 3 : MAX_GAME_TURNS - elapsed;
}

struct Step {
    // The last version whose documents need it.
    int m_version;
    void (*m_apply)(State&);
};

// Runs from top to bottom, so a step may rely on those above it, and two with the same version
// keep the order given here. A new step belongs at the end, with the last version that still needs
// it.
constexpr Step STEPS[] = {
    {1, SizeChains},
    {5, StopDealingToSharedGroups},
    {7, DropCollectableGroups},
    {15, PutMatchesOnTheBoard},
    {17, MarkSubmitsAsEndingTurns},
    {23, GiveUpgradesTheirTargets},
    {27, NameCoopModes},
    {27, ExcludeMatchedWords},
    {28, GivePlayersStats},
    {29, GivePlayersCardLooks},
    {38, KeyWordsByText},
    {39, AddCleanups},
    {40, GivePlayersBackgrounds},
    {49, LimitTurns},
};

} // namespace

// Applies the steps whose version isn't below that of the document: one of version 38 runs
// KeyWordsByText and the three after it. The version is raised only after the loop, because the
// loop and LimitTurns both read the old one.
void State::UpgradeState() {
    for (const Step& step : STEPS) {
        if (m_gameApiVersion <= step.m_version)
            step.m_apply(*this);
    }
    Log::Info("Upgraded game version from {} to {}", m_gameApiVersion, GAME_API_VERSION);
    m_gameApiVersion = GAME_API_VERSION;
}

} // namespace glyph
