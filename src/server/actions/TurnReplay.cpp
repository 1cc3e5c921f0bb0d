#include "server/actions/TurnReplay.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/Secrets.h"
#include "rules/actions/TurnActions.h"
#include "rules/actions/UpdateUpgradesAction.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "rules/modes/GameStart.h"
#include "rules/modes/Leaderboards.h"
#include "rules/solvers/StateValidator.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

// A whole game of either kind has some hundreds of actions. The rules' own work for each is bounded, so this bounds
// the replay's.
constexpr size_t MAX_ACTIONS = 4000;

// As the active player would play it.
LocalUser GetPlayerAt(const State& state) {
    const GamePlayer* player = state.GetActiveGamePlayer();
    if (!player || !player->m_playerEntry)
        throw Refusal{HttpStatus::BAD_REQUEST};
    return LocalUser{*player->m_playerEntry};
}

// The sent game with all that it has queued done as its records say. A daily game is told its challenge, without
// which its chapters' scores would add up.
std::shared_ptr<State> RedoSent(const State& sent, const GameLoadingData* gameData) {
    const auto claimed = CloneDocument(sent);
    if (gameData)
        claimed->Reinitialize(GetPlayerAt(sent), *gameData);
    else
        claimed->Reinitialize(GetPlayerAt(sent), nullptr);
    claimed->SetIsSimulatedGame(true);
    claimed->DoGameActionsLoop(true);
    return claimed;
}

ReplayedGame Finish(const std::shared_ptr<State>& fresh, const State& sent, const GameLoadingData* gameData = nullptr) {
    if (fresh->m_gameActions.size() != sent.m_gameActions.size())
        throw std::runtime_error("the rules played on past the log");
    if (GetRulesDigest(*fresh) != GetRulesDigest(*RedoSent(sent, gameData)))
        throw std::runtime_error("the log does not end where the game says");
    return {fresh->GetScore(),
            fresh->GetTurnsRemaining(),
            fresh->GetActivePlayerIndex(),
            GetRulesDigest(*fresh),
            fresh->m_players.front().m_characters.value_or(std::vector<Character>()),
            fresh};
}

template <class Play>
ReplayedGame Refusing(const State& sent, Play play) {
    if (sent.m_gameActions.size() > MAX_ACTIONS)
        throw Refusal{HttpStatus::PAYLOAD_TOO_LARGE};
    WordManager::AwaitWordsList();
    try {
        return play();
    } catch (const Refusal&) {
        throw;
    } catch (const std::exception& error) {
        Log::Info("A game was refused: {}", error.what());
        throw Refusal{HttpStatus::CONFLICT};
    }
}

// What the game was begun with: the levels and characters that its first update brought it to.
Loadout GetStartingLoadout(const State& sent) {
    const auto updates = sent.GetActionsOfType<UpdateUpgradesAction>();
    if (updates.empty())
        return {};
    const UpdateUpgradesActionData& first = updates.front()->m_data;
    StateValidator::CheckUpgradeLevels(first.m_targetUpgradeData);
    return {first.m_targetUpgradeData, first.m_targetCharacters.value_or(std::vector<Character>())};
}

// The challenge as it stood for the player when the game began: with every chapter before its first passed.
std::shared_ptr<DailyChallengeInfo> GetChallengeAsBegun(const State& sent, const DailyChallengeInfo& challenge) {
    auto data = std::make_shared<DailyChallengeData>(*challenge.m_dailyChallengeData);
    const int64_t firstChapter =
        std::ssize(data->m_chapters) - (int64_t{sent.GetTurnsRemaining()} + sent.GetTurnsElapsed());
    if (firstChapter < 0 || firstChapter >= std::ssize(data->m_chapters))
        throw Refusal{HttpStatus::CONFLICT};
    for (int chapter = 0; chapter < firstChapter; ++chapter) {
        ChallengeProgress& progress = data->m_chapters[chapter].m_progress;
        for (const auto& [stat, total] : progress.m_totalStars)
            progress.m_starsCollected[stat] = total;
    }
    auto begun = std::make_shared<DailyChallengeInfo>(challenge);
    begun->m_dailyChallengeData = std::move(data);
    return begun;
}

// A new game dealt by the rules for the loading data, begun with the upgrades and characters that the sent log begins
// with, and then the sent log's input played on it from the first action. In a co-op game each turn is played as its
// player's device sees the game, in the mode that they chose for it.
ReplayedGame ReplayFromDeal(const State& sent, const LocalUser& player, GameLoadingData& game) {
    const Loadout loadout = GetStartingLoadout(sent);
    const auto fresh = CreateNewGame(player, game, &loadout);
    fresh->SetIsSimulatedGame(true);
    const int size = static_cast<int>(std::ssize(sent.m_gameActions));
    for (int start = 0; start < size;) {
        int end = start;
        while (end < size && !sent.m_gameActions[end]->Is<CleanupTurnAction>())
            ++end;
        end = std::min(end + 1, size);
        if (start > 0 && sent.GetIsCoopMode()) {
            fresh->Reinitialize(GetPlayerAt(*fresh), nullptr);
            fresh->SetYourGameMode(sent.m_players.at(fresh->GetYourPlayerIndex()).m_gameMode);
        }
        StateValidator::ReplayLog(*fresh, sent, start, true, end);
        start = end;
    }
    ReplayedGame replayed = Finish(fresh, sent, game.m_dailyChallengeInfo ? &game : nullptr);
    // The end alone would pass a start that the sent turn throws away, as a bag that a deal fills afresh, and the
    // game would be kept from a start that the rules never dealt. Its generator is not compared: unwinding leaves it
    // where the replay took it, and what the replay drew came from the server's own.
    const auto dealt = CloneState(*fresh);
    dealt->UnwindToActionIndex(sent.m_currentActionIndex);
    if (GetRulesDigest(*dealt) != GetRulesDigest(sent))
        throw std::runtime_error("the game does not start where the rules dealt it");
    return replayed;
}

} // namespace

