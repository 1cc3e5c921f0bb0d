/*
 * Checks the list of multiplayer games from the answer that fills it to the rows, menu badges and
 * feed that show it. Most tests need no server: they build game records, write them as the JSON of
 * an answer and hand that straight to the screen's handler, then read the rows it made. The served
 * tests run a real server process and count answers by the lines they leave in the log. The
 * screens and the player's progress are reached through singletons, so a test sets the save keys
 * and the clock before the step that reads them. Single engine steps are used where the very next
 * frame matters, and whole seconds elsewhere.
 */
#include "AppTest.h"
#include "board/looks/ColourCycle.h"
#include "core/Record.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "progress/save/SaveKeys.h"
#include "ui/coop/GameRows.h"
#include "ui/coop/MultiplayerScreen.h"
#include "ui/feed/FeedScreen.h"
#include "ui/feed/FeedSubscribers.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/MainMenuScreen.h"
#include "ui/shop/ShopScreen.h"
#include "ui/widgets/ScreenNotifyDisplay.h"

namespace glyph {
namespace {

using enum GameMetaDataState;
using namespace std::chrono_literals;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class GamesListTest : public AppTest {
protected:
    // Puts the local player at index 0 and the partner at index 1, which is where the tests look
    // for the partner. One string serves as the partner's id and name, so a row can be recognised
    // by either.
    static GameMetaData MakeGame(const std::string& partner, GameMetaDataState state, std::string lastLogin = "") {
        GameMetaData game{.m_players = {Progress().m_profile.GetPlayerEntry(), PlayerEntry(partner, partner, true)},
                          .m_state = state};
        game.m_players[1]->m_lastLoginTime = std::move(lastLogin);
        return game;
    }

    // Gives the game rows, from the top.
    static std::vector<FeedEntry_Multiplayer*> Answer(const std::vector<GameMetaData>& games) {
        // Builds the same JSON that a request would bring and calls the handler directly, so the
        // rows are there on return with no frame stepped. The pointers belong to the list, and a
        // later answer may change or remove their rows.
        Json::Array entries;
        for (const GameMetaData& game : games)
            entries.push_back(Json::Object{{"gameMetaData", ToJsonValue(game)}});
        auto& screen = Get<MultiplayerScreen>();
        screen.OnGamesListRequest(true, Json(Json::Object{{"gameIds", entries}}).Write());
        return screen.GetNode().GetComponentInChildren<FeedList>()->GetRows<FeedEntry_Multiplayer>();
    }
};

// Seven games go in and six rows come out. The finished game whose result is waiting leads; then
// come the player's turns, the newest partner login first; then the ended game, and last the one
// that waits for the partner. "soon" is no date, so "undated" sorts below both dated turns and is
// still kept.
TEST_F(GamesListTest, OrdersByUrgencyThenByLastLoginAndDropsWhatIsGone) {
    GameMetaData expired = MakeGame("expired", YOUR_TURN);
    // A matchmade game whose expiry lies an hour before the manual clock's present is the one that
    // gets dropped. The time is taken from the test's clock, so the result doesn't depend on the
    // day the test runs.
    expired.m_matchmadeID = "match";
    expired.m_expiryTime = (m_clock.GetUtcNow() - 1h).ToIsoString();
    std::vector<std::string> order;
    for (const auto* row :
         Answer({MakeGame("waiting", THEIR_TURN), MakeGame("undated", YOUR_TURN, "soon"), expired,
                 MakeGame("old", YOUR_TURN, "2026-01-01T00:00:00Z"), MakeGame("idle", ENDED_GAME),
                 MakeGame("new", YOUR_TURN, "2026-02-01T00:00:00Z"), MakeGame("over", RESULT_WAITING)}))
        order.push_back(row->GetMetaData().m_players[1]->m_userID);
    EXPECT_THAT(order, testing::ElementsAre("over", "new", "old", "undated", "idle", "waiting"));
    EXPECT_EQ(Get<MultiplayerScreen>().GetNotificationCount(), 4);

    // An empty answer also takes away the rows of the answer before it, and does not by itself ask
    // for the invite screen.
    EXPECT_TRUE(Answer({}).empty());
    EXPECT_FALSE(Get<MultiplayerScreen>().GetShouldOpenInviteScreen());
}

// What the menu's badge for that screen shows: its count, or nothing when it is hidden.
std::string ReadBadge(ScreenType target) {
    // Searches the badges under the main menu for the one that leads to the target. A hidden badge
    // and a missing one both give an empty string, but the missing one also fails the test, so the
    // two can't be confused.
    for (const auto* badge : ScreenManager::Instance()
                                 .GetScreen<MainMenuScreen>()
                                 ->GetNode()
                                 .GetComponentsInChildren<ScreenNotifyDisplay>()) {
        // The badge's first child is the part that is switched on and off, while the badge's own
        // node stays put. That is why the child's active state is read.
        const Node& visual = *badge->GetNode().GetChildren().at(0);
        if (badge->GetTarget() == target)
            return visual.GetIsActive() ? visual.GetComponentInChildren<Label>()->GetText() : "";
    }
    ADD_FAILURE() << "the menu has no badge for " << ToString(target);
    return "";
}

// A badge follows what it counts in the very next frame, whatever changed it.
TEST_F(GamesListTest, TheMenusBadgesCountInTheFrameAfterAChange) {
    // Marks the list as opened before, because a list that was never opened counts as one by
    // itself and would hide the zero expected here.
    Progress().m_save.SetInt(OPENED_GAMES_LIST_KEY, 1);
    m_app.GetEngine().Step();
    EXPECT_EQ(ReadBadge(ScreenType::MULTIPLAYER), "");
    // Two of the three games are the player's turn, so the badge reads 2; the game that waits for
    // the partner adds nothing.
    Answer({MakeGame("a", YOUR_TURN), MakeGame("b", YOUR_TURN), MakeGame("c", THEIR_TURN)});
    m_app.GetEngine().Step();
    EXPECT_EQ(ReadBadge(ScreenType::MULTIPLAYER), "2");
    Answer({MakeGame("a", THEIR_TURN)});
    m_app.GetEngine().Step();
    EXPECT_EQ(ReadBadge(ScreenType::MULTIPLAYER), "");
    // With the key gone the badge shows 1, although the only game listed is still the partner's
    // turn.
    Progress().m_save.DeleteKey(OPENED_GAMES_LIST_KEY);
    m_app.GetEngine().Step();
    EXPECT_EQ(ReadBadge(ScreenType::MULTIPLAYER), "1") << "a games list never opened";

    const std::string before = ReadBadge(ScreenType::SHOP);
    Progress().m_wallet.AddCurrency(1'000'000);
    m_app.GetEngine().Step();
    // How many offers a million buys depends on the shop, so the badge is compared with the
    // screen's own count. One digit is the most it shows: 9 reads "9", and 10 reads "9+".
    const int offered = Get<ShopScreen>().GetNotificationCount();
    ASSERT_GT(offered, 0);
    EXPECT_EQ(ReadBadge(ScreenType::SHOP), offered > 9 ? "9+" : std::to_string(offered));
    EXPECT_NE(ReadBadge(ScreenType::SHOP), before);
}

// The row starts at 0.4 and drops by 20, to -19.6, only once frames have run on the displayed
// screen. It is thus still in its old place right after the answer and doesn't jump at once.
TEST_F(GamesListTest, SinksATheirTurnRowOnlyWhenItIsNextInitialised) {
    ScreenManager::Instance().DisplayScreen(Get<MultiplayerScreen>());
    FeedEntry_Multiplayer* row = Answer({MakeGame("waiting", THEIR_TURN)}).at(0);
    EXPECT_FLOAT_EQ(row->GetPriority(), 0.4f);
    Settle();
    EXPECT_FLOAT_EQ(row->GetPriority(), 0.4f - 20);
}

// A game that is being matched or was left keeps the title, place and arrow that its row had.
TEST_F(GamesListTest, AGameBeingMatchedOrLeftKeepsItsRowAsItWas) {
    for (const GameMetaDataState state : {MATCHMAKING, ABANDONED}) {
        // The row is kept across the second answer, which updates it in place for the same
        // partner. Reading the old pointer afterwards is what shows that the row was neither
        // replaced nor moved from priority 50.
        FeedEntry_Multiplayer* row = Answer({MakeGame("pal", YOUR_TURN)}).at(0);
        ASSERT_FLOAT_EQ(row->GetPriority(), 50);
        Answer({MakeGame("pal", state)});
        EXPECT_FLOAT_EQ(row->GetPriority(), 50) << static_cast<int>(state);
        EXPECT_FALSE(row->GetIsCompleted());
        EXPECT_THAT(row->GetNode().GetComponentsInChildren<Label>().at(0)->GetText(), StartsWith("Your turn, "));
        EXPECT_FALSE(row->GetIsWaitingOnPlayer()) << "a changed game is waited on afresh";
    }
}

TEST_F(GamesListTest, ShowsNamesLiterally) {
    // The second label holds the partner's name, the first the title. A name with a tag in it must
    // come out escaped, or the label would take it as formatting.
    const auto labels = Answer({MakeGame("<b>Eve", YOUR_TURN)}).at(0)->GetNode().GetComponentsInChildren<Label>();
    EXPECT_THAT(labels.at(1)->GetText(), testing::EndsWith(EscapeMarkup("<b>Eve")));
}

// A row that the tab hides takes no place in the colours of those that show, though it sorts above them.
TEST_F(GamesListTest, ColoursTheRowsByTheirPlaceAmongThoseShown) {
    // The match id is what makes this game a matchmade one, so the friends tab hides its row.
    GameMetaData matched = MakeGame("matched", YOUR_TURN);
    matched.m_matchmadeID = "match";
    const auto rows = Answer({matched, MakeGame("friend", THEIR_TURN)});
    Get<MultiplayerScreen>().SelectTab(TabType::MULTIPLAYER_FRIENDS);
    std::vector<const FeedEntry*> shown;
    // Goes through the rows in the list's order and keeps the active ones, so an index into the
    // result is the place that the player sees.
    for (const FeedEntry* row : Get<MultiplayerScreen>().GetNode().GetComponentInChildren<FeedList>()->GetRows()) {
        if (row->GetNode().GetIsActive())
            shown.push_back(row);
    }
    // These three hold the set-up together: the matched row is hidden, it stands above the
    // friend's row, and the friend's row shows. Otherwise counting hidden rows would give the same
    // colours and the check would prove nothing.
    ASSERT_FALSE(rows.at(0)->GetNode().GetIsActive());
    ASSERT_LT(rows.at(0)->GetNode().GetSiblingIndex(), rows.at(1)->GetNode().GetSiblingIndex());
    ASSERT_THAT(shown, testing::Contains(rows.at(1)));
    for (int place = 0; place < std::ssize(shown); ++place) {
        // The game that waits for the partner counts as completed and takes the colour made with
        // 1; the other shown rows take the one made with 4. Places start at 0, so the first shown
        // row has colour 0 even with a hidden row above it.
        const bool completed = shown[place] == rows.at(1);
        EXPECT_EQ(shown[place]->GetNode().GetComponentsInChildren<Label>().at(1)->GetColour(),
                  ColourCycle::GetColour(place, completed ? 1 : 4))
            << place;
    }
}

// Times are cut down to whole units and not rounded: 23 hours 59 minutes reads as 23 hours. The
// warning style is there at that point and gone by 47 hours, and 72 hours are given as 3 days. An
// expiry that is no date gives no text at all.
TEST(GameRow, SaysWhenATurnExpires) {
    const DateTime now = DateTime::FromUtc(2026, 12, 18);
    const auto in = [&](TimeSpan left) {
        return FeedEntry_Multiplayer::GetExpiryText((now + left).ToIsoString(), now);
    };
    EXPECT_EQ(in(30min), ", <style=WARN>Expires in 30 mins</style>");
    EXPECT_EQ(in(23h + 59min), ", <style=WARN>Expires in 23 hours</style>");
    EXPECT_EQ(in(47h), ", Expires in 47 hours");
    EXPECT_EQ(in(72h), ", Expires in 3 days");
    EXPECT_EQ(FeedEntry_Multiplayer::GetExpiryText("soon", now), "");
}

class ServedGamesList : public AppTest {
protected:
    ServedGamesList() : AppTest(true) {}

