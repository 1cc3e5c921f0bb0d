/*
 * Turns sign-in, scores, saved games, remote settings and push messages into named requests to one
 * server, sent through the ServerAuthentication that each class here holds by reference. What a
 * request asks for comes back under the reply's "data". Failures leave by different ways: a status
 * or false from the game services, a SavedGameError from the saves, a log line from the
 * leaderboard and the poll, and the exception itself from the remote config.
 */
#include "platform/desktop/ServerServices.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/Secrets.h"
#include "core/Service.h"

namespace glyph {
namespace {

constexpr std::string_view REMOTE_CONFIG_FILE = "RemoteConfig.json";

// Keeps the server's order of rows. The fields go in by position, so they must stay in the order
// of LeaderboardScore's members.
std::vector<LeaderboardScore> ReadScores(const Json& rows) {
    std::vector<LeaderboardScore> scores;
    for (const Json& row : rows.AsArray())
        scores.push_back(
            {row["rank"].AsInt(), row["displayName"].AsString(), row["score"].AsLong(), row["isYou"].AsBool()});
    return scores;
}

} // namespace

// Lets ServerSavedGames::Call turn a reply into a SavedGame or a list of them. It only reads:
// Commit spells out its own fields, as a commit sends more than a SavedGame holds.
template <>
struct JsonCodec<SavedGame> {
    static void Read(const Json& json, SavedGame& save, JsonForm) {
        // A modification time that cannot be parsed becomes DateTime(), so one odd date does not
        // fail the whole list. The played time is a bare count of TimeSpan's ticks, the same that
        // Commit sends.
        save = {json["name"].AsString(), json["description"].AsString(), TimeSpan(json["playedTime"].AsLong()),
                FromJSTime(json["modified"].AsString()).value_or(DateTime()), json["version"].AsLong()};
    }
};

// Signed in means here that the server has answered a Ping. The parameter is unnamed because
// interactive and silent sign-in go the same way. The flag is set only after the await, so a call
// that throws leaves it as it was.
Task<SignInStatus> ServerGameServices::Authenticate(bool) {
    try {
        const Json body = Json::Object();
        co_await m_auth.Call("Ping", body);
        m_isAuthenticated = true;
        co_return SignInStatus::SUCCESS;
    } catch (const AuthError& error) {
        Log::Warning("The game server does not answer: {}", error.what());
        co_return SignInStatus::INTERNAL_ERROR;
    }
}

std::string ServerGameServices::GetPlayerName() const {
    const auto& user = m_auth.GetCurrentUser();
    return user ? user->m_displayName : "";
}

// Sends nothing itself: the secret is handed out once Authenticate has succeeded, and until then
// the answer is an empty string.
Task<std::string> ServerGameServices::RequestServerSideAccess() {
    co_return m_isAuthenticated ? m_accountSecret : "";
}

// The arguments are taken by value because the coroutine outlives the call that started it. An
// AuthError becomes false, and the score is not kept here for another try.
Task<bool> ServerGameServices::ReportScore(std::string leaderboardID, int64_t score, Json game) {
    const Json body = Json::Object{{"leaderboard", leaderboardID}, {"score", score}, {"gameData", std::move(game)}};
    try {
        co_await m_auth.CallAsUser("Scores/Report", body);
        co_return true;
    } catch (const AuthError&) {
        co_return false;
    }
}

Routine ServerGameServices::ShowLeaderboard(std::string leaderboardID, std::string title) {
    LeaderboardView* view = Service<LeaderboardView>::Find();
    if (!view)
        co_return;
    // The view is told before the request goes out, and gives back the function that takes the
    // scores once they are there.
    const auto show = view->ShowLeaderboard(title);
    const Json body = Json::Object{{"leaderboard", leaderboardID}};
    LeaderboardView::Scores scores;
    try {
        const Json reply = co_await m_auth.CallAsUser("Scores/List", body);
        scores = ReadScores(reply["data"]);
    } catch (const std::runtime_error& error) {
        Log::Warning("Fetching the leaderboard failed: {}", error.what());
    }
    // Reached after a failure too, with an empty list, so the view is not left waiting for an
    // answer.
    show(scores);
}

// The single way to the server for all the saved game operations, which is why they need no error
// handling for the request themselves. The action is a view that is still read after the await,
// for the log, so pass a literal or something else that outlives the task.
template <class T>
Task<T> ServerSavedGames::Call(std::string_view action, Json body) {
    try {
        const Json reply = co_await m_auth.CallAsUser(action, std::move(body));
        co_return FromJsonValue<T>(reply["data"]);
    } catch (const AuthError& error) {
        // A save that is too large, or one more than the account or its address may keep, is refused as the
        // platform refuses what it is given, which its caller says.
        const int status = error.GetHttpStatus();
        // The HTTP status is looked at before the error code, so a 409 ends as BAD_INPUT_ERROR
        // whatever code comes with it.
        if (status == HttpResponse::PAYLOAD_TOO_LARGE || status == HttpResponse::CONFLICT ||
            status == HttpResponse::INSUFFICIENT_STORAGE) {
            Log::Info("{} refused: {}", action, error.what());
            throw SavedGameError(SavedGameStatus::BAD_INPUT_ERROR);
        }
        Log::Warning("{} failed: {}", action, error.what());
        // A service that gives no answer, as when it is away, is the platform's time-out.
        switch (error.GetCode()) {
        case AuthErrorCode::NO_SIGNED_IN_USER:
            throw SavedGameError(SavedGameStatus::AUTHENTICATION_ERROR);
        case AuthErrorCode::NETWORK_REQUEST_FAILED:
            throw SavedGameError(SavedGameStatus::TIMEOUT_ERROR);
        default:
            throw SavedGameError(SavedGameStatus::INTERNAL_ERROR);
        }
    } catch (const JsonError&) {
        throw SavedGameError(SavedGameStatus::INTERNAL_ERROR);
    }
}

Task<std::vector<SavedGame>> ServerSavedGames::FetchAll() {
    return Call<std::vector<SavedGame>>("Saves/List", Json::Object());
}

// The reply lists the versions of the save. None gives a new SavedGame that has only its name; one
// is simply opened; with two, the first is opened and the second is handed over as m_unmerged, for
// the caller to merge and pass to Commit.
Task<SavedGames::Opened> ServerSavedGames::Open(std::string fileName) {
    const Json body = Json::Object{{"name", fileName}};
    const auto versions = co_await Call<std::vector<SavedGame>>("Saves/Open", body);
    Opened opened{versions.empty() ? SavedGame{fileName} : versions[0]};
    if (versions.size() > 1)
        opened.m_unmerged = versions[1];
    co_return opened;
}

Task<std::string> ServerSavedGames::Read(SavedGame save) {
    // Version 0 counts as a save with nothing stored, and is answered without a request.
    if (save.m_version == 0)
        co_return "";
    const Json body = Json::Object{{"version", save.m_version}};
    const std::string text = co_await Call<std::string>("Saves/Read", body);
    const auto bytes = DecodeBase64(text);
    // Text that does not decode is an error rather than an empty result, which would look the same
    // as a save with nothing stored.
    if (!bytes)
        throw SavedGameError(SavedGameStatus::INTERNAL_ERROR);
    co_return *bytes;
}

Task<SavedGame> ServerSavedGames::Commit(SavedGame save, std::string data, std::optional<SavedGame> merged) {
    // Names the versions that the new one takes the place of. Committing version 7 sends [7];
    // committing it merged with version 9 sends [7, 9].
    Json::Array replaces{save.m_version};
    if (merged)
        replaces.emplace_back(merged->m_version);
    // The data goes as Base64, since a JSON string cannot carry arbitrary bytes. Read undoes it.
    return Call<SavedGame>("Saves/Commit", Json::Object{{"name", save.m_fileName},
                                                        {"description", save.m_description},
                                                        {"playedTime", save.m_playedTime.count()},
                                                        {"replaces", std::move(replaces)},
                                                        {"data", EncodeBase64(data)}});
}

// Answers from the cache file while that is fresh and of the same scope, and otherwise asks the
// server and rewrites the file.
Task<RemoteConfig::Values> ServerRemoteConfig::Fetch(TimeSpan cacheExpiration) {
    const DateTime now = m_clock.GetUtcNow();
    Json cache;
    // A file that is missing, unreadable or not JSON ends as an empty Json, which has no matching
    // scope and so leads to a request.
    if (m_folder.GetDoesFileExist(REMOTE_CONFIG_FILE))
        cache = DeserializeObject<Json>(m_folder.ReadTextFile(REMOTE_CONFIG_FILE).value_or("")).value_or(Json());
    // The difference is taken without its sign, so a clock that was set back does not keep a cache
    // alive for long. With an expiration of 12 hours, a cache from 10:00 serves until just before
    // 22:00. An expiration of zero asks the server each time.
    if (cache["scope"] != Json(m_scope) ||
        std::chrono::abs(now - FromJsonValue<DateTime>(cache["time"])) >= cacheExpiration) {
        const Json body = Json::Object();
        // If this throws, Fetch throws too: the old file stays as it is, and its values are not
        // used instead.
        const Json reply = co_await m_auth.CallAsUser("Config", body);
        cache = Json::Object{{"scope", m_scope}, {"time", ToJsonValue(now)}, {"values", reply["data"]}};
        m_folder.WriteTextFile(REMOTE_CONFIG_FILE, cache.Write());
    }
    co_return FromJsonValue<Values>(cache["values"]);
}

// There is nobody to ask, so the answer is yes. Asking again while the poll runs does not start a
// second one.
Task<bool> PolledPush::RequestPermission() {
    if (!m_polling.GetIsRunning())
        m_polling = m_scheduler.Start(Poll());
    co_return true;
}

// It changes with the user, so that the server is told again whose it is.
std::string PolledPush::MakeToken() const {
    // The same installation and user give the same token, so it need not be stored, and the
    // installation's secret is not readable in it. Without a user it is empty.
    const auto& user = m_auth.GetCurrentUser();
    return user ? EncodeHex(GetSha256(m_installation + user->m_userID)) : "";
}

// Runs until it is stopped from outside. The first token is not emitted, as GetToken gives it;
// only later changes are.
Routine PolledPush::Poll() {
    for (std::string token = MakeToken();;) {
        co_await WaitRealSeconds(POLL_SECONDS);
        // The exchange returns the old token and stores the new one. The right side is a reference
        // that is read afterwards, so old is compared with new. Signing out therefore emits an
        // empty token.
        if (std::exchange(token, MakeToken()) != token)
            m_tokenReceived.Emit(token);
        const Json body = Json::Object{{"pushToken", token}};
        try {
            const Json reply = co_await m_auth.CallAsUser("Push/Poll", body);
            // Only an explicit false counts. A reply without the field does not mean that the
            // token was forgotten.
            if (reply["registered"] == Json(false))
                m_tokenForgotten.Emit(token);
            for (const Json& message : reply["data"].AsArray()) {
                m_messageReceived.Emit({message["title"].AsString(), message["body"].AsString(),
                                        FromJsonValue<decltype(PushMessage::m_data)>(message["data"])});
            }
        } catch (const std::runtime_error& error) {
            // A failure costs one round: the loop goes on and asks again after POLL_SECONDS.
            Log::Info("Asking for push messages failed: {}", error.what());
        }
    }
}

} // namespace glyph
