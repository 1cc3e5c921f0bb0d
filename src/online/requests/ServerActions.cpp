/*
 * Builds the body of each action and hands it to the request pipeline. Most methods only gather
 * members and call Send, which answers through a callback; Ask is its counterpart for coroutines,
 * and MakeBody puts the credentials under both. UploadReplay and InsertAnalytics bypass the two,
 * because they post to the analytics address. The login methods alone share state: LoginToServer
 * records when it last succeeded and with what data, and GetGameInfo reads that to avoid repeating
 * itself.
 */
#include "online/requests/ServerActions.h"

#include "core/Record.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"
#include "online/account/Providers.h"
#include "online/games/OthersWithheld.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"

namespace glyph {
namespace {

// How long GetGameInfo lets a successful login stand while the player's data is unchanged.
constexpr std::chrono::minutes LOGIN_INTERVAL{5};

const std::pair<std::string, Json> GAME_API("gameAPI", GAME_API_VERSION);

// Shared by the callback and the coroutine form of the submission, so that both reach the same
// action.
constexpr std::string_view SUBMIT_DAILY = "InsertDailyChallenge";

// Both forms of the submission build their members here, which keeps their bodies alike.
Json::Object GetDailySubmission(const DailyChallengeInfo& info, const LeaderboardEntry& entry, Json game) {
    return {{"dailyChallengeInfo", ToJsonValue(info, JsonForm::PLAIN)},
            {"dailyLeaderboardEntry", ToJsonValue(entry, JsonForm::PLAIN)},
            GAME_API,
            {"gameData", std::move(game)}};
}

} // namespace

Json ServerActions::MakeBody(const Json::Object& members) const {
    // Members go in after the credentials and must not reuse their keys: one that did would
    // replace a credential here, and be replaced itself whenever the pipeline renews them.
    Json body = m_hub.m_requests.GetCredentials();
    for (const auto& [key, value] : members)
        body.Set(key, value);
    return body;
}

void ServerActions::Send(std::string_view action, const Json::Object& members, bool displayLoadScreen,
                         OnWebRequest callback) {
    // The body takes the token of this moment. If there is none, or it is refused, the pipeline
    // puts in a newer one before sending again.
    m_hub.m_requests.SendPostRequest(UrlCombine(m_hub.m_requests.GetBaseUrl(), action), MakeBody(members),
                                     displayLoadScreen, std::move(callback));
}

Task<HttpResponse> ServerActions::Ask(std::string_view action, const Json::Object& members, bool displayLoadScreen) {
    return m_hub.m_requests.Post(UrlCombine(m_hub.m_requests.GetBaseUrl(), action), MakeBody(members),
                                 displayLoadScreen);
}

Json ServerActions::GetLoginData() const {
    const PlayerEntry& you = m_hub.m_progress.m_profile.GetPlayerEntry();
    // A fresh entry with just these three fields, so a change elsewhere in the player's entry does
    // not make GetGameInfo log in again.
    return ToJsonValue(PlayerEntry(you.m_userID, you.m_displayName, you.m_privacyConsent));
}

void ServerActions::LoginToServer(bool displayLoadScreen, OnWebRequest callback) {
    // Only GetGameInfo heeds this flag; a direct call here sends a login even while another is on
    // its way.
    m_requestingGameInfo = true;
    const Json data = GetLoginData();
    // The lambda keeps a copy of the data, so what is recorded is what was sent, even if the
    // player's name changed in the meantime.
    Send("Login", {{"PlayerData", data}}, displayLoadScreen, [=, this](bool success, const std::string& text) {
        // Cleared on failure too, or GetGameInfo would never try again. As a failure records
        // neither time nor data, the next call is judged by the last login that worked.
        m_requestingGameInfo = false;
        if (success) {
            m_lastRetrievedGameInfoTime = m_hub.m_progress.m_clock.GetUtcNow();
            m_lastLoginData = data;
            // The server is there again.
            m_hub.m_turns.SendUnsentDaily();
        }
        if (callback)
            callback(success, text);
    });
}

void ServerActions::GetGameInfo() {
    // The login data comes from the player's profile, so nothing is sent before the save has
    // loaded.
    if (!m_hub.m_progress.m_save.GetHasFinishedLoadingSave() || m_requestingGameInfo)
        return;
    const TimeSpan age = m_hub.m_progress.m_clock.GetUtcNow() - m_lastRetrievedGameInfoTime;
    // Three minutes after a login with the same data nothing is sent; after three minutes with a
    // new display name, or after exactly five with the old one, a login goes out. Before the first
    // success the recorded data is empty and differs from any real entry, so that case logs in
    // too.
    if (age >= LOGIN_INTERVAL || GetLoginData() != m_lastLoginData)
        LoginToServer(false, {});
}

void ServerActions::GetMatchmadeGame(OnWebRequest callback) {
    Send("GetMatchmadeGame", {{"PlayerData", ToJsonValue(m_hub.m_progress.m_profile.GetPlayerEntry())}}, true,
         std::move(callback));
}

void ServerActions::GetGamesList(OnWebRequest callback, std::string_view feedHash) {
    Json::Object members{{"feedHash", feedHash}};
    // Without cached hashes the member is left out altogether, not sent empty.
    if (auto hashes = GamesListCache(m_hub.m_progress.m_prefs).GetGameHashes())
        members.emplace_back("gameHashes", std::move(*hashes));
    Send("GetGamesList", members, false, std::move(callback));
}

void ServerActions::SendGameData(const GameMetaData& gameMetaData, Json gameStateData, OnWebRequest callback,
                                 bool displayLoadScreen) {
    // Brings the host's cached game up to date before the request goes, whatever comes of it.
    // Addresses are compared, not contents: if the cache already holds this very object there is
    // nothing to do, and otherwise it gets a copy, since the reference belongs to the caller.
    if (const auto cached = m_hub.m_host.GetCachedGameData(); cached && cached->m_gameMetaData.get() != &gameMetaData)
        cached->m_gameMetaData = std::make_shared<GameMetaData>(gameMetaData);
    Send("InsertGameData",
         {{"gameMetaData", ToJsonValue(gameMetaData, JsonForm::COMPLETE)}, {"gameData", std::move(gameStateData)}},
         displayLoadScreen, std::move(callback));
}

void ServerActions::GetDailyChallengeInfo(std::string_view lastChallengeID, int currentHighScore, GameMode gameMode,
                                          OnWebRequest callback) {
    Send("GetDailyChallengeInfo",
         {GAME_API,
          {"lastChallengeScore", currentHighScore},
          {"lastChallengeID", lastChallengeID},
          {"gameMode", ToJsonValue(gameMode)}},
         false, std::move(callback));
}

void ServerActions::SubmitDailyLeaderboard(const DailyChallengeInfo& dailyChallengeInfo,
                                           const LeaderboardEntry& leaderboardEntry, Json gameStateData,
                                           OnWebRequest callback, bool displayLoadScreen) {
    Send(SUBMIT_DAILY, GetDailySubmission(dailyChallengeInfo, leaderboardEntry, std::move(gameStateData)),
         displayLoadScreen, std::move(callback));
}

Task<HttpResponse> ServerActions::AskToSubmitDailyLeaderboard(const DailyChallengeInfo& dailyChallengeInfo,
                                                              const LeaderboardEntry& leaderboardEntry,
                                                              Json gameStateData) {
    return Ask(SUBMIT_DAILY, GetDailySubmission(dailyChallengeInfo, leaderboardEntry, std::move(gameStateData)), false);
}

void ServerActions::GetDailyChallenge(std::string_view challengeID, GameMode gameMode, OnWebRequest callback) {
    Send("GetDailyChallenge", {GAME_API, {"dailyChallengeID", challengeID}, {"gameMode", ToJsonValue(gameMode)}}, true,
         std::move(callback));
}

void ServerActions::GetDailyLeaderboard(std::string_view challengeID, OnWebRequest callback) {
    Send("GetDailyLeaderboard", {GAME_API, {"dailyChallengeID", challengeID}}, false, std::move(callback));
}

void ServerActions::WatchDailyChallenge(const LeaderboardEntry& leaderboardEntry, GameMode gameMode,
                                        std::string_view challengeID, OnWebRequest callback) {
    Send("WatchDailyChallenge",
         {GAME_API,
          {"replayID", leaderboardEntry.m_replayID},
          {"dailyChallengeID", challengeID},
          {"gameMode", ToJsonValue(gameMode)}},
         true, std::move(callback));
}

void ServerActions::SendWordSuggestion(std::string_view word, WordSuggestionCategory suggestionCategory,
                                       OnWebRequest callback) {
    // Sent in upper case, so "cat" and "Cat" both arrive as "CAT". LookupWord sends its word as
    // given.
    Send("SuggestWord", {{"word", ToUpper(word)}, {"suggestionCategory", ToString(suggestionCategory)}}, true,
         std::move(callback));
}

void ServerActions::LookupWord(std::string_view word, OnWebRequest callback) {
    if (!GetIsBlank(word))
        Send("LookupDefinition", {{"word", word}}, false, std::move(callback));
    else if (callback)
        callback(false, "Not a word");
}

void ServerActions::GenerateDisplayName() {
    Send("GenerateName", {}, false, [this](bool success, const std::string& text) {
        // Looked up when the reply comes, not when the request is made, as the player's way of
        // signing in may have changed by then. Without an anonymous provider the name is dropped.
        const auto anonymous = m_hub.m_account.GetProvider<ProviderAnonymous>();
        if (!success || !anonymous)
            return;
        TryReadJson(text, [&](const Json& reply) {
            const std::string& name = reply["name"].AsString();
            // The override takes even a blank name, while the account is only given one that has
            // something in it.
            anonymous->SetOverrideDisplayName(name);
            if (!GetIsBlank(name))
                m_hub.StartRoutine(m_hub.m_account.SetDisplayName(name));
        });
    });
}

void ServerActions::UploadReplay(const State& state, const GameMetaData* metaData) {
    // The viewer's consent covers only what is theirs: a partner's turns go with the partner's consent too, and
    // without their name.
    if (!m_hub.m_progress.m_analytics.GetAnalyticsConsented() || !GetHaveOthersConsented(state, metaData))
        return;
    // Withholding changes the state it is given, so it works on a clone and leaves the caller's
    // game untouched.
    const auto replay = CloneState(state);
    WithholdOthers(*replay);
    // No overlay and no callback: a failed upload shows up only in the pipeline's debug log.
    m_hub.m_requests.SendPostRequest(UrlCombine(m_hub.m_requests.GetAnalyticsBaseUrl(), "UploadReplay"),
                                     MakeBody({{"gameData", ToJson(*replay)}}), false, {});
}

void ServerActions::InsertAnalytics(Json events, std::function<void(const UploadAnswer&)> onAnswer) {
    m_hub.StartRoutine(AnalyticsRoutine(MakeBody({{"data", std::move(events)}}), std::move(onAnswer)));
}

// Awaits Post itself because the answer needs the HTTP status, which an OnWebRequest does not
// carry. The parameters are taken by value since they must outlive the call that started the
// routine.
Routine ServerActions::AnalyticsRoutine(Json body, std::function<void(const UploadAnswer&)> onAnswer) {
    const std::string url = UrlCombine(m_hub.m_requests.GetAnalyticsBaseUrl(), "InsertAnalytics");
    const HttpResponse response = co_await m_hub.m_requests.Post(url, std::move(body), false);
    // Called without a check, so unlike the other callbacks here this one must not be empty.
    onAnswer({response.GetIsSuccess(), response.m_status, response.m_text});
}

} // namespace glyph