    // Counts the successful answers written to the log so far, which includes those from the
    // start-up. Tests therefore compare two counts and don't expect a fixed number.
    int CountAnswers() const {
        return static_cast<int>(std::ranges::count_if(m_log.Get(LogLevel::INFO), [](const std::string& line) {
            return line.starts_with("OnGamesListRequest, success: true");
        }));
    }
};

TEST_F(ServedGamesList, IsAskedForAtMostOnceInFiveMinutes) {
    // The fixture stops waiting for the sign-in without failing, so this is where a server that
    // never answered shows up.
    ASSERT_TRUE(OnlineManager::Instance().m_account.GetIsSignedIn());
    auto& screen = Get<MultiplayerScreen>();
    screen.ForceRefresh();
    Settle();
    const int answers = CountAnswers();
    ASSERT_GE(answers, 1);

    // Four minutes lie within the limit, so neither refresh may bring another answer, even though
    // frames run between the two.
    m_clock.Advance(4min);
    screen.Refresh();
    Settle();
    screen.Refresh();
    Settle();
    EXPECT_EQ(CountAnswers(), answers);

    // The second ask finds the first on its way, and waits for no answer of its own.
    m_clock.Advance(2min);
    // Now 4 + 2 = 6 minutes have passed and a new request is due. The first call sends it, the
    // second finds it under way, and the third, after the answer, finds the list fresh again: one
    // more answer in all.
    screen.Refresh();
    screen.Refresh();
    Settle();
    screen.Refresh();
    Settle();
    EXPECT_EQ(CountAnswers(), answers + 1);
}

TEST_F(ServedGamesList, TheSignInRowGoesOnceItHasSignedIn) {
    auto& screen = Get<MultiplayerScreen>();
    ScreenManager::Instance().DisplayScreen(screen);
    Settle();
    const auto rows = screen.GetNode().GetComponentInChildren<FeedList>()->GetRows<FeedEntry_SignIn>();
    ASSERT_EQ(rows.size(), 1u);
    // The handle turns false once the row is destroyed. The plain pointer would dangle there, so
    // only the handle may be looked at after the sign-in.
    const Handle<FeedEntry_SignIn> row(rows[0]);
    row->OnPointerClick({});
    Settle(3);
    EXPECT_THAT(m_log.Get(LogLevel::INFO), Contains("FeedEntry_SignIn.OnSignInAttempt success: true"));
    EXPECT_FALSE(row);
}

// The games list keeps the answer's hashes for the next request; the feed only shows the games.
TEST_F(ServedGamesList, TheFeedShowsTheGamesWithoutTakingTheirHashes) {
    ASSERT_TRUE(OnlineManager::Instance().m_account.GetIsSignedIn());
    Settle();
    // A marker in place of the real hash: if the feed stored the hash of its own answer, this text
    // would be overwritten. The next request of the games list would then be compared with an
    // answer that the list never took.
    Progress().m_prefs.SetString(FEED_HASH_KEY, "an older list");
    auto* feed = dynamic_cast<FeedScreen*>(ScreenManager::Instance().DisplayScreen(ScreenType::FEED));
    ASSERT_TRUE(feed);
    feed->Refresh();
    Settle();
    EXPECT_THAT(m_log.Get(LogLevel::INFO),
                testing::Contains(testing::StartsWith("MultiplayerGamesFeed.OnGamesListRequest, success: true")));
    EXPECT_EQ(Progress().m_prefs.GetString(FEED_HASH_KEY), "an older list");
}

// What the feed cannot show is logged and left out, without the partner's id; a row whose id is taken is added anyway.
TEST_F(GamesListTest, TheFeedLogsAnAnswerOrAGameThatItCannotShow) {
    // Displaying a screen by its type gives the base class, so the cast both finds the feed and
    // fails the test if another screen came up.
    auto* feed = dynamic_cast<FeedScreen*>(ScreenManager::Instance().DisplayScreen(ScreenType::FEED));
    ASSERT_TRUE(feed);
    feed->Refresh();
    Settle();
    auto* games = feed->GetNode().GetComponentInChildren<MultiplayerGamesFeed>();
    auto* list = feed->GetNode().GetComponentInChildren<FeedList>();
    ASSERT_TRUE(games && list);

    games->OnGamesListRequest(true, "{not json");
    EXPECT_THAT(m_log.GetErrors(), Contains(StartsWith("MultiplayerGamesFeed JSON Parse error: ")));

    // Only the local player is on record here, so there is no partner to name a row after.
    const GameMetaData alone{.m_players = {Progress().m_profile.GetPlayerEntry()}, .m_state = YOUR_TURN};
    const GameMetaData friendly = MakeGame("partner-id", YOUR_TURN);
    // Unlike the fixture's helper, this adds the game's id to each entry, made up of the ids of
    // both players.
    const auto answer = [](const std::vector<GameMetaData>& listed) {
        Json::Array entries;
        for (const GameMetaData& game : listed)
            entries.push_back(Json::Object{{"gameID", "partner-id,me"}, {"gameMetaData", ToJsonValue(game)}});
        return Json(Json::Object{{"gameIds", entries}}).Write();
    };
    // The unusable game comes first on purpose: it is logged as an error, and the one after it
    // still gets its row. The row's id is the prefix "Multiplayer_" followed by the partner's id.
    games->OnGamesListRequest(true, answer({alone, friendly}));
    const auto rows = list->GetRows<FeedEntry_Multiplayer>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->GetID(), "Multiplayer_partner-id");
    EXPECT_THAT(m_log.GetErrors(),
                Contains(StartsWith("Unable to parse UserEntry from data: the game has no other player, data: {")));

    // Adding the same id again warns but doesn't refuse, so the list ends up with two rows. The
    // warning puts a placeholder where the id would be.
    list->SpawnFeedEntry(FeedObjects::Get().GetEntry("game"), "Multiplayer_partner-id");
    EXPECT_EQ(list->GetRows<FeedEntry_Multiplayer>().size(), 2);
    EXPECT_THAT(m_log.Get(LogLevel::WARNING),
                Contains("Tried to add data with id that already exists: Multiplayer_(not logged: the player's own)"));
    for (const std::string& line : m_log.GetErrors())
        EXPECT_THAT(line, Not(HasSubstr(Progress().m_profile.GetUserID()))) << line;
}

} // namespace
} // namespace glyph
