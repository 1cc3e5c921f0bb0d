/*
 * Finds the scoring turns of a game by taking a copy back one action at a time, and can later
 * rebuild the position before one of them. Action indexes tie the two together: a highlight runs
 * from m_actionIndex up to, but not including, m_endActionIndex. They are positions in the game's
 * action list, so a highlight fits only the game it was found in.
 */
#include "rules/modes/Highlights.h"

#include "core/Lists.h"
#include "core/Log.h"
#include "core/Utf8.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"

namespace glyph {
namespace {

// A replay holds still for a second at each end.
constexpr float STILL_SECONDS = 2;

// With nothing queued. Undoing writes to the metadata, so that is copied too.
std::shared_ptr<State> CloneAsPlayed(const State& state, const GameMetaData* metaData) {
    const auto clone = CloneState(state, metaData ? std::make_shared<GameMetaData>(*metaData) : nullptr);
    RemoveAfter(clone->m_gameActions, clone->m_currentActionIndex);
    return clone;
}

// Undoing comes first, as the actions must still be in the list to be undone.
void CutBackTo(State& state, int actionIndex) {
    state.UnwindToActionIndex(actionIndex);
    RemoveAfter(state.m_gameActions, actionIndex);
}

} // namespace

HighlightState HighlightState::FromState(const State& state) {
    const GamePlayer* player = state.GetActiveGamePlayer();
    return {.m_actingPlayer = player ? *player : GamePlayer(),
            .m_score = state.GetScore(),
            .m_turnIndex = state.GetTurnsElapsed(),
            .m_actionIndex = state.m_currentActionIndex,
            .m_endActionIndex = static_cast<int>(state.m_gameActions.size()),
            .m_boardWord = ToUtf8(state.GetBoardGroup().GetStateWord())};
}

std::string HighlightState::GetActivePlayerDisplayName(std::string_view yourID) const {
    const auto& entry = m_actingPlayer.m_playerEntry;
    if (!entry)
        return std::string(UNKNOWN_PLAYER_NAME);
    return entry->m_userID == yourID ? "You" : entry->GetDisplayName();
}

std::vector<HighlightState> FindHighlights(const State& state, const GameMetaData* metaData) {
    const auto clone = CloneAsPlayed(state, metaData);
    std::vector<HighlightState> highlights;
    // These starting values serve a last turn that has no EndTurnAction.
    int64_t endScore = clone->GetScore();
    int endIndex = static_cast<int>(clone->m_gameActions.size());
    float matchTime = 0;

    // Each pass sees the game just after the action at index, then undoes it. In a Zen game with a
    // submit at 0, a match of 1.5 seconds at 1 and the turn's end at 2, the walk sets endIndex to
    // 2, gathers 1.5, and at 0 records a highlight of actions 0 and 1 lasting 3.5 seconds.
    for (int index = endIndex - 1; index >= 0; --index) {
        const BaseAction& action = *clone->m_gameActions[index];
        // Asked at each step, because the two players of a co-op game may play by different rules.
        const bool beganScoring = clone->GetIsZenMode() ? action.Is<SubmitTurnAction>()
                                                        : action.Is<MoveAction>() && clone->GetScore() != endScore;
        // Outside Zen, a move made after the turn's last points sees the score already equal to
        // endScore, and is passed over.
        if (beganScoring && matchTime > 0) {
            const GamePlayer& player = *clone->GetActiveGamePlayer();
            // Numbered from the end of the game, since the list is only reversed after the walk.
            Log::Info("Highlight {}'s time is: {}", highlights.size(), matchTime);
            const Stat* stat = player.m_gameStats
                                   ? player.m_gameStats->GetStat(StatType::SCORE, StatScope::TURN, clone->GetGameMode())
                                   : nullptr;
            highlights.push_back({.m_actingPlayer = player,
                                  .m_score = endScore,
                                  .m_turnIndex = clone->GetTurnsElapsed() + 1,
                                  .m_actionIndex = index,
                                  .m_endActionIndex = endIndex,
                                  .m_statHighlight = stat ? std::optional(*stat) : std::nullopt,
                                  .m_estimatedTime = std::exchange(matchTime, 0) + STILL_SECONDS});
        } else if (action.Is<EndTurnAction>()) {
            endScore = clone->GetScore();
            endIndex = index;
        } else if (const auto* step = action.As<MatchAction>()) {
            matchTime += step->GetTotalMatchTime();
        }
        CutBackTo(*clone, index);
    }
    std::ranges::reverse(highlights);
    return highlights;
}

const HighlightState* GetBestHighlight(std::span<const HighlightState> highlights) {
    const HighlightState* best = nullptr;
    int64_t bestGain = 0, scoreBefore = 0;
    for (const HighlightState& highlight : highlights) {
        // A gain is the rise since the previous highlight, so the list must be whole and in game
        // order. Scores of 30, 80 and 100 gain 30, 50 and 20, and the second wins.
        if (const int64_t gain = highlight.m_score - std::exchange(scoreBefore, highlight.m_score); gain > bestGain) {
            bestGain = gain;
            best = &highlight;
        }
    }
    return best;
}

std::shared_ptr<State> CreateHighlightState(const State& state, const GameMetaData* metaData,
                                            const HighlightState& highlight) {
    const auto clone = CloneAsPlayed(state, metaData);
    // Of these two steps only the first removes anything. For a highlight from 4 to 7, the actions
    // from 7 on are dropped, then 4, 5 and 6 are undone but stay queued.
    CutBackTo(*clone, highlight.m_endActionIndex);
    clone->UnwindToActionIndex(highlight.m_actionIndex);
    return clone;
}

} // namespace glyph
