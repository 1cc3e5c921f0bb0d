// A player who speaks the server's protocol with no game around them, and waits for each answer.
#pragma once

#include "autoplay/WordSeeker.h"
#include "core/Record.h"
#include "core/Secrets.h"
#include "platform/Http.h"
#include "rules/cards/State.h"
#include "rules/modes/CoopManager.h"
#include "rules/modes/GameCopies.h"
#include "rules/modes/GameStart.h"
#include "rules/records/ServerRecords.h"

#include <functional>

namespace glyph {

struct PlayedTurn {
    std::shared_ptr<State> m_state;
    int m_startActionIndex;
};

// Watches the partner's turn, or else deals a new game, and plays a turn, after whatever the player does first. The
// player plays with the upgrades that their entry owns.
inline PlayedTurn PlayCoopTurn(const PlayerEntry& you, GameLoadingData game,
                               const std::function<void(State&)>& first = {}) {
    game.m_gameMode = GameMode::COOPERATIVE_ZEN;
    const Loadout loadout(you.m_upgradeData, {});
    const auto state = game.m_state ? LoadState({you}, game) : CreateNewGame({you}, game, &loadout);
    state->DoGameActionsLoop(true);
    const int start = state->m_turnStartActionIndex = state->m_currentActionIndex;
    state->GetGameManager().GetModeManager<CoopManager>()->SetAnimatedPlayerIndex(state->GetActivePlayerIndex());
    state->UpdateUpgradeData(false, &loadout);
    state->DoGameActionsLoop();
    if (first)
        first(*state);
    WordSeeker(1).PlayTurn(*state);
    return {state, start};
}

class RemotePlayer {
public:
    // Signs a new player in.
    RemotePlayer(HttpTransport& http, std::string url) : m_http(http), m_url(std::move(url)) {
        const Json reply = Ask("Auth/SignIn", {{"provider", "playgames"}, {"secret", MakeSecret(32)}});
        m_entry = PlayerEntry(reply["user"]["uid"].AsString(), reply["user"]["displayName"].AsString());
        m_token = reply["idToken"].AsString();
    }

    // The members may take the place of the player's id and token.
    HttpResponse Post(const std::string& action, const Json::Object& members = {}) const {
        Json body = Json::Object{{"uid", m_entry.m_userID}, {"idToken", m_token}};
        for (const auto& [key, value] : members)
            body.Set(key, value);
        return m_http.Send(HttpRequest::Post(m_url + action, body)).Get();
    }
    // Throws std::runtime_error when the server refuses.
    Json Ask(const std::string& action, const Json::Object& members = {}) const {
        const HttpResponse response = Post(action, members);
        if (!response.GetIsSuccess())
            throw std::runtime_error(action + ": " + response.m_text);
        return Json::Parse(response.m_text);
    }

    std::string Invite() const {
        const std::string link = Ask("CreateInviteLink")["inviteID"].AsString();
        const size_t start = link.find('=') + 1;
        return link.substr(start, link.find('&') - start);
    }
    void Befriend(const RemotePlayer& other) const { Ask("UseInviteLink", {{"inviteID", other.Invite()}}); }

    // The members that name the game with a friend.
    Json::Object NameGameWith(const RemotePlayer& other) const {
        return {{"gameMetaData", ToJsonValue(GameMetaData{.m_players = {m_entry, other.m_entry}})}};
    }
    Json GetGameWith(const RemotePlayer& other) const { return Ask("GetGame", NameGameWith(other))["data"]; }

    // The document at a game reply's "gameUrl", as a client reads it: null when there is none.
    HttpResponse Fetch(const Json& download) const {
        std::string path = download["gameUrl"].AsString();
        const bool isReplay = path.starts_with(REPLAY_MARK);
        if (isReplay)
            path.erase(0, REPLAY_MARK.size());
        const std::string bucket = GetBucketName(isReplay ? REPLAY_BUCKET : GAME_BUCKET, Environment::PROD);
        return m_http.Send({m_url + std::string(STORAGE_FOLDER) + "/" + bucket + "/" + path}).Get();
    }
    Json GetDocument(const Json& download) const {
        if (const Json* url = download.Find("gameUrl"); !url || url->AsString().empty())
            return {};
        const HttpResponse response = Fetch(download);
        if (!response.GetIsSuccess())
            throw std::runtime_error("storage: " + response.m_text);
        return Json::Parse(response.m_text);
    }

    // The members of an "InsertGameData" for the next turn of a game as the server sent it.
    Json::Object Play(const Json& download, const std::function<void(State&)>& first = {}) const {
        const auto metaData = FromJsonValue<std::shared_ptr<GameMetaData>>(download["gameMetaData"]);
        const GameLoadingData game{.m_state = FromJsonValue<std::shared_ptr<State>>(GetDocument(download)),
                                   .m_gameMetaData = metaData};
        if (game.m_state)
            game.m_state->RefreshPlayers({m_entry}, *metaData, GameMode::UNDECIDED);
        const auto [state, start] = PlayCoopTurn(m_entry, game, first);
        metaData->Update(state->GetScore(), state->GetTurnsRemaining(), metaData->GetOtherPlayerIndex(m_entry.m_userID),
                         m_entry);
        const auto unwound = CloneState(*state);
        unwound->UnwindToActionIndex(start);
        return {{"gameMetaData", ToJsonValue(*metaData, JsonForm::COMPLETE)}, {"gameData", ToJsonValue(*unwound)}};
    }

    HttpTransport& m_http;
    std::string m_url;
    PlayerEntry m_entry;
    std::string m_token;
};

inline GameMetaData GetMetaDataOf(const Json& download) {
    return FromJsonValue<GameMetaData>(download["gameMetaData"]);
}

} // namespace glyph
