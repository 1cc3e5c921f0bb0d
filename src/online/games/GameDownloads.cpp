/*
 * Turns a server reply into a playable game in stages: the envelope is parsed, the game's document
 * is fetched from a storage bucket when the envelope gives an address, and LoadGame emits
 * m_modeChoiceNeeded or m_gameReady. What cannot be read ends in ReportUnreadable and does not
 * reach those signals. ViewResults uses the same parser, as the reply to seen results may carry
 * the next game.
 */
#include "online/games/GameDownloads.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"
#include "online/games/OthersWithheld.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

void Answer(const OnWebRequest& callback, bool success, const std::string& text) {
    if (callback)
        callback(success, text);
}

std::string GetText(const Json& value) {
    return value.GetIsNull() ? "" : value.AsString();
}

} // namespace

void GameDownloads::DownloadAndPlayGame(const GameMetaData& metaData, OnWebRequest requestCallback, GameMode gameMode) {
    Log::Info("DownloadAndPlayGame called");
    // The lambda runs when the reply comes, so it copies the mode and the callback, and this
    // object must outlive the request.
    m_hub.m_actions.Send("GetGame", {{"gameMetaData", ToJsonValue(metaData)}}, true,
                         [=, this](bool success, const std::string& text) {
                             OnGameDataDownloaded(success, text, gameMode, requestCallback);
                         });
}

void GameDownloads::OnGameDataDownloaded(bool success, const std::string& resultText, GameMode gameMode,
                                         OnWebRequest requestCallback) {
    if (!success) {
        Log::Info("Web request error: {}", resultText);
        return Answer(requestCallback, false, resultText);
    }
    std::optional<GameLoadingData> game;
    try {
        // A reply without metadata gives none; the throw sends it down the same path as malformed
        // JSON.
        game = ParseGameLoadingData(Json::Parse(resultText)["data"]);
        if (!game)
            throw std::runtime_error("the server sent no game");
    } catch (const std::exception& error) {
        return ReportUnreadable(error, requestCallback);
    }
    SendGetRequest(std::move(*game), gameMode, std::move(requestCallback));
}

// Nothing is loaded: the loader would start a new game, whose first turn would take the shared one's place.
void GameDownloads::ReportUnreadable(const std::exception& error, const OnWebRequest& requestCallback) {
    const std::string text = fmt::format("Failed to load game: {}", error.what());
    m_hub.ErrorLog(text);
    m_hub.DisplayLoadError(text);
    Answer(requestCallback, false, text);
}

std::optional<GameLoadingData> GameDownloads::ParseGameLoadingData(const Json& data) const {
    const auto metaData = FromJsonValue<std::shared_ptr<GameMetaData>>(data["gameMetaData"]);
    if (!metaData)
        return std::nullopt;
    Log::Info("Data returned is: {}", WithheldForLog(data).Write());
    // The state may be null here: ParseState passes a null through, and Download fills it from the
    // document at the address.
    return GameLoadingData{.m_state = ParseState(data["gameData"], *metaData),
                           .m_gameMetaData = metaData,
                           .m_expiryTime = FromJSTime(GetText(data["lockTime"])),
                           .m_url = GetText(data["gameUrl"])};
}

std::shared_ptr<State> GameDownloads::ParseState(const Json& gameData, GameMetaData& metaData) const {
    auto state = FromJsonValue<std::shared_ptr<State>>(gameData);
    if (state)
        state->RefreshPlayers(m_hub.m_progress.m_profile.GetLocalUser(), metaData, GameMode::UNDECIDED);
    return state;
}

void GameDownloads::SendGetRequest(GameLoadingData gameLoadingData, GameMode gameMode, OnWebRequest requestCallback) {
    // The game's key is made of its players' ids.
    Log::Info("SendGetRequest: {}, url: {}", Log::WITHHELD, gameLoadingData.m_url);
    if (GetIsBlank(gameLoadingData.m_url)) {
        LoadGame(std::move(gameLoadingData), gameMode);
        Answer(requestCallback, true, "");
    } else {
        m_hub.StartRoutine(Download(std::move(gameLoadingData), gameMode, std::move(requestCallback)));
    }
}

Routine GameDownloads::Download(GameLoadingData gameLoadingData, GameMode gameMode, OnWebRequest requestCallback) {
    // Refers into the shared metadata, which gameLoadingData keeps alive across the waits below.
    GameMetaData& metaData = *gameLoadingData.m_gameMetaData;
    // A finished game's document is not kept for ever.
    std::optional<int> statusWhenGone;
    // In any other state statusWhenGone stays empty, which equals no status, so a 404 is then
    // shown as an error.
    if (metaData.m_state == GameMetaDataState::RESULT_WAITING)
        statusWhenGone = HttpResponse::NOT_FOUND;

    HttpResponse response;
    // Building the address is inside the try, so a path that GetGameBucketURL rejects is reported
    // like an unreadable document.
    try {
        const std::string url = GetGameBucketURL(gameLoadingData.m_url);
        response = co_await m_hub.m_requests.Get(url, true, statusWhenGone);
        Log::Info("Downloaded state is: {}", WithheldTextForLog(response.m_text));
        if (response.GetIsSuccess()) {
            gameLoadingData.m_state = ParseState(Json::Parse(response.m_text), metaData);
            if (!gameLoadingData.m_state)
                throw std::runtime_error("the download is empty");
        }
    } catch (const std::exception& error) {
        ReportUnreadable(error, requestCallback);
        co_return;
    }

    // A game that is gone has its results marked as viewed instead; the callback still hears
    // false.
    if (response.GetIsSuccess())
        LoadGame(gameLoadingData, gameMode);
    else if (response.m_status == statusWhenGone)
        co_await ViewResults(false, metaData, GameMode::UNDECIDED);
    else
        // The player has dismissed its first showing, and is told again that the game did not open.
        m_hub.DisplayLoadError(response.m_text);
    Answer(requestCallback, response.GetIsSuccess(), response.m_text);
}

