/*
 * Keeps the feed of games in step with the server and shows the rows that belong to the selected
 * tab. A download runs from ForceRefresh through GetGamesList to OnGamesListRequest, which passes
 * the answer through GamesListCache and the resulting list to ShowList, then calls Arrange to
 * filter and sort. The download flags are shared with OnUpdate, which polls them each frame to end
 * the spinner, start a queued download and show the last error. News of a single game skips the
 * download and goes straight to its row through UpdateEntry.
 */
#include "ui/coop/MultiplayerScreen.h"

#include "core/Log.h"
#include "core/Record.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "online/OnlineManager.h"
#include "online/games/OthersWithheld.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"
#include "progress/feed/OtherHighScores.h"
#include "progress/save/SaveKeys.h"
#include "ui/coop/GameRows.h"
#include "ui/framework/ScreenManager.h"
#include "ui/widgets/Confirmation.h"
#include "ui/widgets/UIRefreshControl.h"

namespace glyph {
namespace {

constexpr std::chrono::minutes REFRESH_INTERVAL{5};

// An anonymous account counts as logged in, so its games list is downloaded, yet it gets the
// sign-in row in place of matchmaking.
bool GetShouldDisplayMatchmaking() {
    const Account& account = OnlineManager::Instance().m_account;
    return account.GetIsLoggedIn() && !account.GetIsAnonymous();
}

// Filters one row for one tab. A matchmade game passes only on MULTIPLAYER_EVERYTHING, while a
// game with a friend passes on each tab but MULTIPLAYER_START_GAME.
bool GetIsOnTab(const FeedEntry& row, TabType tab) {
    const bool isStartTab = tab == TabType::MULTIPLAYER_START_GAME;
    switch (row.GetFeedData().m_feedType) {
    case FeedEntryType::MULTIPLAYER:
        // The cast is to a reference, so a row of feed type MULTIPLAYER that is not a PartnerRow
        // would throw std::bad_cast here, except on the first tab, where the cast is not reached.
        return tab == TabType::MULTIPLAYER_EVERYTHING ||
               (!isStartTab && !dynamic_cast<const PartnerRow&>(row).GetMetaData().GetIsMatchmade());
    case FeedEntryType::MATCHMAKING:
        return GetShouldDisplayMatchmaking();
    case FeedEntryType::SIGN_IN:
        return !isStartTab && !GetShouldDisplayMatchmaking();
    case FeedEntryType::LINK:
        return isStartTab;
    case FeedEntryType::SCREEN:
        return !isStartTab || row.GetFeedData().m_screenToDisplay == ScreenType::INVITE_FRIENDS;
    default:
        return !isStartTab;
    }
}

void SendDesignEvent(std::string_view name) {
    PlayerProgress::Instance().m_analytics.SendDesignEvent(name);
}

} // namespace

REGISTER_COMPONENT(MultiplayerScreen);
REGISTER_COMPONENT(DisplayMultiplayerButton);

void MultiplayerScreen::Describe(ComponentTable<MultiplayerScreen>& table) {
    using Self = MultiplayerScreen;
    table.Inherit<TabScreen>()
        .Ref("feed", &Self::m_feed)
        .Ref("refreshControl", &Self::m_refreshControl)
        .Ref("status", &Self::m_refreshText)
        .Ref("displayName", &Self::m_displayNameText)
        .Ref("empty", &Self::m_emptyNotice)
        .Ref("unreachable", &Self::m_unreachableNotice)
        .Ref("unreachableText", &Self::m_unreachableText)
        .Ref("builtInServer", &Self::m_builtInServerNotice)
        .Ref("confirmation", &Self::m_confirmation)
        .Ref("scrollView", &Self::m_scrollViewAnimator)
        .Operation("ForceRefresh", &Self::ForceRefresh);
}

void MultiplayerScreen::OnCreate() {
    if (!OnlineManager::GetExists())
        return;
    OnlineManager& hub = OnlineManager::Instance();
    // The list signal carries no data and so costs a download. The game signal brings the new
    // metadata with it, and one row is redrawn without asking the server.
    Listen(hub.m_gamesListChanged, [this] { ForceRefresh(); });
    Listen(hub.m_gameUpdated, [this](const GameMetaData& metaData) { UpdateEntry(metaData); });
}

void MultiplayerScreen::OnFocus() {
    TabScreen::OnFocus();
    const OnlineManager& hub = OnlineManager::Instance();
    m_builtInServerNotice->SetActive(hub.GetIsServerBuiltIn());
    // The cached rows have to be in the feed before SelectTab, because its Arrange filters and
    // sorts them and looks for them when it sets the notices.
    ShowCachedList();
    m_refreshControl->SetHasError(m_errored);
    SelectTab(m_currentTab);
    if (!hub.m_account.GetIsLoggedIn())
        return;

    // After a failure too the list waits out the interval, with the error in view: a pull asks at once.
    if (hub.m_progress.m_clock.GetUtcNow() - m_lastRefreshTime >= REFRESH_INTERVAL)
        m_refreshControl->Refresh();
    else if (m_downloadingData)
        m_refreshControl->RefreshVisual();
    // A turn may have been saved, or may have run out, since the rows were drawn.
    for (auto* row : m_feed->GetRows<FeedEntry_Multiplayer>())
        row->UpdateMetaData(row->GetMetaData());
    // Redrawing the rows can change what they sort by, and Arrange has already sorted the feed
    // above, so it is sorted once more.
    m_feed->SortFeed();
}

void MultiplayerScreen::SelectTab(TabType tab) {
    TabScreen::SelectTab(tab);
    // The exchange stores the new tab and yields the old one, so the animation plays only on a
    // real change. Choosing the same tab again, as OnFocus does, still rearranges the rows.
    if (std::exchange(m_currentTab, tab) != tab)
        m_scrollViewAnimator->Restart("MultiplayerScrollView_AnimIn");
    Arrange();
}

int MultiplayerScreen::GetNotificationCount() {
    return CountGamesWaitingOnPlayer(*m_feed);
}

void MultiplayerScreen::Arrange() {
    const OnlineManager& hub = OnlineManager::Instance();
    const FeedObjects& objects = FeedObjects::Get();
    // The sign-in row is made for signed-in players too. GetIsOnTab decides whether it is seen, so
    // it can appear later without being spawned again.
    m_feed->GetOrSpawn(objects.GetEntry("signIn"));
    if (hub.m_account.GetIsLoggedIn()) {
        for (const std::string_view name : {"findFriends", "matchmaking", "discordEntry"})
            m_feed->GetOrSpawn(objects.GetEntry(name));
    }
    for (FeedEntry* row : m_feed->GetRows())
        row->GetNode().SetActive(GetIsOnTab(*row, m_currentTab));
    m_feed->SortFeed();

    ShowNotices();
    m_displayNameText->SetText(EscapeMarkup(hub.m_progress.m_profile.GetDisplayName()));
}

// Every sign-in goes through the game server, so a player whom none has signed in, and who waits for none, is out of
// its reach. "No games yet" is only for a list that the server has given.
void MultiplayerScreen::ShowNotices() {
    const Account& account = OnlineManager::Instance().m_account;
    const bool isUnreachable = !account.GetIsLoggedIn() && !account.GetIsBusy();
    // Friend requests are PartnerRows as well, so a single request is enough to keep the empty
    // notice away.
    const bool hasGames = !m_feed->GetRows<PartnerRow>().empty();
    m_unreachableNotice->SetActive(isUnreachable);
    m_unreachableText->SetText(hasGames ? "These are your games as they last stood."
                                        : "Your games will show here once it answers.");
    m_emptyNotice->SetActive(m_hasRefreshed && !m_errored && !isUnreachable && !hasGames);
}

void MultiplayerScreen::OnUpdate() {
    if (!m_downloadingData) {
        // The control can be spinning with no request behind it, for example when ForceRefresh
        // only set the queue flag because the player is signed out. Without this the spinner would
        // have nothing to end it.
        if (m_refreshControl->GetIsRefreshing())
            m_refreshControl->EndRefreshing(m_errored);
        // The queue is polled. While the player is signed out, a call that gets past the interval
        // merely sets the flag again. After sign-in the same call reaches GetGamesList, which
        // clears it.
        if (m_downloadQueued)
            Refresh();
    }
    m_refreshControl->ShowStatus(*m_refreshText,
                                 m_errored ? std::optional<std::string_view>(m_errorText) : std::nullopt);
    ShowNotices();
}

void MultiplayerScreen::Refresh() {
    // The comparison is strict: after an answer at 12:00:00, a call at 12:05:00 does nothing and
    // one at 12:05:01 asks. OnFocus uses >= and would already ask at 12:05:00.
    if (PlayerProgress::Instance().m_clock.GetUtcNow() - m_lastRefreshTime > REFRESH_INTERVAL)
        ForceRefresh();
}

// A request already on its way is answer enough: the ask is dropped, not queued behind it.
void MultiplayerScreen::ForceRefresh() {
    if (OnlineManager::Instance().m_account.GetIsLoggedIn())
        GetGamesList();
    else
        m_downloadQueued = true;
}

void MultiplayerScreen::GetGamesList() {
    OnlineManager& hub = OnlineManager::Instance();
    // One request at a time, and none before the tutorial is complete. A queued download stays
    // queued when the tutorial is what stops it.
    if (m_downloadingData || !hub.m_progress.m_feed.GetHasCompletedTutorial())
        return;
    m_downloadingData = true;
    // The old error goes as soon as a new request starts, so the status does not show it while the
    // answer is awaited.
    m_errored = m_downloadQueued = false;
    // The answer may come after the screen is gone, so the callback holds a Handle and tests it
    // before use.
    hub.m_actions.GetGamesList(
        [self = Handle(this)](bool success, const std::string& data) {
            if (self)
                self->OnGamesListRequest(success, data);
        },
        GamesListCache(hub.m_progress.m_prefs).GetFeedHash());
}

void MultiplayerScreen::OnGamesListRequest(bool success, const std::string& data) {
    // The list names the player's partners, and the log goes out with requests for help.
    Log::Info("OnGamesListRequest, success: {}, data: {}", success, success ? WithheldTextForLog(data) : data);
    PlayerProgress& progress = PlayerProgress::Instance();
    m_downloadingData = m_downloadQueued = false;
    m_errored = !success;
    // Failures are stamped as well. After one at 12:00, Refresh stays quiet until 12:05 has
    // passed, whereas ForceRefresh never looks at the stamp.
    m_lastRefreshTime = progress.m_clock.GetUtcNow();
    m_refreshControl->EndRefreshing(m_errored);

    if (!success) {
        m_errorText = data;
    } else if (const auto answer = DeserializeObject<Json>(data); answer && answer->GetIsObject()) {
        auto list = GamesListCache(progress.m_prefs).TakeAnswer(*answer);
        // An answer without a list is remembered for GetShouldOpenInviteScreen. The rows already
        // in the feed are left as they are.
        m_hasNoList = !list;
        // Marking the cache as shown keeps a later OnFocus from laying the older cached list over
        // what the server has just said.
        m_hasRefreshed = m_hasShownCache = true;
        if (list)
            ShowList(std::move(*list));
    }
    // Runs on failure too, since the notices depend on m_errored, and after ShowList, so that new
    // rows are filtered and sorted.
    Arrange();
}

void MultiplayerScreen::ShowList(GamesList list) {
    PlayerProgress& progress = PlayerProgress::Instance();
    ShowGames(*m_feed, std::move(list.m_games));
    ShowFriendRequests(*m_feed, std::move(list.m_friendRequests));
    // The partners are read from the rows because the list's own vectors have been moved from by
    // now. A game for which GetOtherPlayer gives null adds no scores.
    for (const auto* row : m_feed->GetRows<FeedEntry_Multiplayer>()) {
        if (const PlayerEntry* partner = row->GetMetaData().GetOtherPlayer(progress.m_profile.GetUserID()))
            MergeHighScores(progress.m_save, *partner);
    }
}

void MultiplayerScreen::ShowCachedList() {
    // The flag is set on the first call even if the cache turns out to be empty, so the cache is
    // tried once at most.
    if (std::exchange(m_hasShownCache, true))
        return;
    if (auto list = GamesListCache(PlayerProgress::Instance().m_prefs).GetCachedList())
        ShowList(std::move(*list));
}

void MultiplayerScreen::UpdateEntry(const GameMetaData& metaData) {
    FeedEntry* row = m_feed->GetFeedEntryByID(FeedEntry_Multiplayer::GetKey(metaData));
    // Casting a null pointer gives null, so news of a game that has no row is ignored. It gets no
    // row until a list brings it.
    if (auto* game = dynamic_cast<FeedEntry_Multiplayer*>(row)) {
        game->UpdateMetaData(metaData);
        m_feed->SortFeed();
    }
}

void MultiplayerScreen::OnDeleteMatchmadeFriendshipPressed(const GameMetaData& game, std::string_view name,
                                                           OnWebRequest callback) {
    // The game is captured by value, as the player may confirm long after this call has returned.
    // The name is a view and is used only to build the question, so it is not captured.
    const auto confirm = [game, callback] {
        SendDesignEvent(
            fmt::format("MultiplayerScreen.DeleteGame:isMatchmade:{}", game.GetIsMatchmade() ? "True" : "False"));
        OnlineManager::Instance().m_friends.DeleteFriendship(game, callback);
    };
    // Escaping keeps a name that contains markup characters from being read as tags inside the
    // highlight.
    const std::string who = fmt::format("<style=HL>{}</style>", EscapeMarkup(name));
    if (game.GetIsMatchmade())
        m_confirmation->Ask({"Delete match?", "Are you sure you want to delete your match with " + who + "?", "Delete"},
                            confirm);
    else
        m_confirmation->Ask(
            {"Part ways?", "Are you sure you want to remove " + who + " from your friends list?", "Remove Friend"},
            confirm);
}

void MultiplayerScreen::OnAddFriendPressed(const GameMetaData& game, std::string_view name, OnWebRequest callback) {
    const std::string question =
        fmt::format("Are you sure you want to add <style=HL>{}</style> to your friends list?", EscapeMarkup(name));
    // Nothing is sent and no event is recorded until the player accepts.
    m_confirmation->Ask({"A new friend!", question, "Accept Request", false}, [game, callback] {
        SendDesignEvent("MultiplayerScreen.DeleteFriendInvite");
        OnlineManager::Instance().m_friends.SendFriendRequest(game, callback);
    });
}

void MultiplayerScreen::OnDeclineFriendRequestPressed(const GameMetaData& game, OnWebRequest callback) {
    OnlineManager::Instance().m_friends.DeleteFriendInvite(game, std::move(callback));
}

void DisplayMultiplayerButton::OnClick() {
    SaveGameManager& save = PlayerProgress::Instance().m_save;
    save.SetInt(OPENED_GAMES_LIST_KEY, 1);
    save.Save();
    ScreenManager& screens = ScreenManager::Instance();
    // False while a download is in flight and before the first answer, so in doubt the button
    // opens the games list.
    const bool invites = screens.GetScreen<MultiplayerScreen>()->GetShouldOpenInviteScreen();
    screens.DisplayScreen(invites ? ScreenType::INVITE_FRIENDS : ScreenType::MULTIPLAYER);
}

} // namespace glyph
