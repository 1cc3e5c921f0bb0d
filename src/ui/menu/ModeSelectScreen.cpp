/*
 * Shows the modes as tabs and turns the chosen one into another screen, a local game, an online
 * game or a call back to a running game. Each Initialize records who asked, then either opens the
 * screen or goes straight to OnModeSelected. Focus rebuilds the tabs through Refresh;
 * OnTabSelected only previews a mode, and OnModeSelected acts on it. Which of the loading data and
 * the callback is set decides where the choice goes, so each Initialize clears or replaces both.
 */
#include "ui/menu/ModeSelectScreen.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "rules/records/DailyChallengeID.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/GameButtons.h"
#include "ui/menu/ModePreferences.h"
#include "ui/shop/CharacterSelectElement.h"

namespace glyph {
namespace {

constexpr GameMode SINGLEPLAYER_GAME_MODES[] = {GameMode::ZEN, GameMode::DAILY_ZEN, GameMode::ADVENTURE_ZEN};
constexpr GameMode COOP_GAME_MODES[] = {GameMode::COOPERATIVE_ZEN};

// The span points into the constant arrays above, which last as long as the program.
std::span<const GameMode> GetTabModes(bool isCoop) {
    if (isCoop)
        return COOP_GAME_MODES;
    return SINGLEPLAYER_GAME_MODES;
}

// What the play button goes on with. A level's file that outlived its adventure promises what nothing keeps.
bool GetHasSave(GameMode gameMode) {
    PlayerProgress& progress = PlayerProgress::Instance();
    if (gameMode == GameMode::ADVENTURE_ZEN && !progress.m_adventure.GetHasAdventureInProgress())
        return false;
    // The daily challenge never counts as saved here, so its button says "Play" even after a game
    // was begun.
    return gameMode != GameMode::DAILY_ZEN && progress.GetGameFiles().GetHasSave(nullptr, gameMode, true);
}

std::string GetHighScoreText(GameMode gameMode) {
    PlayerProgress& progress = PlayerProgress::Instance();
    const int64_t highScore = progress.GetHighscore(gameMode);
    // Today's challenge was played, so the 0 only means that its leaderboard has not been fetched.
    const bool isUnknown = gameMode == GameMode::DAILY_ZEN && highScore == 0 &&
                           progress.m_daily.GetLastChallengeID() == GetDailyChallengeID(progress.m_clock.GetUtcNow());
    // The empty string makes OnTabSelected hide the high score. A daily 0 from before today's
    // challenge was played is still shown.
    return isUnknown ? "" : "Highscore: " + FormatNumber(highScore);
}

} // namespace

REGISTER_COMPONENT(ModeTabButton);
REGISTER_COMPONENT(ModeSelectScreen);

void ModeTabButton::Describe(ComponentTable<ModeTabButton>& table) {
    table.Inherit<TabButton>().Ref("modeName", &ModeTabButton::m_text);
}

void ModeTabButton::Initialize(GameMode gameMode) {
    m_gameMode = gameMode;
    m_text->SetText(GetModeName(gameMode, true));
    GetNode().SetName(fmt::format("{}Tab", GetModeName(gameMode, true)));
}

void ModeTabButton::OnClick() {
    // The tab reaches its screen through its parents, so it must be placed somewhere beneath a
    // ModeSelectScreen, as Refresh does.
    GetNode().GetComponentInParent<ModeSelectScreen>()->OnTabSelected(m_gameMode);
}

void ModeSelectScreen::Describe(ComponentTable<ModeSelectScreen>& table) {
    using Self = ModeSelectScreen;
    table.Inherit<UIScreen>()
        .Ref("tabs", &Self::m_tabParent)
        .Ref("modeArt", &Self::m_modeArt)
        .Ref("locked", &Self::m_lockedVisual)
        .Ref("characters", &Self::m_characterSelectElement)
        .Ref("play", &Self::m_playButton)
        .Ref("playText", &Self::m_playButtonLabel)
        .Ref("highScore", &Self::m_highScoreLabel)
        .Operation("OnPlayPressed", &Self::OnPlayPressed)
        .Operation("OnBackPressed", &Self::OnBackPressed);
}

void ModeSelectScreen::OnCreate() {
    // Without an online manager there is nothing to listen to, and the screen serves local games
    // only.
    if (OnlineManager::GetExists()) {
        Listen(OnlineManager::Instance().m_games.m_modeChoiceNeeded,
               [this](const GameLoadingData& data) { Initialize(data, true); });
    }
}

void ModeSelectScreen::Initialize(std::optional<GameLoadingData> gameLoadingData, bool isCoop) {
    m_gameLoadingData = std::move(gameLoadingData);
    // A callback left from an earlier running game would otherwise receive the choice whenever
    // there is no loading data, and Open would take this for a running game.
    m_callback = nullptr;
    // Co-op has a single tab, so without characters there is nothing to decide. LAST_SELECTED
    // skips the screen too, by the player's own setting.
    if (isCoop && (!GetHasCharactersUnlocked() || GetDefaultCoopMode() == CoopModeOption::LAST_SELECTED))
        OnModeSelected(GameMode::COOPERATIVE_ZEN);
    else
        Open(isCoop);
}

void ModeSelectScreen::Initialize(OnModeSelect callback, bool isCoop) {
    // OnModeSelected looks at loading data before the callback, so old data left here would start
    // that online game instead.
    m_gameLoadingData.reset();
    m_callback = std::move(callback);
    // Only the characters matter here: a co-op setting of LAST_SELECTED does not skip the screen
    // for a running game.
    if (GetHasCharactersUnlocked())
        Open(isCoop);
    else
        OnModeSelected(GameMode::COOPERATIVE_ZEN);
}

void ModeSelectScreen::Open(bool isCoop) {
    // Must come before the screen gains focus, because Refresh derives the set of tabs from this
    // mode.
    m_gameMode = GetPreferredMode(isCoop);
    // A running game keeps its own screens, which it will need once the choice is made.
    ScreenManager::Instance().DisplayScreen(*this, !m_callback);
}

void ModeSelectScreen::OnFocus() {
    UIScreen::OnFocus();
    Refresh();
}

void ModeSelectScreen::Refresh() {
    m_tabParent->DestroyChildren();
    // The handles go together with their nodes, since OnTabSelected walks this list.
    m_tabButtons.clear();
    // Whether these are co-op tabs is read from the current mode; no separate flag is kept.
    for (GameMode gameMode : GetTabModes(GetIsCoopMode(m_gameMode))) {
        m_tabButtons.emplace_back(Instantiate<ModeTabButton>("ModeTab", *m_tabParent));
        m_tabButtons.back()->Initialize(gameMode);
    }
    // Comes last, as the new tabs must exist before one can be marked as selected.
    OnTabSelected(m_gameMode);
}

void ModeSelectScreen::OnTabSelected(GameMode gameMode) {
    m_gameMode = gameMode;
    for (ModeTabButton* tab : m_tabButtons)
        tab->SetSelected(tab->GetGameMode() == gameMode);
    // Art is matched by node name, so each picture must be named exactly as ToString gives its
    // mode. A mode without a match shows no picture.
    for (Node* art : m_modeArt->GetChildren())
        art->SetActive(art->GetName() == ToString(gameMode));

    const bool isUnlocked = GetIsModeUnlocked(gameMode);
    const bool hasSave = GetHasSave(gameMode);
    // A locked mode can still be selected and looked at; only playing it is barred.
    m_playButton->SetInteractable(isUnlocked);
    m_playButtonLabel->SetText(fmt::format("{} {}", hasSave ? "Continue" : "Play", GetModeName(gameMode, false)));
    m_lockedVisual->SetActive(!isUnlocked);
    const bool hasCharacters = GetHasCharactersUnlocked();
    m_characterSelectElement->GetNode().SetActive(hasCharacters);
    m_characterSelectElement->CustomizeCharacter(gameMode, -1);
    // A saved game keeps the characters that it began with.
    if (Node* edit = m_characterSelectElement->GetNode().Find("EditCharacters"))
        edit->Require<Button>().SetInteractable(isUnlocked && !hasSave && hasCharacters);

    const std::string highScore = GetHighScoreText(gameMode);
    m_highScoreLabel->SetText(highScore);
    // Hides the parent rather than the label, so that whatever surrounds the score goes with it.
    m_highScoreLabel->GetNode().GetParent()->SetActive(!highScore.empty());
}

void ModeSelectScreen::OnModeSelected(GameMode gameMode) {
    Log::Info("OnModeSelected: {}, has gameLoadingData: {}", ToString(gameMode), m_gameLoadingData.has_value());
    // Stored before any branch, so a mode taken without showing the screen becomes the preference
    // too.
    SetPreferredMode(gameMode);
    // Adventure and daily lead to screens of their own, whoever asked. For other modes loading
    // data comes first, then the callback, and with neither a local game starts.
    if (gameMode == GameMode::ADVENTURE_ZEN)
        ScreenManager::Instance().DisplayScreen(ScreenType::ADVENTURE);
    else if (gameMode == GameMode::DAILY_ZEN)
        ScreenManager::Instance().DisplayScreen(ScreenType::DAILY_CHALLENGE);
    else if (m_gameLoadingData)
        StartOnlineGame(*m_gameLoadingData, gameMode);
    else if (m_callback)
        m_callback(gameMode);
    else
        StartSingleplayerGame(gameMode);

    // The screen may not be showing: the choice can be made without opening it, and
    // StartOnlineGame may have gone back already.
    if (GetIsShowing())
        OnLoseFocus();
}

void ModeSelectScreen::StartOnlineGame(GameLoadingData gameLoadingData, GameMode gameMode) {
    const GameMetaDataState stage = gameLoadingData.m_gameMetaData->m_state;
    // A state in hand is enough except in RESULT_WAITING, which is always requested again.
    // EMPTY_GAME loads even without a state, while any other stage lacking one goes to the
    // download below.
    const bool isAtHand = stage != GameMetaDataState::RESULT_WAITING && gameLoadingData.m_state;
    if (stage == GameMetaDataState::EMPTY_GAME || isAtHand) {
        gameLoadingData.m_gameMode = gameMode;
        // The parameter is this method's own copy, so moving from it leaves m_gameLoadingData
        // intact.
        return SceneLoader::Instance().LoadGame(std::move(gameLoadingData));
    }
    // The download may fail, and there must then be a screen behind the error.
    if (GetIsShowing())
        GoBack();
    OnlineManager::Instance().m_games.SendGetRequest(std::move(gameLoadingData), gameMode, {});
}

void ModeSelectScreen::OnBackPressed() {
    const ScreenType previous = GetIsCoopMode(m_gameMode) ? ScreenType::MULTIPLAYER : ScreenType::MAIN_MENU;
    // From a game the menu scene has to be loaded first, and the screen is shown with it.
    if (SceneLoader::Instance().GetIsInMenuScene())
        ScreenManager::Instance().DisplayScreen(previous);
    else
        SceneLoader::Instance().LoadMenuSceneAndScreen(previous);
}

} // namespace glyph
