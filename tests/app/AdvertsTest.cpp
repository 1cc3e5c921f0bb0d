#include "AppTest.h"
#include "engine/scene/World.h"
#include "ui/adverts/AdScreen.h"
#include "ui/adverts/HouseAdverts.h"

namespace glyph {
namespace {

using testing::Optional;

// What the advert screen gave whoever asked for it, once it had gone.
struct Asked {
    void Ask() {
        AdScreen::Show("Hint", [this](bool wasWatched) {
            EXPECT_FALSE(m_wasWatched) << "told twice";
            m_wasWatched = wasWatched;
        });
    }
    std::optional<bool> m_wasWatched;
};

class Adverts : public AppTest {
protected:
    static std::string GetSteps() { return Get<AdScreen>().GetDebugText(); }
};

TEST_F(Adverts, GiveUpAfterFifteenSecondsOfWaitingAndSayWhetherTheyAreCapped) {
    HouseAdverts::Instance().m_supply = AdSupply::UNAVAILABLE;
    Asked asked;
    asked.Ask();
    Settle(15);
    EXPECT_EQ(GetSteps(), "Waiting on video ad available\n");
    Settle(2);
    EXPECT_EQ(GetSteps(), "Waiting on video ad available\nTimed out, isCapped: False\nAdvertising:Hint:Failed\n"
                          "Waiting on app focus\n");
    // Told as soon as the screen has closed, about a second after it gave up.
    EXPECT_THAT(asked.m_wasWatched, Optional(false));
}

TEST_F(Adverts, AreHeldWhileTheAppIsPausedAndEndOnlyWhenItHasTheFocusAgain) {
    World& world = m_app.GetEngine().GetWorld();
    Asked asked;
    asked.Ask();
    Settle(2);
    EXPECT_EQ(GetSteps(), "Waiting on video ad available\nAd available, playing now\n");
    ASSERT_FALSE(world.GetHasFocus());
    // One asking while the advert plays hears at once that it was not watched.
    Asked second;
    second.Ask();
    EXPECT_THAT(second.m_wasWatched, Optional(false));

    world.SetPaused(true);
    Settle(10);
    EXPECT_EQ(GetSteps(), "Waiting on video ad available\nAd available, playing now\n");
    world.SetPaused(false);
    Settle(5);
    EXPECT_EQ(GetSteps(), "Waiting on video ad available\nAd available, playing now\nAdvertising:Hint:Finished\n"
                          "Waiting on app focus\n");
    Settle(2);
    EXPECT_THAT(asked.m_wasWatched, Optional(true));
}

class AdvertNetwork : public AppTest {
protected:
    AdvertNetwork() : AppTest(true) {}
};

TEST_F(AdvertNetwork, IsToldWhoThePlayerIs) {
    const Account& account = OnlineManager::Instance().m_account;
    ASSERT_TRUE(account.GetIsSignedIn());
    ASSERT_THAT(account.GetUserID(), testing::Not(testing::IsEmpty()));
    AdScreen::Show("Hint", nullptr);
    EXPECT_EQ(HouseAdverts::Instance().GetUserId(), account.GetUserID());
}

} // namespace
} // namespace glyph
