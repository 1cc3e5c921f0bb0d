/*
 * Turns games into JSON and back, both to read saves and to copy a live game. The plain copy sends
 * everything through the document; the optimized one lifts the word state and the players out
 * first and copies them directly. Both then call Reinitialize, because a document alone does not
 * give a playable game.
 */
#include "rules/modes/GameCopies.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "core/Workers.h"
#include "rules/actions/LetterActions.h"
#include "rules/cards/State.h"

#include <ranges>

namespace glyph {
namespace {

// The entry keeps its user ID, by which a seat is found, but gets an empty name.
GamePlayer GetLightCopy(const GamePlayer& player) {
    GamePlayer copy(std::nullopt, player.m_gameMode);
    if (player.m_playerEntry) {
        copy.m_playerEntry.emplace(player.m_playerEntry->m_userID, "");
        copy.m_playerEntry->m_upgradeData = player.m_playerEntry->m_upgradeData;
    }
    copy.m_currentUpgradeData = player.m_currentUpgradeData;
    copy.m_characters = player.m_characters;
    return copy;
}

// Keeps a game's two large members out of its document for as long as it lives.
class SetAside {
public:
    explicit SetAside(State& state) : m_state(state) { Swap(); }
    // Swapping a second time puts both members back, even when the copying in between throws.
    ~SetAside() { Swap(); }

private:
    void Swap() {
        m_state.m_wordState.swap(m_wordState);
        m_state.m_players.swap(m_players);
    }

    State& m_state;
    std::optional<WordGameState> m_wordState;
    std::vector<GamePlayer> m_players;
};

} // namespace

std::shared_ptr<State> LoadStateSoft(std::string_view json) {
    // What a missing file reads as.
    if (GetIsBlank(json) || Trim(json) == "null")
        return nullptr;
    try {
        return FromJsonValue<std::shared_ptr<State>>(Json::Parse(json));
    } catch (const std::exception& error) {
        Log::Error("LoadStateSoft failed, error: {}", error.what());
        return nullptr;
    }
}

Future<std::shared_ptr<State>> LoadStateSoftAsync(std::string json) {
    // The task owns the text, since LoadStateSoft only views it and the caller's string may be
    // gone by then.
    return Workers::Run([json = std::move(json)] { return LoadStateSoft(json); });
}

std::shared_ptr<State> CloneDocument(const State& state) {
    return FromJsonValue<std::shared_ptr<State>>(ToJsonValue(state));
}

std::shared_ptr<State> CloneState(const State& state, std::shared_ptr<GameMetaData> metaData) {
    const auto copy = CloneDocument(state);
    copy->Reinitialize(state.GetLocalUser(), std::move(metaData));
    return copy;
}

std::shared_ptr<State> CloneStateOptimized(State& state, std::shared_ptr<GameMetaData> metaData) {
    const auto copy = [&] {
        // The inner scope ends before the next statement, so the source has its word state and
        // players again when they are read below.
        const SetAside setAside(state);
        return CloneDocument(state);
    }();
    copy->m_wordState = state.m_wordState;
    for (const GamePlayer& player : state.m_players)
        copy->m_players.push_back(GetLightCopy(player));
    copy->Reinitialize(state.GetLocalUser(), std::move(metaData));
    return copy;
}

std::shared_ptr<State> CloneSimulatedState(State& state) {
    const auto copy = CloneStateOptimized(state);
    copy->SetIsSimulatedGame(true);
    return copy;
}

std::string UnwindAndGetState(State& targetState, bool stopAtSpawnAction) {
    const std::vector<ActionPtr> undone = targetState.CancelActions(stopAtSpawnAction, false);
    // A swap has been paid for, so it is queued again, with all that led up to it.
    // Walked by hand: the fuzzers' compiler cannot make a view of a subrange of this standard library.
    const auto lastSwap =
        std::make_reverse_iterator(std::ranges::find_if(undone, &BaseAction::Is<SwapCardLetterAction>));
    // Cancelled actions come newest first, so the reverse walk queues the oldest first and ends
    // with the newest swap. From C, swap, B, A it queues A, B and the swap, and drops C. Without a
    // swap it queues nothing.
    for (auto action = undone.rbegin(); action != lastSwap; ++action) {
        // An action that the game still lists is not added twice.
        if (targetState.GetActionIndex(**action) < 0)
            targetState.AddAction(*action);
    }
    return ToJson(targetState);
}

} // namespace glyph
