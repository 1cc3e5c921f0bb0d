// The results of a game. They come in one after another: the score, the experience, the missions, what the new levels
// have brought, and last the buttons.
#pragma once

#include "rules/records/UpgradeData.h"
#include "ui/framework/TabScreen.h"
#include "ui/results/GameResults.h"

namespace glyph {

class CharacterFace;
class CoinCounter;
class GameStateManager;
class Image;
class Label;
class LevelUpPiece;
class ResultsSection;
class Slab;
class TurnOptionsPiece;
struct UnlockDescription;
struct UpgradeContainer;

class EndScreen : public TabScreen {
public:
    static void Describe(ComponentTable<EndScreen>& table);

    EndScreen() : TabScreen(ScreenType::END) {}

    // Leads a player who has never bought anything to the shop, once the buttons are up.
    static constexpr std::string_view SHOP_TUTORIAL = "tutorials/menus/EndScreenShop.xml";

    // Records the manager's game, which has ended, and displays its results in place of every other screen.
    static void Show(GameStateManager& game);

    void OnFocus() override;
    bool GetIsFinishedDisplaying() const { return !m_displaying; }
    const std::shared_ptr<State>& GetState() const { return m_state; }
    LevelUpPiece& GetLevelUpPiece() const;

    // Null hides the hint.
    void SetCanAffordUpgrades(const UpgradeContainer* upgrade);

private:
    // EndScreen.cpp: what is there from the start.
    void DisplayEndScreen(GameStateManager& game);
    void ShowHeadings(const GameMetaData* metaData);
    void ShowSummary();
    void ShowStatistics();
    void ChooseButtons(bool isSingleplayerTutorial);
    void SetBonusCurrencyText(int currency, int max);
    void OnQuitShop();
    void Cleanup();

    // EndScreenSequence.cpp: what follows.
    void PlayTextAnim();
    Routine ResultsRoutine();
    Routine PresentSection(Handle<ResultsSection> section, UpgradeType upgradeType);
    Routine PlayLevelUpRewards();
    void Announce(const UnlockDescription& unlock);
    void ShowEndButtons(bool hide, bool hasHighlights);

    Handle<Label> m_levelCompleteText;
    Handle<Label> m_modeText;
    Handle<Label> m_multiplayerNameText;
    Handle<Label> m_scoreText;
    Handle<Node> m_newHighScoreVisual;
    Handle<CharacterFace> m_mascot;
    Handle<Node> m_bestWordRow;
    Handle<Node> m_bestWordCards;
    Handle<Label> m_wordCountText;
    Handle<Label> m_cascadeCountText;
    Handle<CoinCounter> m_coinCounter;
    Handle<Label> m_coinBonusText;
    Handle<LevelUpPiece> m_levelUpPiece;
    Handle<ResultsSection> m_missions;
    Handle<ResultsSection> m_highlight;
    Handle<Node> m_statsParent;
    Handle<Node> m_upgradesAvailablePopup;
    Handle<Label> m_upgradesAvailableText;
    Handle<Slab> m_availableUpgradeDisc;
    Handle<Image> m_availableUpgradeIcon;
    Handle<CharacterFace> m_availableCharacter;
    Handle<Node> m_tabButtons;
    // The row of the buttons at the foot.
    Handle<TurnOptionsPiece> m_optionsPiece;
    Handle<Node> m_playAgainButton;
    Handle<Node> m_menuButton;
    Handle<Node> m_shopButton;
    Handle<Node> m_leaderboardButton;
    Handle<Node> m_highlightsButton;

    std::shared_ptr<State> m_state;
    GameResults m_results;
    Connection m_gameCleanedUp;
    RoutineHandle m_endRoutine;
    bool m_displaying = false;
    bool m_isAnnouncing = false;
};

} // namespace glyph
