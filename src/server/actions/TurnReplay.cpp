#include "server/actions/TurnReplay.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/Secrets.h"
#include "core/Workers.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "rules/solvers/StateValidator.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

// A whole game of either kind has some hundreds of actions. The rules' own work for each is bounded, so this bounds
// the replay's.
constexpr size_t MAX_ACTIONS = 4000;

void LoadWords() {
    if (!WordManager::GetIsLoaded()) {
        WordManager::LoadWordsList();
        Workers::WaitUntilIdle();
    }
}

// As the active player would play it.
LocalUser GetPlayerAt(const State& state) {
    const GamePlayer* player = state.GetActiveGamePlayer();
    if (!player || !player->m_playerEntry)
        throw Refusal{HttpStatus::BAD_REQUEST};
    return LocalUser{*player->m_playerEntry};
}

// The sent game with all that it has queued done as its records say.
std::shared_ptr<State> RedoSent(const State& sent) {
    const auto claimed = CloneDocument(sent);
    claimed->Reinitialize(GetPlayerAt(sent), nullptr);
    claimed->SetIsSimulatedGame(true);
    claimed->DoGameActionsLoop(true);
    return claimed;
}

ReplayedGame Finish(State& fresh, const State& sent) {
    if (fresh.m_gameActions.size() != sent.m_gameActions.size())
        throw std::runtime_error("the rules played on past the log");
    if (GetRulesDigest(fresh) != GetRulesDigest(*RedoSent(sent)))
        throw std::runtime_error("the log does not end where the game says");
    return {fresh.GetScore(), fresh.GetTurnsRemaining(), fresh.GetActivePlayerIndex(), GetRulesDigest(fresh)};
}

template <class Play>
ReplayedGame Refusing(const State& sent, Play play) {
    if (sent.m_gameActions.size() > MAX_ACTIONS)
        throw Refusal{HttpStatus::PAYLOAD_TOO_LARGE};
    LoadWords();
    try {
        return play();
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception& error) {
        Log::Info("A game was refused: {}", error.what());
        throw Refusal{HttpStatus::CONFLICT};
    }
}

} // namespace

std::string GetRulesDigest(const State& state) {
    const Json document = ToJsonValue(state);
    Json rules = Json::Object{};
    for (const std::string_view key : {"m_cardGroups", "m_wordState", "m_score", "m_turnsRemaining"})
        rules.Set(key, document[key]);
    return EncodeHex(GetSha256(rules.Write()));
}

ReplayedGame ReplayCoopTurn(const State& sent) {
    return Refusing(sent, [&] {
        const auto fresh = CloneDocument(sent);
        fresh->Reinitialize(GetPlayerAt(sent), nullptr);
        fresh->m_gameActions.resize(sent.m_currentActionIndex);
        StateValidator::ReplayLog(*fresh, sent, sent.m_currentActionIndex, true);
        return Finish(*fresh, sent);
    });
}

} // namespace glyph
