/*
 * Checks the letters offered for a swap and the forecast of what submitting a line-up will do. The
 * forecast is compared with a real submit of the same cards, so the two must agree step by step.
 */
#include "rules/actions/MatchAction.h"
#include "support/GameFixture.h"
#include "ui/tabs/CascadeForecast.h"
#include "ui/tabs/SwapDeck.h"

namespace glyph {
namespace {

TEST(SwapDeck, OffersTheWholeAlphabetBeforeAnyLetterAgain) {
    SwapDeck deck;
    for (int round = 0; round < 2; ++round) {
        std::string offered;
        // A repeated letter, or an offer running past the end of the round, would spoil the
        // comparison with the alphabet.
        while (offered.size() < 26) {
            const std::string offer = deck.GetOptions(CustomRandom(round), "CAT");
            ASSERT_FALSE(offer.empty());
            offered += offer;
        }
        std::ranges::sort(offered);
        EXPECT_EQ(offered, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    }
}

TEST(SwapDeck, PrefersWhatTheBoardLacks) {
    // The board has 21 letters, all but D, O, P, U and Z.
    const std::string offer = SwapDeck().GetOptions(CustomRandom(7), "ABCEFGHIJKLMNQRSTVWXY");
    EXPECT_THAT(offer, testing::UnorderedElementsAre('O', 'U', 'Z', 'D', 'P'));
}

TEST(CascadeForecaster, ForeseesWhatASubmitDoesHoweverOftenItIsAsked) {
    Loadout loadout;
    loadout.m_upgradeData.m_cascadeBonus = 1;
    const GameFixture game(GameMode::ZEN, loadout);
    game.Lay("DOCATGX");
    CascadeForecaster forecaster(*game);
    const auto forecast = forecaster.Forecast(u"DOCATGX");
    ASSERT_TRUE(forecast);
    // Taking CAT out of DOCATGX closes DO and GX up into DOG, the one cascade. The unused X ends
    // in front, followed by the words in the order they matched.
    EXPECT_EQ(forecast->GetCascadeCount(), 1);
    EXPECT_EQ(forecast->m_endLineup, "XCATDOG");

    EXPECT_FALSE(forecaster.Forecast(u"XXCTAGD"));
    EXPECT_EQ(forecaster.Forecast(u"XDOXCAT").value().GetCascadeCount(), 0);
    EXPECT_EQ(forecaster.Forecast(u"DOCATGX"), forecast);

    // Submits the cards as laid, which the forecasts above must not have moved.
    game->DoSubmitTurnAction();
    const auto steps = game->GetActionsOfType<MatchAction>();
    ASSERT_EQ(steps.size(), forecast->m_steps.size());
    for (size_t index = 0; index < steps.size(); ++index)
        EXPECT_EQ(steps[index]->m_data.GetMatchedPositions(), forecast->m_steps[index].m_matchedPositions);
}

} // namespace
} // namespace glyph
