/*
 * Fills the feed from four sources: the first steps, the shop, single-player modes and online
 * games. The first three work at once from the config and the saved state, and reuse rows by name,
 * so refreshing again makes no duplicates. Online games are downloaded: a request is queued, sent
 * when possible, and its answer shown and sorted on arrival.
 */
#include "ui/feed/FeedSubscribers.h"

#include "core/Log.h"
#include "core/Record.h"
#include "engine/scene/ComponentTable.h"
#include "online/OnlineManager.h"
#include "online/games/OthersWithheld.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"
#include "ui/coop/GameRows.h"
#include "ui/feed/FeedRows.h"
#include "ui/menu/GameButtons.h"

namespace glyph {
namespace {

// Only the key's presence counts: SingleplayerFeed shows nothing until it is there.
constexpr std::string_view PROGRESSION_COMPLETED = "ProgressionCompleted";

FeedState& GetFeedState() {
    return PlayerProgress::Instance().m_feed;
}

} // namespace

REGISTER_COMPONENT(ProgressionFeed);
REGISTER_COMPONENT(ShopFeed);
REGISTER_COMPONENT(SingleplayerFeed);
REGISTER_COMPONENT(MultiplayerGamesFeed);

// Walks the steps in order and stops at the first that is not completed. With three steps and only
// the first done, two have rows and the third has none yet.
void ProgressionFeed::Refresh(FeedList& feed) {
    FeedState& state = GetFeedState();
    const auto& steps = FeedObjects::Get().m_progression;
    for (size_t index = 0; index < steps.size(); ++index) {
        const FeedData& step = steps[index];
        FeedEntry* row = feed.GetFeedEntryByID(step.m_name);
        if (!row) {
            // Later steps of the same priority stand above the earlier ones.
            row = &feed.SpawnFeedEntry(step, step.m_name);
            // The added fraction stays below 1, so it cannot lift a step past one of the next
            // whole priority. Four steps of priority 1 get 1, 1.25, 1.5 and 1.75, less the offset
            // if completed.
            row->SetPriority(step.m_initialPriority + static_cast<float>(index) / static_cast<float>(steps.size()));
        }
        if (!state.GetHasArrayValue(COMPLETED_ENTRY, step.m_name))
            return row->QueueFlash();
    }
    // Reached only when no step is left open; the check keeps later refreshes from saving again.
    if (!state.ContainsKey(PROGRESSION_COMPLETED)) {
        state.SetValue(PROGRESSION_COMPLETED, true);
        state.Save();
    }
}

void ShopFeed::Refresh(FeedList& feed) {
    if (GetFeedState().GetHasCompletedTutorial())
        feed.GetOrSpawn(FeedObjects::Get().GetEntry("shop"));
}

// The entries must be of type SCENE, since the cast to a reference throws std::bad_cast for
// another kind of row. The loaded game lives only until UpdateData returns.
void SingleplayerFeed::Refresh(FeedList& feed) {
    if (!GetFeedState().ContainsKey(PROGRESSION_COMPLETED))
        return;
    // A locked mode's row is shown too, and leads to where the mode can be bought.
    for (const FeedData& data : FeedObjects::Get().m_singleplayer)
        dynamic_cast<FeedEntry_OpenScene&>(feed.GetOrSpawn(data)).UpdateData(LoadSavedGame(data.m_gameMode).get());
}

void MultiplayerGamesFeed::OnCreate() {
    if (OnlineManager::GetExists()) {
        Listen(OnlineManager::Instance().m_gamesListChanged, [this] {
            if (m_feed)
                Refresh(*m_feed);
        });
    }
}

// The list is remembered before anything is requested, because the answer is shown in it. Queuing
// first means that a request which cannot start now is tried again by OnUpdate.
void MultiplayerGamesFeed::Refresh(FeedList& feed) {
    if (!GetFeedState().GetHasCompletedTutorial())
        return;
    m_feed = feed;
    feed.GetOrSpawn(FeedObjects::Get().GetEntry("findFriends"));
    m_downloadQueued = true;
    GetGamesList();
}

void MultiplayerGamesFeed::OnUpdate() {
    if (m_downloadQueued)
        GetGamesList();
}

void MultiplayerGamesFeed::GetGamesList() {
    OnlineManager& hub = OnlineManager::Instance();
    // Leaves the queue flag set, so a change during a download leads to another one afterwards,
    // and a signed-out player's request waits for the login.
    if (m_downloadingData || !hub.m_account.GetIsLoggedIn())
        return;
    // Both flags are set before the call, so that an answer arriving at once would not have its
    // reset overwritten.
    m_downloadingData = true;
    m_downloadQueued = false;
    hub.m_actions.GetGamesList(
        [self = Handle(this)](bool success, const std::string& data) {
            if (self)
                self->OnGamesListRequest(success, data);
        },
        GamesListCache(hub.m_progress.m_prefs).GetFeedHash());
}

void MultiplayerGamesFeed::OnGamesListRequest(bool success, const std::string& data) {
    Log::Info("MultiplayerGamesFeed.OnGamesListRequest, success: {}, length: {}", success, data.size());
    // Cleared before the early returns below. Otherwise a failed answer would keep the feed
    // refreshing and block further downloads.
    m_downloadingData = false;
    // On failure the rows already shown stay as they are.
    if (!success)
        return;
    std::optional<Json> answer;
    try {
        answer = Json::Parse(data);
    } catch (const std::exception& error) {
        Log::Error("MultiplayerGamesFeed JSON Parse error: {}", error.what());
        return;
    }
    if (!answer->GetIsObject())
        return;
    // The games list screen keeps the answer's hashes; the feed only shows the games.
    if (auto list = GamesListCache::ReadAnswer(*answer)) {
        // A friend's game is named after the friend, and one without them cannot be shown.
        std::erase_if(list->m_games,
                      [you = PlayerProgress::Instance().m_profile.GetUserID()](const GameMetaData& game) {
                          // A matchmade game may still lack an opponent and is kept; any other
                          // game with nobody but the player is logged and removed.
                          if (game.GetIsMatchmade() || game.GetOtherPlayer(you))
                              return false;
                          Log::Error("Unable to parse UserEntry from data: {}, data: {}",
                                     "the game has no other player", WithheldForLog(ToJsonValue(game)).Write());
                          return true;
                      });
        ShowGames(*m_feed, std::move(list->m_games));
        // The screen sorted its list when the refresh began, before these rows existed.
        m_feed->SortFeed();
    }
}

int MultiplayerGamesFeed::GetNotificationCount() {
    return m_feed ? CountGamesWaitingOnPlayer(*m_feed) : 0;
}

} // namespace glyph
