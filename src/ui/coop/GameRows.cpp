/*
 * Turns lists of game metadata into feed rows and carries out what a press on a row asks for.
 * ShowGames and ShowFriendRequests filter their list and pass it to ShowRows, which matches games
 * to rows by key, updates or spawns them, and removes the rows left over. A game row reduces its
 * metadata and any saved turn to a Standing, from which its texts, icon, priority and flags are
 * set. Replies from the server arrive later, when the row may be gone, so callbacks that touch a
 * row hold a Handle and test it first.
 */
#include "ui/coop/GameRows.h"

#include "core/Log.h"
#include "core/Record.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Markup.h"
#include "online/OnlineManager.h"
#include "online/games/OthersWithheld.h"
#include "progress/PlayerProgress.h"
#include "ui/coop/MultiplayerScreen.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/ModeSelectScreen.h"

#include <set>

namespace glyph {
namespace {

// For a first turn that was begun and not sent, of which the server knows nothing.
constexpr int NEW_GAME_TURNS = 3;
// Put before the partner's name in games that were not matchmade.
constexpr std::string_view FRIEND_MARK = "<sprite=3>  ";

const std::string& GetYourID() {
    return PlayerProgress::Instance().m_profile.GetUserID();
}

DateTime GetNow() {
    return PlayerProgress::Instance().m_clock.GetUtcNow();
}

void ChooseModeAndPlay(GameMetaData metaData) {
    ScreenManager::Instance().GetScreen<ModeSelectScreen>()->Initialize(
        GameLoadingData{.m_gameMetaData = std::make_shared<GameMetaData>(std::move(metaData))}, true);
}

// An invite that already existed counts as settled too, so the request's row goes away instead of
// staying for an answer that was given before.
bool GetIsSettled(InviteResultState result) {
    return result == InviteResultState::SUCCESS || result == InviteResultState::FAIL_ALREADY_INVITED;
}

// The seat is the player's for a while, so the list is asked again at once: one who looks and leaves finds the game
// there to come back to.
void JoinMatchmadeGame(OnlineManager& hub, const std::string& text) {
    hub.m_games.OnGameDataDownloaded(true, text, GameMode::UNDECIDED, {});
    hub.RefreshGamesList();
}

// A success has two forms. A reply with gameMetaData under data is a game to join; one without it
// means the player opens a new game, so the mode is chosen first, on the temporary metadata.
void OnMatchmadeGame(bool success, const std::string& text) {
    Log::Info("Matchmaking success: {}, text: {}", success, WithheldTextForLog(text));
    OnlineManager& hub = OnlineManager::Instance();
    if (!success)
        hub.DisplayLoadError("Matchmaking Failed: " + text);
    else if (DeserializeObject<Json>(text).value_or(Json())["data"].Find("gameMetaData"))
        JoinMatchmadeGame(hub, text);
    else
        ChooseModeAndPlay(hub.m_games.GetTemporaryMetaData());
}

// The row is taken by value so that the coroutine keeps its own Handle while it is suspended; the
// row itself may be removed in that time.
Routine SignInWithForce(Handle<FeedEntry_SignIn> row) {
    OnlineManager& hub = OnlineManager::Instance();
    const Future<bool> attempt = hub.m_account.SignIn(true);
    const bool signedIn = co_await attempt;
    Log::Info("FeedEntry_SignIn.OnSignInAttempt success: {}", signedIn);
    // An attempt can succeed and still leave the account anonymous, which is treated as a failure
    // here.
    if (!signedIn || hub.m_account.GetIsAnonymous()) {
        hub.DisplayLoadError("Sign-in to Google Play Games failed");
        co_return;
    }
    // The save may now be the cloud's, with other levels and coins.
    PlayerProgress::Instance().m_wallet.ReloadShopData();
    // Signed in, the row has done its work and goes.
    hub.m_actions.LoginToServer(true, [&hub, row](bool success, const std::string&) {
        // The row stays after a failed login, so it can be pressed again.
        if (!success)
            return;
        // Only the cleanup depends on the row still being there; the list is refreshed either way.
        if (row)
            row->Cleanup();
        hub.RefreshGamesList();
    });
}

// Brings the feed's rows of one type in line with the list. Games with equal keys share one row,
// which ends up showing the last of them. An empty list removes every row of the type, while rows
// of other types are not touched. The entry must name an object whose component is a Row, or the
// cast below throws.
template <class Row>
void ShowRows(FeedList& feed, std::string_view entry, std::vector<GameMetaData> games, auto getKey) {
    std::set<std::string> seen;
    for (GameMetaData& game : games) {
        // Taken before the game is moved into its row, after which it can no longer be read.
        const std::string key = getKey(game);
        FeedEntry* row = feed.GetFeedEntryByID(key);
        if (!row)
            row = &feed.SpawnFeedEntry(FeedObjects::Get().GetEntry(entry), key);
        dynamic_cast<Row&>(*row).UpdateMetaData(std::move(game));
        seen.insert(key);
    }
    for (Row* row : feed.GetRows<Row>()) {
        if (!seen.contains(row->GetID()))
            row->Cleanup();
    }
}

} // namespace

REGISTER_COMPONENT(FeedEntry_Multiplayer);
REGISTER_COMPONENT(FeedEntry_FriendInvite);
REGISTER_COMPONENT(FeedEntry_GetMatchmadeGame);
REGISTER_COMPONENT(FeedEntry_SignIn);

void PartnerRow::Describe(ComponentTable<PartnerRow>& table) {
    table.Inherit<FeedEntry>().Operation("OnDeletePressed", &PartnerRow::OnDeletePressed);
}

PlayerEntry PartnerRow::GetPartner() const {
    const PlayerEntry* partner = m_metaData.GetOtherPlayer(GetYourID());
    return partner ? *partner : PlayerEntry("", std::string(UNKNOWN_PLAYER_NAME));
}

void PartnerRow::OnDisappearComplete() {
    Cleanup();
    OnlineManager::Instance().RefreshGamesList();
}

// What a state leaves empty stays as the row last had it: a game being matched or left keeps the look it had.
struct FeedEntry_Multiplayer::Standing {
    // GetStanding fills these fields by position, so reordering them or adding one in the middle
    // changes what its lists mean.
    std::optional<std::string> m_title;
    std::string_view m_icon;
    std::optional<float> m_priority;
    bool m_isRunning = false;
    std::optional<bool> m_isWaitingOnPlayer;
    std::optional<bool> m_isCompleted;
    std::optional<bool> m_showsArrow = true;
};

void FeedEntry_Multiplayer::Describe(ComponentTable<FeedEntry_Multiplayer>& table) {
    table.Inherit<PartnerRow>()
        .Ref("rowArrow", &FeedEntry_Multiplayer::m_pressArrowVisual)
        .Ref("rowDelete", &FeedEntry_Multiplayer::m_deleteButton);
}

// A friend's game is keyed by the friend's id, so the next game with the same friend reuses the
// row. A matchmade game, or one with no partner yet, is keyed by its matchmaking id; without that
// id the key is just the prefix, and such games share a row.
std::string FeedEntry_Multiplayer::GetKey(const GameMetaData& metaData) {
    const PlayerEntry* partner = metaData.GetOtherPlayer(GetYourID());
    const bool isFriendly = partner && !metaData.GetIsMatchmade();
    return "Multiplayer_" + (isFriendly ? partner->m_userID : metaData.m_matchmadeID.value_or(""));
}

std::string FeedEntry_Multiplayer::GetExpiryText(std::string_view expiry, DateTime now) {
    using namespace std::chrono;
    const auto time = FromJSTime(expiry);
    if (!time)
        return {};
    // Amounts are rounded down, and hours are used up to two days: 47 hours reads as 47 hours and
    // not as 1 day, and 50 hours reads as 2 days. The warning style applies to the last day only.
    const TimeSpan left = *time - now;
    if (left < hours(1))
        return fmt::format(", <style=WARN>Expires in {} mins</style>", floor<minutes>(left).count());
    if (left < days(1))
        return fmt::format(", <style=WARN>Expires in {} hours</style>", floor<hours>(left).count());
    if (left < days(2))
        return fmt::format(", Expires in {} hours", floor<hours>(left).count());
    return fmt::format(", Expires in {} days", floor<days>(left).count());
}

FeedEntry_Multiplayer::Standing FeedEntry_Multiplayer::GetStanding() const {
    // One turn left gives "Your turn, 1 turn remaining"; any other number takes the plural.
    const auto count = [turns = m_metaData.m_turnsRemaining](std::string_view lead) {
        return fmt::format("{}, {} {} remaining", lead, turns, turns == 1 ? "turn" : "turns");
    };
    // A saved turn is tested before the state, so it wins whatever the server last said, and it
    // has the highest priority, 60 against 55 for a finished game and 50 for the player's turn.
    // The empty last field leaves the arrow as it was.
    if (m_hasSave)
        return {count("Continue turn"), "CoopIconYourTurn", 60, true, true, false, std::nullopt};
    switch (m_metaData.m_state) {
    case GameMetaDataState::NEW_GAME:
    case GameMetaDataState::YOUR_TURN:
        return {count("Your turn"), "CoopIconYourTurn", 50, true, true, false};
    case GameMetaDataState::THEIR_TURN:
        return {count("Their turn"), "CoopIconTheirTurn", 0.4f, true, std::nullopt, true, false};
    case GameMetaDataState::RESULT_WAITING:
        return {"Game Complete!", "CoopIcon", 55, false, true, false};
    case GameMetaDataState::EMPTY_GAME:
    case GameMetaDataState::ENDED_GAME:
        return {"Start New Game", "CoopIcon", 45, false, std::nullopt, false};
    // Everything but the arrow is left to the row's earlier values; the arrow is shown, as that is
    // the field's default.
    default:
        return {};
    }
}

void FeedEntry_Multiplayer::UpdateMetaData(GameMetaData metaData) {
    // Has to run before the new metadata is stored. The stored copy may carry the corrections made
    // further down, so a game corrected there can count as changed again when the same data comes
    // in.
    if (!GetIsDirty() && ToJson(metaData) != ToJson(m_metaData))
        SetIsDirty(true);
    m_metaData = std::move(metaData);
    m_hasSave = PlayerProgress::Instance().GetGameFiles().GetHasSave(&m_metaData, GameMode::COOPERATIVE, true);
    // A finished game is exempt, so its result can still be opened after the expiry time. Any
    // other expired game becomes an empty one that offers a new start, and its save is ignored, or
    // the row would still offer to continue it.
    if (m_metaData.m_state != GameMetaDataState::RESULT_WAITING && m_metaData.GetIsGameExpired(GetNow())) {
        Log::Info("Game with: {} expired", Log::WITHHELD);
        m_metaData.m_state = GameMetaDataState::EMPTY_GAME;
        m_hasSave = false;
        SetIsDirty(true);
    }
    // Without this a saved first turn would read as having 0 turns remaining. It now shows 3, with
    // the player as the active one. It follows the expiry check, which may have dropped the save.
    if (m_hasSave && m_metaData.m_turnsRemaining == 0) {
        m_metaData.m_turnsRemaining = NEW_GAME_TURNS;
        m_metaData.m_activePlayerIndex = m_metaData.GetPlayerIndex(GetYourID());
    }

    const Standing standing = GetStanding();
    const bool isMatchmade = m_metaData.GetIsMatchmade();
    const std::string expiry =
        standing.m_isRunning ? GetExpiryText(m_metaData.m_expiryTime.value_or(""), GetNow()) : "";
    // Some states say nothing about waiting. When a game passes from the player to the partner,
    // its metadata differs, the row is dirty, and this reset stops it from being counted as
    // waiting.
    if (GetIsDirty())
        m_waitingOnPlayer = false;
    m_waitingOnPlayer = standing.m_isWaitingOnPlayer.value_or(m_waitingOnPlayer);
    // The state's title comes first, then the one last shown, then the feed entry's own for a row
    // that has shown none.
    if (standing.m_title)
        m_title = *standing.m_title;
    else if (m_title.empty())
        m_title = GetFeedData().m_title;
    // The partner's name is escaped so that markup typed into it is shown as text. The friend mark
    // and the expiry contain markup of their own and must stay unescaped.
    SetTexts(m_title, fmt::format("{}{}{}", isMatchmade ? "" : FRIEND_MARK, EscapeMarkup(GetPartner().GetDisplayName()),
                                  expiry));
    // A matchmade game keeps one icon in all states. For a friend's game an empty icon name leaves
    // the present icon in place.
    if (isMatchmade || !standing.m_icon.empty())
        SetIcon(isMatchmade ? "MatchmakingIcon" : standing.m_icon);
    // Written as they stand: a row that is now completed sinks when it is next initialised again.
    SetStanding(standing.m_isCompleted.value_or(GetIsCompleted()), standing.m_priority.value_or(GetPriority()));
    if (standing.m_showsArrow)
        m_pressArrowVisual->SetActive(*standing.m_showsArrow);
    // The question that it leads to is asked on the games list.
    m_deleteButton->SetActive(m_metaData.GetOtherPlayer(GetYourID()) &&
                              GetNode().GetComponentInParent<MultiplayerScreen>());
}

// No partner gives no value at all, while a partner whose login time is absent or unreadable gives
// the default DateTime, so the two cases stay distinct.
std::optional<DateTime> FeedEntry_Multiplayer::GetLastActivity() const {
    const PlayerEntry* partner = m_metaData.GetOtherPlayer(GetYourID());
    if (!partner)
        return std::nullopt;
    return FromJSTime(partner->m_lastLoginTime.value_or("")).value_or(DateTime());
}

void FeedEntry_Multiplayer::OnClick() {
    FeedEntry::OnClick();
    if (m_hasSave) {
        const GameFiles files = PlayerProgress::Instance().GetGameFiles();
        GameLoadingData data{.m_state = files.LoadStateFromPath(files.GetFileName(&m_metaData, GameMode::COOPERATIVE)),
                             .m_gameMetaData = std::make_shared<GameMetaData>(m_metaData)};
        // A file that cannot be read leaves the game to be taken as a new or a downloaded one.
        data.m_fromFile = data.m_state != nullptr;
        return SceneLoader::Instance().LoadGame(std::move(data));
    }
    // Relies on the order of GameMetaDataState: states declared after NEW_GAME are downloaded,
    // while NEW_GAME and those before it go to the mode choice.
    if (m_metaData.m_state > GameMetaDataState::NEW_GAME)
        OnlineManager::Instance().m_games.DownloadAndPlayGame(m_metaData, {}, GameMode::UNDECIDED);
    else
        ChooseModeAndPlay(m_metaData);
}

// The screen is used without a check because UpdateMetaData shows the delete button only under a
// MultiplayerScreen. The row disappears only once the server has confirmed.
void FeedEntry_Multiplayer::OnDeletePressed() {
    Log::Info("Delete pressed!");
    GetNode().GetComponentInParent<MultiplayerScreen>()->OnDeleteMatchmadeFriendshipPressed(
        m_metaData, GetPartner().GetDisplayName(), [row = Handle(this)](bool success, const std::string&) {
            if (success && row)
                row->Disappear();
        });
}

void FeedEntry_FriendInvite::UpdateMetaData(GameMetaData metaData) {
    m_metaData = std::move(metaData);
    SetTexts(GetFeedData().m_title,
             fmt::format("<style=HL>{}</style> sent you a friend request after they completed a game with you!",
                         EscapeMarkup(GetPartner().ForceGetDisplayName())));
}

void FeedEntry_FriendInvite::OnClick() {
    FeedEntry::OnClick();
    GetNode().GetComponentInParent<MultiplayerScreen>()->OnAddFriendPressed(
        m_metaData, GetPartner().ForceGetDisplayName(), [row = Handle(this)](bool success, const std::string& text) {
            // A request that went through is not enough: the result in the reply must be settled
            // as well, or the row stays.
            if (success && row && GetIsSettled(InviteLinkResult::ReadReply(text).m_result))
                row->Disappear();
        });
}

void FeedEntry_FriendInvite::OnDeletePressed() {
    Log::Info("Delete pressed!");
    GetNode().GetComponentInParent<MultiplayerScreen>()->OnDeclineFriendRequestPressed(
        m_metaData, [row = Handle(this)](bool success, const std::string& text) {
            // Here the reply is the bare result state, whereas adding a friend is answered with an
            // InviteLinkResult.
            if (success && row && GetIsSettled(FromJsonValue<InviteResultState>(Json::Parse(text))))
                row->Disappear();
        });
}

void FeedEntry_GetMatchmadeGame::OnClick() {
    FeedEntry::OnClick();
    // The handler is a free function that uses no row, so this one may be gone when the reply
    // comes.
    OnlineManager::Instance().m_actions.GetMatchmadeGame(OnMatchmadeGame);
}

void FeedEntry_SignIn::OnClick() {
    FeedEntry::OnClick();
    OnlineManager::Instance().StartRoutine(SignInWithForce(Handle(this)));
}

// Expired matchmade games are dropped, and ShowRows then removes their rows. Expired games with
// friends are kept, and UpdateMetaData turns them into an offer of a new game.
void ShowGames(FeedList& feed, std::vector<GameMetaData> games) {
    std::erase_if(games,
                  [](const GameMetaData& game) { return game.GetIsMatchmade() && game.GetIsGameExpired(GetNow()); });
    for (GameMetaData& game : games)
        game.Update(PlayerProgress::Instance().m_profile.GetPlayerEntry());
    ShowRows<FeedEntry_Multiplayer>(feed, "game", std::move(games), FeedEntry_Multiplayer::GetKey);
}

void ShowFriendRequests(FeedList& feed, std::vector<GameMetaData> requests) {
    // Must come first: the key function below uses the other player without a null check.
    std::erase_if(requests, [](const GameMetaData& game) { return !game.GetOtherPlayer(GetYourID()); });
    ShowRows<FeedEntry_FriendInvite>(feed, "friendRequest", std::move(requests), [](const GameMetaData& game) {
        // The prefix keeps this key apart from the same person's game row, which starts with
        // "Multiplayer_".
        return "friendRequests," + game.GetOtherPlayer(GetYourID())->m_userID;
    });
}

// Counts the flags that the rows took at their last update, so the result is only as fresh as the
// last ShowGames.
int CountGamesWaitingOnPlayer(const FeedList& feed) {
    const auto rows = feed.GetRows<FeedEntry_Multiplayer>();
    return static_cast<int>(std::ranges::count_if(rows, &FeedEntry_Multiplayer::GetIsWaitingOnPlayer));
}

} // namespace glyph
