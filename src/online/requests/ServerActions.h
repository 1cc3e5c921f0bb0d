// The game server's actions whose replies are for the caller to read. Those about friends, downloading a game and push
// are with the parts of the hub that read them. Each says whether it shows the overlay.
#pragma once

#include "core/DateTime.h"
#include "online/requests/RequestPipeline.h"
#include "progress/analytics/EventUploader.h"
#include "rules/records/LeaderboardData.h"
#include "rules/records/ServerRecords.h"

namespace glyph {

class State;
struct GameMetaData;

class ServerActions {
public:
    explicit ServerActions(OnlineManager& hub) : m_hub(hub) {}

    void LoginToServer(bool displayLoadScreen, OnWebRequest callback);
    // For when the main menu gains focus: logs in quietly, unless the server has lately been told the same.
    void GetGameInfo();

    // Overlay. "data" holds a "gameMetaData" when a partner was waiting: see GameDownloads::OnGameDataDownloaded.
    void GetMatchmadeGame(OnWebRequest callback);
    // "feedHash", "gameIds" (each with "gameID", "hash" and "gameMetaData") and "friendRequests".
    void GetGamesList(OnWebRequest callback, std::string_view feedHash);
    // An abandoned game is sent with a null document.
    void SendGameData(const GameMetaData& gameMetaData, Json gameStateData, OnWebRequest callback,
                      bool displayLoadScreen);

    // "data" is a LeaderboardData, in both.
    void GetDailyChallengeInfo(std::string_view lastChallengeID, int currentHighScore, GameMode gameMode,
                               OnWebRequest callback);
    void SubmitDailyLeaderboard(const DailyChallengeInfo& dailyChallengeInfo, const LeaderboardEntry& leaderboardEntry,
                                Json gameStateData, OnWebRequest callback, bool displayLoadScreen);
    // The same without the overlay, for a routine that must know whether the server answered at all.
    Task<HttpResponse> AskToSubmitDailyLeaderboard(const DailyChallengeInfo& dailyChallengeInfo,
                                                   const LeaderboardEntry& leaderboardEntry, Json gameStateData);
    // Overlay. The reply is a DailyChallengeInfo.
    void GetDailyChallenge(std::string_view challengeID, GameMode gameMode, OnWebRequest callback);
    // The reply is a LeaderboardData.
    void GetDailyLeaderboard(std::string_view challengeID, OnWebRequest callback);
    // Overlay. "dailyChallengeInfo" and "replay".
    void WatchDailyChallenge(const LeaderboardEntry& leaderboardEntry, GameMode gameMode, std::string_view challengeID,
                             OnWebRequest callback);

    // Overlay.
    void SendWordSuggestion(std::string_view word, WordSuggestionCategory suggestionCategory, OnWebRequest callback);
    // An array of senses, or a failure whose text holds "404". A blank word fails at once.
    void LookupWord(std::string_view word, OnWebRequest callback);

    void GenerateDisplayName();
    // Only with the player's consent and that of every other player in it, whose names it leaves out.
    void UploadReplay(const State& state, const GameMetaData* metaData);
    void InsertAnalytics(Json events, std::function<void(const UploadAnswer&)> onAnswer);

    // Posts the credentials and these members to an action of the game server.
    void Send(std::string_view action, const Json::Object& members, bool displayLoadScreen, OnWebRequest callback);
    // The same, for a routine to await.
    Task<HttpResponse> Ask(std::string_view action, const Json::Object& members, bool displayLoadScreen);

private:
    Json MakeBody(const Json::Object& members) const;
    Json GetLoginData() const;
    Routine AnalyticsRoutine(Json body, std::function<void(const UploadAnswer&)> onAnswer);

    OnlineManager& m_hub;
    bool m_requestingGameInfo = false;
    DateTime m_lastRetrievedGameInfoTime;
    Json m_lastLoginData;
};

} // namespace glyph
