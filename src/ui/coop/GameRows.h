// The rows that talk to the server: a co-op game, a friend request, matchmaking and signing in.
#pragma once

#include "rules/records/GameMetaData.h"
#include "ui/feed/FeedEntry.h"

namespace glyph {

// A row that stands for a game with somebody.
class PartnerRow : public FeedEntry {
public:
    static void Describe(ComponentTable<PartnerRow>& table);

    const GameMetaData& GetMetaData() const { return m_metaData; }

protected:
    // A stand-in while the seat is empty.
    PlayerEntry GetPartner() const;
    virtual void OnDeletePressed() = 0;
    void OnDisappearComplete() override;

    GameMetaData m_metaData;
};

// Final, so that a badge counting the rows every frame can tell them by their type alone.
class FeedEntry_Multiplayer final : public PartnerRow {
public:
    static void Describe(ComponentTable<FeedEntry_Multiplayer>& table);

    // The id of that game's row.
    static std::string GetKey(const GameMetaData& metaData);
    // Markup to follow the partner's name. Empty for a time that cannot be read.
    static std::string GetExpiryText(std::string_view expiry, DateTime now);

    void UpdateMetaData(GameMetaData metaData);
    bool GetIsWaitingOnPlayer() const { return m_waitingOnPlayer; }
    std::optional<DateTime> GetLastActivity() const override;

private:
    struct Standing;

    Standing GetStanding() const;
    void OnClick() override;
    void OnDeletePressed() override;

    Handle<Node> m_pressArrowVisual;
    Handle<Node> m_deleteButton;
    bool m_hasSave = false;
    bool m_waitingOnPlayer = false;
    std::string m_title;
};

class FeedEntry_FriendInvite : public PartnerRow {
public:
    void UpdateMetaData(GameMetaData metaData);

private:
    void OnClick() override;
    void OnDeletePressed() override;
};

class FeedEntry_GetMatchmadeGame : public FeedEntry {
    void OnClick() override;
};

class FeedEntry_SignIn : public FeedEntry {
    void OnClick() override;
};

// Gives each game a row, and removes the rows of games that are gone. An expired matchmade game is gone.
void ShowGames(FeedList& feed, std::vector<GameMetaData> games);
void ShowFriendRequests(FeedList& feed, std::vector<GameMetaData> requests);
int CountGamesWaitingOnPlayer(const FeedList& feed);

} // namespace glyph
