#include "AppTest.h"
#include "board/sound/SfxManager.h"
#include "board/sound/Sounds.h"
#include "support/Recording.h"
#include "ui/hud/TurnPieces.h"
#include "ui/menu/GameButtons.h"

namespace glyph {
namespace {

class TurnBar : public AppTest {
protected:
    TurnBar() {
        StartSingleplayerGame(GameMode::ZEN);
        Settle(3);
    }

    // Whether anything sounds, with the game's music silent and every echo of what came before gone.
    static bool GetIsHeard(const std::function<void()>& perform) {
        SfxManager& sfx = SfxManager::Instance();
        sfx.SetMusicVolume(0, false);
        sfx.CancelAllSfx();
        sfx.Update(5);
        Recording heard;
        const Connection tap = sfx.GetAudio().AddTap([&](std::span<const float> mix) { heard.Append(mix); });
        perform();
        sfx.Update(1);
        return heard.GetPeak() > -80;
    }
};

// Each sound is heard on its own, since what the exclamation leaves behind outlasts the wait.
TEST_F(TurnBar, CallsOutAPurchaseOnlyWhenOneCanBeMade) {
    auto& bar = *ScreenManager::Instance().GetPiece<TurnOptionsPiece>();
    ASSERT_FALSE(GetIsHeard([] {}));
    EXPECT_FALSE(GetIsHeard([&] { bar.PlayPurchaseAvailable(); }));
    bar.SetPurchaseAvailable(true);
    EXPECT_TRUE(GetIsHeard([&] { bar.PlayPurchaseAvailable(); }));
}

TEST_F(TurnBar, TheTurnsLeftGoBackToTheThirdPlaceInTheHudArea) {
    auto& turns = *ScreenManager::Instance().GetPiece<TurnsRemainingPiece>();
    Node& hudArea = ScreenManager::Instance().GetHudArea();
    turns.GetNode().SetParent(World::Get().GetActiveScene());
    for (int place = 0; place < 3; ++place)
        hudArea.AddChild("Other").SetSiblingIndex(0);
    turns.Reset();
    EXPECT_EQ(turns.GetNode().GetParent(), &hudArea);
    EXPECT_EQ(turns.GetNode().GetSiblingIndex(), 2);
}

} // namespace
} // namespace glyph
