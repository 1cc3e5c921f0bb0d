/*
 * Presents the results of a finished game and sets off what follows from them. DisplayEndScreen
 * keeps the final state, brings up the screen, records the results, fills the headings, summary
 * and statistics from them, and last of all reports the game online. Puzzle games, which are the
 * tutorial lessons, take a reduced path with no coins, levels or scores to submit. When the shop
 * still has its first purchase to teach, the buttons lead there, and OnFocus restores the others
 * once the shop is closing. The other methods read m_state without a test, so it has to be set
 * first.
 */
#include "ui/results/EndScreen.h"

#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/looks/CharacterLook.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/LayoutElement.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "rules/modes/PuzzleModeManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenScript.h"
#include "ui/hud/TurnPieces.h"
#include "ui/intro/TutorialScreen.h"
#include "ui/results/LevelUpPiece.h"
#include "ui/results/ResultsSection.h"
#include "ui/results/StatsDisplay.h"
#include "ui/widgets/CoinCounter.h"

namespace glyph {
namespace {

// The order matters: a puzzle is named as a tutorial before co-op is considered, and a co-op game
// is named as such whatever its mode.
std::string_view GetResultsTitle(const State& state) {
    if (state.GetIsPuzzleMode())
        return "Tutorial Results";
    if (state.GetIsCoopMode())
        return "Cooperative Results";
    return GetIsZenMode(state.GetYourGameMode()) ? "Zen Results" : "Advanced Results";
}

// Takes the first of your characters, or NONE when there is no player, no list or an empty list.
CharacterType GetYourCharacter(const State& state) {
    const GamePlayer* you = state.GetYourGamePlayer();
    const bool hasOne = you && you->m_characters && !you->m_characters->empty();
    return hasOne ? you->m_characters->front().GetCharacterType() : CharacterType::NONE;
}

// The score goes to one of two leaderboards, according to the scoring that the game used. The
// cascade boards get the best value held in the statistic, and nothing is sent when it is missing
// or 0.
void SubmitScores(const State& state) {
    SocialManager& social = SocialManager::Instance();
    const GameMode gameMode = state.GetYourGameMode();
    social.SubmitHighScore(gameMode, state.m_usingNewScore ? LeaderboardID::SCORE : LeaderboardID::SCORE_OLD,
                           state.GetScore(), state);
    for (const auto& [scope, leaderboard] : {std::pair(StatScope::GAME, LeaderboardID::CASCADES),
                                             std::pair(StatScope::TURN, LeaderboardID::CASCADES_TURN)}) {
        const Stat* cascades = state.GetYourStat(scope, StatType::CASCADES, gameMode);
        if (cascades && cascades->m_bestStatValue > 0)
            social.SubmitHighScore(gameMode, leaderboard, cascades->m_bestStatValue, state);
    }
}

// A puzzle submits no scores but still uploads its replay. Nothing is uploaded while the action
// player is redoing, as that game is being played back.
void ReportOnline(const AnimatedState& view, const GameMetaData* metaData) {
    OnlineManager& online = OnlineManager::Instance();
    const State& state = view.GetState();
    if (!state.GetIsPuzzleMode()) {
        // The result view is added only when the metadata names another player.
        if (state.GetIsCoopMode() && metaData && metaData->GetOtherPlayer(state.GetYourUserID()))
            online.m_games.AddResultView(false, *metaData, GameMode::UNDECIDED);
        SubmitScores(state);
    }
    if (!view.GetActionPlayer().GetIsRedoing())
        online.m_actions.UploadReplay(state, metaData);
}

} // namespace

REGISTER_COMPONENT(EndScreen);

void EndScreen::Describe(ComponentTable<EndScreen>& table) {
    using Self = EndScreen;
    table.Inherit<TabScreen>()
        .Ref("title", &Self::m_levelCompleteText)
        .Ref("mode", &Self::m_modeText)
        .Ref("partner", &Self::m_multiplayerNameText)
        .Ref("score", &Self::m_scoreText)
        .Ref("newHighScore", &Self::m_newHighScoreVisual)
        .Ref("mascot", &Self::m_mascot)
        .Ref("bestWord", &Self::m_bestWordRow)
        .Ref("bestWordCards", &Self::m_bestWordCards)
        .Ref("wordCount", &Self::m_wordCountText)
        .Ref("cascadeCount", &Self::m_cascadeCountText)
        .Ref("coins", &Self::m_coinCounter)
        .Ref("coinBonus", &Self::m_coinBonusText)
        .Ref("levelPiece", &Self::m_levelUpPiece)
        .OptionalRef("missions", &Self::m_missions)
        .OptionalRef("highlight", &Self::m_highlight)
        .Ref("stats", &Self::m_statsParent)
        .Ref("upgradeHint", &Self::m_upgradesAvailablePopup)
        .Ref("upgradeName", &Self::m_upgradesAvailableText)
        .Ref("upgradeDisc", &Self::m_availableUpgradeDisc)
        .Ref("upgradeIcon", &Self::m_availableUpgradeIcon)
        .Ref("upgradeCharacter", &Self::m_availableCharacter)
        .Ref("tabs", &Self::m_tabButtons)
        .Ref("endButtons", &Self::m_optionsPiece)
        .Ref("playAgain", &Self::m_playAgainButton)
        .Ref("menu", &Self::m_menuButton)
        .Ref("shop", &Self::m_shopButton)
        .Ref("leaderboard", &Self::m_leaderboardButton)
        .Ref("highlights", &Self::m_highlightsButton)
        .Operation("PlayTextAnim", &Self::PlayTextAnim);
}

void EndScreen::Show(GameStateManager& game) {
    ScreenManager::Instance().GetScreen<EndScreen>()->DisplayEndScreen(game);
}

LevelUpPiece& EndScreen::GetLevelUpPiece() const {
    return *m_levelUpPiece;
}

void EndScreen::DisplayEndScreen(GameStateManager& game) {
    m_state = game.GetCurrentState();
    // Set before the screen is displayed, so that an OnFocus during the steps below is not taken
    // for a return from the shop.
    m_displaying = true;
    m_endRoutine.Stop();
    // The sections are cleaned up when the game itself is, not when this screen goes away.
    m_gameCleanedUp = game.m_cleanedUp.Connect([this] { Cleanup(); });
    ScreenManager::Instance().HidePieces();
    ScreenManager::Instance().DisplayScreen(*this);
    SelectTab(TabType::END_LEVELS);

    // These two show how things stood before the game, until its winnings are counted up.
    m_levelUpPiece->InitializePlayer();
    m_coinCounter->Hold();
    const AnimatedState& view = *game.GetCurrentAnimatedState();
    // Uses m_state, and runs before the results are recorded, so the shop's tutorial is judged on
    // the progress as it stood.
    ChooseButtons(view.GetIsInSingleplayerTutorial());

    const GameMetaData* metaData = game.GetGameData().m_gameMetaData.get();
    // Has to come after the level piece and the coin counter have taken their earlier values, and
    // before the headings and statistics, which read m_results.
    m_results = GameResults::Record(game.GetProgress(), *m_state, metaData, game.GetHighscore());
    if (const auto* puzzle = m_state->GetGameManager().GetModeManager<PuzzleModeManager>();
        puzzle && !puzzle->GetPuzzleName().empty())
        game.GetProgress().m_analytics.SendDesignEvent("TutorialComplete:" + puzzle->GetPuzzleName());
    AnalyticsManager::s_tutorialStep = 0;
    ScriptMachine::Broadcast("GameComplete");

    ShowHeadings(metaData);
    ShowSummary();
    ShowStatistics();
    ReportOnline(view, metaData);
}

void EndScreen::OnFocus() {
    TabScreen::OnFocus();
    // Coming back from the highlights keeps the hint: only the shop has had its chance to sell the upgrade.
    const UIScreen* shop = ScreenManager::Instance().FindScreen(ScreenType::SHOP);
    // m_state is null until a first game has ended, and the shop may not exist yet. Testing for a
    // shop that is being dismissed tells this return from one out of another screen.
    if (!m_displaying && m_state && shop && shop->GetIsDismissing())
        OnQuitShop();
}

void EndScreen::ShowHeadings(const GameMetaData* metaData) {
    const bool isPuzzle = m_state->GetIsPuzzleMode();
    m_levelCompleteText->SetText(isPuzzle ? "Level Complete!" : "Game Complete!");
    m_modeText->SetText(GetResultsTitle(*m_state));
    m_scoreText->SetText("Score: " + FormatNumber(m_state->GetScore()));
    m_newHighScoreVisual->SetActive(m_results.m_isNewHighScore);
    m_mascot->SetCharacter(GetYourCharacter(*m_state));

    // There is no partner without metadata or in a game for one. The name is another player's
    // text, so it is escaped.
    const PlayerEntry* partner = metaData ? metaData->GetOtherPlayer(m_state->GetYourUserID()) : nullptr;
    m_multiplayerNameText->SetText(partner ? "with " + EscapeMarkup(partner->GetDisplayName()) : "Coop");
    m_multiplayerNameText->GetNode().SetActive(isPuzzle || m_state->GetIsCoopMode());

    m_coinCounter->GetNode().SetActive(!isPuzzle);
    // The bonus starts at 0 against the shop's maximum.
    SetBonusCurrencyText(0, PlayerProgress::Instance().m_shop.GetMaxCoins());
    m_levelUpPiece->GetNode().SetActive(!isPuzzle);
    // A lesson's few results are not stretched over the room that a game's rewards need.
    if (Node* details = GetNode().Find("Details")) {
        details->Require<LayoutElement>().m_grow = isPuzzle ? 0 : 1;
        details->InvalidateLayout();
    }
    // Both sections are optional in the template, so either may be null. They start hidden.
    for (ResultsSection* section : {m_missions.Get(), m_highlight.Get()}) {
        if (section)
            section->GetNode().SetActive(false);
    }
    // Puts the animation back to waiting, so that a second game's results do not open in the
    // finished state of the first.
    GetAnimator()->SetBool("finished", false);
    GetAnimator()->Restart("ScoreWaiting");
}

void EndScreen::ShowSummary() {
    m_wordCountText->SetText(FormatNumber(std::ssize(m_state->GetSpelledWords())));
    m_cascadeCountText->SetText(FormatNumber(m_state->GetCascadeCountFromActions()));

    const auto bestWord = m_state->GetBestWord();
    m_bestWordRow->SetActive(bestWord.has_value());
    // The old cards go before the early return, so a game without a best word does not keep those
    // of the game before.
    m_bestWordCards->DestroyChildren();
    if (!bestWord)
        return;
    for (const char letter : bestWord->m_text)
        Instantiate("BestWordCard", *m_bestWordCards).GetComponentInChildren<Label>()->SetText(std::string(1, letter));
}

void EndScreen::ShowStatistics() {
    m_statsParent->DestroyChildren();
    bool hasRows = false;
    for (const ChallengeData& record : m_results.m_challengeData) {
        const ChallengeMetadata& metadata = record.m_challengeMetadata;
        const ChallengeContainer* ladder = ChallengeTable::Get().GetChallengeContainer(metadata);
        // A record needs both a ladder and a statistic of yours in this mode to get a row. If none
        // has both, a placeholder fills the list.
        const Stat* stat = m_state->GetYourStat(metadata.m_statScope, metadata.m_statType, m_state->GetYourGameMode());
        if (ladder && stat) {
            Instantiate<StatsDisplay>("ResultStat", *m_statsParent).Initialize(*stat, *ladder, record.m_newBest, false);
            hasRows = true;
        }
    }
    if (!hasRows)
        Instantiate("NoResultStats", *m_statsParent);
}

// An ordinary game offers play again, menu and shop, and a lesson only the menu. With the shop's
// tutorial due, the menu is hidden and the shop shown, even after a lesson.
void EndScreen::ChooseButtons(bool isSingleplayerTutorial) {
    const bool isPuzzle = m_state->GetIsPuzzleMode();
    // Every player has the short tutorial, whose results send a newcomer to the shop, a lesson's too. The lessons'
    // mark lasts the whole run, so only a shop that still has its first purchase to teach is pointed at.
    const bool isShopTutorial =
        ScriptMachine::GetGlobals().Get<bool>(TutorialScreen::MENU_TUTORIAL_GLOBAL).value_or(false) &&
        PlayerProgress::Instance().m_shop.GetShouldPlayTutorial();
    m_playAgainButton->SetActive(!isPuzzle && !isSingleplayerTutorial);
    m_menuButton->SetActive(!isShopTutorial);
    m_shopButton->SetActive(isShopTutorial || !isPuzzle);
    // These start hidden after every kind of game.
    for (Node* later :
         {&m_optionsPiece->GetNode(), m_tabButtons.Get(), m_leaderboardButton.Get(), m_highlightsButton.Get()})
        later->SetActive(false);

    // The tutorial points at one fixed upgrade, whatever else could be bought. Null hides the
    // hint.
    SetCanAffordUpgrades(isShopTutorial ? UpgradeTable::Get().GetUpgrade(UpgradeType::SINGLEPLAYER_MODE) : nullptr);
    // The event can be sent only once the script has started, and a start that yields no script
    // sends nothing.
    if (ScriptMachine* tutorial = isShopTutorial ? ScreenScript::Start(*this, SHOP_TUTORIAL) : nullptr)
        tutorial->SendEvent("PlayShopTutorial");
}

// With null, the early return leaves the old title and picture in place, unseen because the popup
// is hidden. Otherwise exactly one of the portrait and the icon is shown, so a picture from an
// earlier upgrade cannot show beside the new one.
void EndScreen::SetCanAffordUpgrades(const UpgradeContainer* upgrade) {
    m_upgradesAvailablePopup->SetActive(upgrade != nullptr);
    m_optionsPiece->SetPurchaseAvailable(upgrade != nullptr);
    if (!upgrade)
        return;
    const bool isCharacter = upgrade->GetCategory() == UpgradeCategory::CHARACTER;
    m_upgradesAvailableText->SetText(upgrade->m_title);
    m_availableUpgradeDisc->SetColour(Colour::Parse(upgrade->m_color));
    m_availableCharacter->GetNode().SetActive(isCharacter);
    m_availableUpgradeIcon->GetNode().SetActive(!isCharacter);
    if (isCharacter)
        m_availableCharacter->SetCharacter(upgrade->GetCharacterType());
    else
        m_availableUpgradeIcon->SetSprite(upgrade->m_icon);
}

// A bonus above the limit is shown as the limit: 130 of 100 reads +100. A negative one reads +0.
// The limit must not be negative, or the clamp has no valid range.
void EndScreen::SetBonusCurrencyText(int currency, int max) {
    m_coinBonusText->SetText(fmt::format("+{}/{}", FormatNumber(std::clamp(currency, 0, max)), GetCurrencyText(max)));
    // Its parent holds its caption too.
    m_coinBonusText->GetNode().GetParent()->SetActive(!m_state->GetIsPuzzleMode());
}

// The shop's tutorial leaves only the way to the shop, so coming back opens the others.
void EndScreen::OnQuitShop() {
    const bool isPuzzle = m_state->GetIsPuzzleMode();
    m_menuButton->SetActive(true);
    m_playAgainButton->SetActive(!isPuzzle);
    SetCanAffordUpgrades(nullptr);
    // After a lesson play again stays hidden, so the flash draws the eye to the menu button that
    // has just come back.
    if (isPuzzle)
        m_menuButton->Require<Animator>().Restart("EndScreen_MenuButtonFlash");
}

// Called through the signal connected in DisplayEndScreen. Either section may be absent from the
// template.
void EndScreen::Cleanup() {
    for (ResultsSection* section : {m_missions.Get(), m_highlight.Get()}) {
        if (section)
            section->Cleanup();
    }
}

} // namespace glyph