std::string GetRulesDigest(const State& state) {
    const Json document = ToJsonValue(state);
    Json rules = Json::Object{};
    for (const std::string_view key : {"m_cardGroups", "m_score", "m_turnsRemaining"})
        rules.Set(key, document[key]);
    // A redo leaves the generator where the document had it, while playing moves it on, so the digest leaves it out:
    // the next turn's start is held to the stored document's generator on its own.
    Json words = document["m_wordState"];
    std::erase_if(words.AsObject(), [](const auto& member) { return member.first == "m_random"; });
    rules.Set("m_wordState", words);
    return EncodeHex(GetSha256(rules.Write()));
}

std::string GetGeneratorText(const State& state) {
    return ToJsonValue(state.GetWordState().m_random, JsonForm::COMPLETE).Write();
}

ReplayedGame ReplayCoopTurn(const State& sent) {
    return Refusing(sent, [&] {
        const auto fresh = CloneDocument(sent);
        fresh->Reinitialize(GetPlayerAt(sent), nullptr);
        fresh->m_gameActions.resize(sent.m_currentActionIndex);
        StateValidator::ReplayLog(*fresh, sent, sent.m_currentActionIndex, true);
        return Finish(fresh, sent);
    });
}

ReplayedGame ReplayDailyGame(const State& sent, const DailyChallengeInfo& challenge) {
    return Refusing(sent, [&] {
        const LocalUser player = GetPlayerAt(sent);
        GameLoadingData game{.m_gameMode = sent.GetGameMode(),
                             .m_gameMetaData = player.CreateSoloMetaData(),
                             .m_dailyChallengeInfo = GetChallengeAsBegun(sent, challenge)};
        return ReplayFromDeal(sent, player, game);
    });
}

ReplayedGame ReplayNewCoopGame(const State& sent) {
    return Refusing(sent, [&] {
        const LocalUser player = GetPlayerAt(sent);
        const GameMode mode = sent.GetGameMode();
        if (!GetIsCoopMode(mode) || GetIsPuzzleMode(mode) || sent.m_players.size() != 2)
            throw Refusal{HttpStatus::CONFLICT};
        auto metaData = std::make_shared<GameMetaData>();
        for (const GamePlayer& seat : sent.m_players)
            metaData->m_players.push_back(seat.m_playerEntry);
        GameLoadingData game{
            .m_gameMode = mode, .m_gameMetaData = metaData, .m_seed = sent.GetWordState().m_randomSeed};
        return ReplayFromDeal(sent, player, game);
    });
}

ReplayedGame ReplayFinishedGame(const State& sent) {
    return Refusing(sent, [&] {
        // The first to play began it, with the first update of upgrades.
        const auto updates = sent.GetActionsOfType<UpdateUpgradesAction>();
        const size_t first = updates.empty() ? 0 : static_cast<size_t>(updates.front()->m_data.m_playerIndex);
        if (first >= sent.m_players.size() || !sent.m_players[first].m_playerEntry)
            throw Refusal{HttpStatus::BAD_REQUEST};
        const GameMode mode = sent.m_players[first].m_gameMode;
        if (GetLeaderboardFamilyName(mode).empty() || GetIsCoopMode(mode) != (sent.m_players.size() == 2))
            throw Refusal{HttpStatus::CONFLICT};
        // A new player's first Zen game is the tutorial's, which is dealt from its own seed.
        const uint32_t seed = sent.GetWordState().m_randomSeed;
        const LocalUser player{.m_playerEntry = *sent.m_players[first].m_playerEntry,
                               .m_isNewPlayer = mode == GameMode::ZEN && seed == TUTORIAL_SEED};
        auto metaData = player.CreateSoloMetaData();
        if (GetIsCoopMode(mode)) {
            metaData->m_players.clear();
            for (const GamePlayer& seat : sent.m_players)
                metaData->m_players.push_back(seat.m_playerEntry);
        }
        GameLoadingData game{.m_gameMode = mode, .m_gameMetaData = metaData, .m_seed = seed};
        ReplayedGame replayed = ReplayFromDeal(sent, player, game);
        if (replayed.m_turnsRemaining > 0)
            throw Refusal{HttpStatus::CONFLICT};
        return replayed;
    });
}

ReplayedGame ReplayCoopUpload(const State& sent) {
    return sent.GetTurnsElapsed() == 0 ? ReplayNewCoopGame(sent) : ReplayCoopTurn(sent);
}

} // namespace glyph