std::string GameDownloads::GetGameBucketURL(std::string endUrl) const {
    // Noted before the marks are cut out, since a mark is what selects the replay bucket.
    const bool isReplay = endUrl.find(REPLAY_MARK) != endUrl.npos;
    // Cutting comes before the check for dots, because it can join two that a mark kept apart:
    // ".", the mark and "./x" become "../x", which is refused.
    for (size_t at = 0; (at = endUrl.find(REPLAY_MARK, at)) != endUrl.npos;)
        endUrl.erase(at, REPLAY_MARK.size());
    // An escape could spell the dots.
    if (endUrl.find("..") != endUrl.npos || endUrl.find('%') != endUrl.npos)
        throw std::invalid_argument("its address is not allowed");
    const std::string storage = UrlCombine(m_hub.m_requests.GetBaseUrl(), STORAGE_FOLDER);
    const std::string bucket =
        GetBucketName(isReplay ? REPLAY_BUCKET : GAME_BUCKET, RequestPipeline::GetServerEnvironment());
    return UrlCombine(UrlCombine(storage, bucket), endUrl);
}

void GameDownloads::LoadGame(GameLoadingData gameLoadingData, GameMode gameMode) {
    State* state = gameLoadingData.m_state.get();
    // Worked out before SetYourGameMode, so that it reads the mode the game arrived with.
    // UNDECIDED from the caller lets that mode decide, and a null state counts as having none.
    bool isUndecided = gameMode == GameMode::UNDECIDED && (!state || state->GetYourGameMode() == GameMode::UNDECIDED);
    Log::Info("Loading game, undecided mode is: {}", isUndecided);
    gameLoadingData.SetYourGameMode(gameMode);
    if (auto& standing = gameLoadingData.m_gameMetaData->m_state;
        standing == GameMetaDataState::EMPTY_GAME || standing == GameMetaDataState::NEW_GAME) {
        // The reference reaches the shared metadata, so its other holders see the new standing
        // too. Such a game goes to the mode choice even when the caller named a mode.
        standing = GameMetaDataState::YOUR_TURN;
        isUndecided = true;
    }
    if (isUndecided)
        m_hub.AddCallbackOnMainThread([this, gameLoadingData] { m_modeChoiceNeeded.Emit(gameLoadingData); });
    else
        m_gameReady.Emit(gameLoadingData);
}

RoutineHandle GameDownloads::AddResultView(bool playAgain, const GameMetaData& gameMetaData, GameMode gameMode) {
    return m_hub.StartRoutine(ViewResults(playAgain, gameMetaData, gameMode));
}

// The metadata is taken by value because its game key is still compared after the wait, when a
// caller's reference might no longer be valid.
Routine GameDownloads::ViewResults(bool playAgain, GameMetaData gameMetaData, GameMode gameMode) {
    const Json::Object members{{"gameMetaData", ToJsonValue(gameMetaData)}};
    const HttpResponse response = co_await m_hub.m_actions.Ask("OnResultsViewed", members, playAgain);
    if (!response.GetIsSuccess())
        co_return;

    std::optional<GameLoadingData> next;
    // A blank reply is not parsed, and the guard turns a throw into false; whether a parsed reply
    // held a game is told by next.
    const bool wasRead = !GetIsBlank(response.m_text) && Log::Guard("Reading the next game", [&] {
        next = ParseGameLoadingData(Json::Parse(response.m_text)["data"]);
    });
    if (playAgain && !wasRead) {
        m_playAgainWanted.Emit();
    } else if (playAgain && next) {
        LoadGame(std::move(*next), gameMode);
    } else if (next) {
        // Listeners get the metadata before the move below empties next. The cached game is
        // replaced in place, and only if it is the one whose results were just seen.
        m_hub.MarkFeedDirty();
        m_hub.m_gameUpdated.Emit(*next->m_gameMetaData);
        const auto cached = m_hub.m_host.GetCachedGameData();
        if (cached && cached->m_gameMetaData && cached->m_gameMetaData->GetGameKey() == gameMetaData.GetGameKey())
            *cached = std::move(*next);
    }
}

GameMetaData GameDownloads::GetTemporaryMetaData(std::optional<std::string> otherPlayerID) const {
    // The local player takes the first seat, and the empty second one is what back() fills below.
    GameMetaData metaData{.m_players = {m_hub.m_progress.m_profile.GetPlayerEntry(), std::nullopt}};
    if (otherPlayerID)
        metaData.m_players.back().emplace(std::move(*otherPlayerID), "");
    return metaData;
}

} // namespace glyph
