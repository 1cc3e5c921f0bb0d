// The games list: the player's co-op games and friend requests, and the ways to begin another game.
#pragma once

#include "core/DateTime.h"
#include "online/requests/RequestPipeline.h"
#include "ui/framework/TabScreen.h"

namespace glyph {

class Animator;
class Confirmation;
class FeedList;
class Label;
class UIRefreshControl;
struct GameMetaData;
struct GamesList;

class MultiplayerScreen : public TabScreen, public INotifiable {
public:
    static void Describe(ComponentTable<MultiplayerScreen>& table);

    MultiplayerScreen() : TabScreen(ScreenType::MULTIPLAYER) {}

    void OnFocus() override;
    void SelectTab(TabType tab) override;
    int GetNotificationCount() override;

    // Asks again only once the last answer is old.
    void Refresh();
    // While signed out, or while a request is in flight, the download waits its turn.
    void ForceRefresh();
    void OnGamesListRequest(bool success, const std::string& data);
    // The server has answered, and has no list at all for this player.
    bool GetShouldOpenInviteScreen() const { return !m_downloadingData && m_hasNoList; }

    // Both ask the player first. The name is plain text.
    void OnDeleteMatchmadeFriendshipPressed(const GameMetaData& game, std::string_view name, OnWebRequest callback);
    void OnAddFriendPressed(const GameMetaData& game, std::string_view name, OnWebRequest callback);
    // Asks nothing: a declined request can be sent again.
    void OnDeclineFriendRequestPressed(const GameMetaData& game, OnWebRequest callback);

private:
    void OnCreate() override;
    void OnUpdate() override;

    void GetGamesList();
    void ShowList(GamesList list);
    // Until the server answers, the games as it last listed them.
    void ShowCachedList();
    void ShowNotices();
    void UpdateEntry(const GameMetaData& metaData);
    // Makes the fixed rows that are missing, then filters and sorts.
    void Arrange();

    Handle<FeedList> m_feed;
    Handle<UIRefreshControl> m_refreshControl;
    Handle<Label> m_refreshText;
    Handle<Label> m_displayNameText;
    Handle<Node> m_emptyNotice;
    Handle<Node> m_unreachableNotice;
    Handle<Label> m_unreachableText;
    Handle<Node> m_builtInServerNotice;
    Handle<Confirmation> m_confirmation;
    Handle<Animator> m_scrollViewAnimator;

    TabType m_currentTab = TabType::MULTIPLAYER_EVERYTHING;
    DateTime m_lastRefreshTime;
    bool m_downloadingData = false;
    bool m_downloadQueued = false;
    bool m_errored = false;
    std::string m_errorText;
    bool m_hasNoList = false;
    bool m_hasRefreshed = false;
    bool m_hasShownCache = false;
};

// Opens the games list, or the invitations for a player who has no list.
class DisplayMultiplayerButton : public UIButton {
    void OnClick() override;
};

} // namespace glyph
