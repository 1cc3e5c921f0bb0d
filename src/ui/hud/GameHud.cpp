/*
 * Connects a running game to the parts of its HUD, so that the board can give orders without
 * knowing which parts this game has. Load gathers the parts into m_parts, OnLoadComplete displays
 * them, and Cleanup lets them go; the calls must come in that order. In between, most methods pass
 * a call on to one part through Tell, which skips a part that is absent. Missing parts are normal,
 * since some depend on the game's mode and on the upgrades the player owns.
 */
#include "ui/hud/GameHud.h"

#include "board/game/AnimatedState.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/adverts/AdScreen.h"
#include "ui/dictionary/DictionaryScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/highlights/HighlightScreen.h"
#include "ui/hud/CoopPieces.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/RunningGame.h"
#include "ui/hud/TurnPieces.h"
#include "ui/hud/TurnScreens.h"
#include "ui/hud/WordAssist.h"
#include "ui/menu/ModeSelectScreen.h"
#include "ui/objectives/ObjectiveModePiece.h"
#include "ui/tabs/CascadePreviewPiece.h"
#include "ui/tabs/ObjectivesPiece.h"
#include "ui/tabs/SwapLettersPiece.h"

namespace glyph {
namespace {

// None of them means anything without the game, and most would not leave for another screen.
constexpr ScreenType GAME_SCREENS[] = {ScreenType::INPUT,      ScreenType::HUD,      ScreenType::GAME_INFO,
                                       ScreenType::PAUSE,      ScreenType::NEW_TURN, ScreenType::LAST_TURN_REPLAY,
                                       ScreenType::DICTIONARY, ScreenType::TURN_SENT};

ScreenManager& Screens() {
    return ScreenManager::Instance();
}

// For the parts that the HUD cannot do without: a failed load throws here, at the start of the
// game, instead of leaving an empty handle to be skipped silently later.
template <class Piece>
Piece& Require() {
    Piece* piece = Screens().LoadPiece<Piece>(false);
    if (!piece)
        throw std::runtime_error("a part of the HUD is missing");
    return *piece;
}

// An upgrade at level 0 gives null, which leaves the handle empty and turns later calls to that
// part into nothing. An owned upgrade whose piece cannot be loaded still throws.
template <class Piece>
Piece* LoadIfOwned(UpgradeType upgrade) {
    return PlayerProgress::Instance().m_wallet.GetUpgradeLevel(upgrade) > 0 ? &Require<Piece>() : nullptr;
}

// Passes a call on to a part, if this game has it.
template <class Part, class Operation, class... Arguments>
void Tell(const Handle<Part>& part, Operation operation, Arguments&&... arguments) {
    if (part)
        std::invoke(operation, *part, std::forward<Arguments>(arguments)...);
}

// Looked up on each use and not kept in m_parts, because the list of words is opened and removed
// while the game goes on.
Handle<PotentialWordsPiece> FindPotentialWords() {
    return Screens().GetPiece<PotentialWordsPiece>();
}

} // namespace

void GameHud::Load(AnimatedState& view) {
    // The last game may have been replaced without being left.
    Cleanup();
    // Taken first because Cleanup reads this handle as the sign that something was loaded. If a
    // Require below throws, the next Load still clears away what this one had begun.
    m_parts.m_hudScreen = Screens().GetScreen<HudScreen>();
    m_parts.m_dictionaryScreen = Screens().GetScreen<DictionaryScreen>();
    m_parts.m_turnOptions = Require<TurnOptionsPiece>();
    m_parts.m_replayButtons = Require<ReplayButtonsPiece>();
    m_parts.m_turnsRemaining = Require<TurnsRemainingPiece>();
    m_parts.m_menuButton = Require<MenuButtonPiece>();
    m_parts.m_cascadePreview = LoadIfOwned<CascadePreviewPiece>(UpgradeType::CASCADE_BONUS);
    m_parts.m_objectives = ObjectiveModePiece::Load(view);

    const GameMode mode = view.GetCurrentGameMode();
    // Adventure, daily and puzzle games go without missions, letter swapping and highlights,
    // whatever the player owns. The cascade preview above is loaded in these modes too.
    if (GetIsAdventureMode(mode) || GetIsDailyMode(mode) || GetIsPuzzleMode(mode))
        return;
    m_parts.m_missions = LoadIfOwned<ObjectivesPiece>(UpgradeType::CHALLENGE_BOOK);
    m_parts.m_swapLetters = LoadIfOwned<SwapLettersPiece>(UpgradeType::LETTER_SWAPPING);
    m_parts.m_highlights = LoadIfOwned<HighlightTab>(UpgradeType::HIGHLIGHTS);
}

// Needs a finished Load, since the HUD screen and the dictionary are used here without a test.
void GameHud::OnLoadComplete(AnimatedState& view) {
    // Others stay: a co-op game may be asking for its mode already.
    Screens().DisplayScreen(ScreenType::INPUT, false);
    Screens().DisplayScreen(*m_parts.m_hudScreen, false);
    Screens().DisplayPiece(m_parts.m_turnOptions);
    Screens().DisplayPiece(m_parts.m_replayButtons);
    Screens().DisplayPiece(m_parts.m_turnsRemaining);
    Screens().DisplayPiece(m_parts.m_menuButton);
    // This piece is not kept in m_parts, as no other method here has anything to tell it.
    if (view.GetIsSpectator())
        Screens().DisplayPiece(Screens().LoadPiece<SpectatorVisualPiece>(false));
    // From here on a handle may be empty, depending on upgrades and mode. The Tell calls between
    // these lines skip such a part.
    Screens().DisplayPiece(m_parts.m_cascadePreview);
    Screens().DisplayPiece(m_parts.m_swapLetters);
    Tell(m_parts.m_swapLetters, &HudTab::OnLoaded);
    Screens().DisplayPiece(m_parts.m_highlights);
    Tell(m_parts.m_highlights, &HudTab::OnLoaded);
    Tell(m_parts.m_missions, &ObjectivesPiece::Begin, view);
    Tell(m_parts.m_objectives, &ObjectiveModePiece::Begin, view);
    m_parts.m_dictionaryScreen->Cleanup();
}

void GameHud::Cleanup() {
    // The handles are emptied before anything is taken down, so a call that comes back into this
    // object meanwhile finds no parts. The local copy keeps the HUD screen at hand for the work
    // below.
    const Parts parts = std::exchange(m_parts, {});
    // Either nothing was loaded, as before the first game or after an earlier Cleanup, or the
    // screen manager has already gone, and Screens() must not be called then.
    if (!parts.m_hudScreen || !ScreenManager::Exists())
        return;
    parts.m_hudScreen->Cleanup();
    Screens().HidePieces();
    // Screens outside the list are left as they are, so one that does not belong to the game can
    // stay open across the change.
    for (const ScreenType type : GAME_SCREENS) {
        if (Screens().GetIsDisplayingScreen(type))
            Screens().GetScreen(type)->ForceDisable();
    }
}

void GameHud::ChooseGameMode(std::function<void(GameMode)> onChosen) {
    Screens().GetScreen<ModeSelectScreen>()->Initialize(std::move(onChosen), true);
}

void GameHud::ShowLastTurnReplay(AnimatedState&, bool hideOtherScreens) {
    Screens().DisplayScreen<LastTurnReplayScreen>(hideOtherScreens);
}

bool GameHud::GetIsShowingTurnSent() const {
    return Screens().GetIsDisplayingScreen<TurnSentScreen>();
}

// Before Load and after Cleanup the handle is empty, so this and the similar setters below do
// nothing, while the matching question is answered with false.
void GameHud::SetTurnOptionsShown(bool isShown) {
    Tell(m_parts.m_turnOptions, &ButtonBar::SetDisplayState, isShown);
}

bool GameHud::GetAreTurnOptionsShown() const {
    return m_parts.m_turnOptions && m_parts.m_turnOptions->GetDisplayState();
}

void GameHud::SetPlayActive(bool isActive) {
    Tell(m_parts.m_turnOptions, &TurnOptionsPiece::SetPlayActive, isActive);
}

void GameHud::PlayInputBlocked() {
    Tell(m_parts.m_turnOptions, &TurnOptionsPiece::PlayInputBlocked);
}

void GameHud::SetReplayButtonsShown(bool isShown) {
    Tell(m_parts.m_replayButtons, &ButtonBar::SetDisplayState, isShown);
}

void GameHud::SetCancelEnabled(bool isEnabled, bool isTutorial) {
    Tell(m_parts.m_replayButtons, &ReplayButtonsPiece::SetCancelEnabled, isEnabled, isTutorial);
}

void GameHud::PlaySpeedupAnim() {
    Tell(m_parts.m_replayButtons, &ReplayButtonsPiece::PlaySpeedupAnim);
}

// Without the counter there is no announcement either. Otherwise the count changes in any case,
// and announcing it also opens the new turn screen with the same number over the screens already
// shown.
void GameHud::SetTurnsRemaining(int turns, bool announce) {
    if (!m_parts.m_turnsRemaining)
        return;
    m_parts.m_turnsRemaining->SetTurnsRemaining(turns);
    if (announce)
        Screens().DisplayScreen<NewTurnScreen>(false)->Initialize(turns);
}

// A level's objectives stay open to be watched as the words score, and so does the list of words beside them.
void GameHud::OnMatchesStart() {
    // Null when the game has no objectives or their tab is not selected. A dynamic_cast of null
    // gives null, so both tests below then fail and the tabs are dismissed in the ordinary way.
    const ObjectiveModePiece* open =
        m_parts.m_objectives && m_parts.m_objectives->GetIsSelected() ? m_parts.m_objectives.Get() : nullptr;
    if (dynamic_cast<const AdventureModePiece*>(open))
        return;
    // Daily objectives stay open too, but the list of words goes at once. In the remaining case
    // its removal is handed to DismissTabs as a callback, so the HUD screen decides when it runs.
    if (dynamic_cast<const DailyModePiece*>(open))
        RemovePotentialWords();
    else if (m_parts.m_hudScreen)
        m_parts.m_hudScreen->DismissTabs([this] { RemovePotentialWords(); });
}

void GameHud::DismissTabs() {
    Tell(m_parts.m_hudScreen, &HudScreen::DismissTabs, nullptr);
}

void GameHud::HideAllTabs() {
    Tell(m_parts.m_hudScreen, &HudScreen::HideAllTabs);
}

bool GameHud::GetIsDisplayingTabs() const {
    return m_parts.m_hudScreen && m_parts.m_hudScreen->GetIsDisplayingTabs();
}

// With no HUD loaded the answer is the base class's own share, so the caller gets a usable number
// in either case.
float GameHud::GetHudHeightShare() const {
    return m_parts.m_hudScreen ? m_parts.m_hudScreen->GetHudHeightShare() : BoardHud::GetHudHeightShare();
}

void GameHud::ForceRefreshSwapOptions() {
    Tell(m_parts.m_swapLetters, &SwapLettersPiece::ForceRefreshOptions);
}

void GameHud::AddWord(const Word& word) {
    Tell(m_parts.m_dictionaryScreen, &DictionaryScreen::AddWord, word, true);
}

void GameHud::RemoveWord(std::string_view text) {
    Tell(m_parts.m_dictionaryScreen, &DictionaryScreen::RemoveWord, text);
}

// The list is a tab of the HUD screen, which RemovePotentialWords later unregisters it from, so it
// is opened only when that screen is loaded.
void GameHud::ShowPotentialWords(std::span<const Word> words) {
    if (m_parts.m_hudScreen)
        PotentialWordsPiece::Open(words);
}

bool GameHud::GetHasPotentialWords() const {
    return FindPotentialWords() != nullptr;
}

// Changes a list that is already open; unlike ShowPotentialWords it does not open one.
void GameHud::RefillPotentialWords(std::span<const Word> words) {
    Tell(FindPotentialWords(), &PotentialWordsPiece::Populate, words);
}

void GameHud::TogglePotentialWords() {
    Tell(FindPotentialWords(), &HudTab::OnTabButtonPressed);
}

// Does nothing when no list is open, so OnMatchesStart can call it without asking first.
void GameHud::RemovePotentialWords() {
    if (const auto tab = FindPotentialWords())
        m_parts.m_hudScreen->UnregisterHudTab(*tab);
}

// The button is not among the parts gathered by Load but is loaded here, when words are asked for.
// A failed load is passed over, where Require would throw.
void GameHud::FindWords() {
    if (auto* button = m_parts.m_hudScreen ? Screens().LoadPiece<FindWordsButtonPiece>() : nullptr) {
        Screens().DisplayPiece(button);
        button->ToggleWords();
    }
}

// The preview is drawn from the running game's view, so without a game the call is dropped even if
// the piece is there.
void GameHud::UpdateCascadePreview(const StateWord& row, int startColourIndex, bool forceRefresh) {
    if (AnimatedState* view = FindRunningGame())
        Tell(m_parts.m_cascadePreview, &CascadePreviewPiece::UpdateVisuals, *view, row, startColourIndex, forceRefresh);
}

void GameHud::SetCascadeDisplay(int cascadeCount, bool isShown) {
    Tell(m_parts.m_cascadePreview, &CascadePreviewPiece::SetCascadeDisplay, cascadeCount, isShown);
}

void GameHud::SetCascadeSkipAnimation(bool skip) {
    Tell(m_parts.m_cascadePreview, &CascadePreviewPiece::SetSkipAnimation, skip);
}

void GameHud::ClearCascadePreview() {
    Tell(m_parts.m_cascadePreview, &CascadePreviewPiece::Clear);
}

void GameHud::ResetCascadePreview() {
    Tell(m_parts.m_cascadePreview, &CascadePreviewPiece::ResetState);
}

bool GameHud::GetHasRareLetterMission() const {
    return m_parts.m_missions && m_parts.m_missions->GetHasRareLetterMission();
}

// A game without missions gives an empty handle, as there is no routine to follow.
RoutineHandle GameHud::UpdateMissions() {
    return m_parts.m_missions ? m_parts.m_missions->UpdateData() : RoutineHandle();
}

void GameHud::SaveCurrentMissions() {
    Tell(m_parts.m_missions, &ObjectivesPiece::SaveCurrentMissions);
}

// Adverts do not belong to m_parts, so this and ShowAdvert work whether or not a game's HUD is
// loaded.
bool GameHud::GetIsShowingAdvert() const {
    const AdScreen* screen = Screens().GetScreen<AdScreen>();
    return screen && screen->GetIsInAd();
}

void GameHud::ShowAdvert(std::string_view placement, OnRequestSuccess onComplete) {
    AdScreen::Show(placement, std::move(onComplete));
}

void GameHud::UpdateObjectiveStats(const MatchesContainer& matches) {
    Tell(m_parts.m_objectives, &ObjectiveModePiece::UpdateStats, *FindRunningGame(), matches);
}

void GameHud::SetChallengeScores(int64_t score, int64_t cascades, int64_t bestWordScore) {
    Tell(m_parts.m_objectives, &ObjectiveModePiece::SetChallengeScores, score, cascades, bestWordScore);
}

// The cast gives null both for a game without objectives and for objectives of another mode, and
// the chapter is then ignored.
void GameHud::ShowDailyChapter(int chapterIndex) {
    if (auto* daily = dynamic_cast<DailyModePiece*>(m_parts.m_objectives.Get()))
        daily->ShowChapter(chapterIndex);
}

int GameHud::GetRequiredStars() const {
    return m_parts.m_objectives ? m_parts.m_objectives->GetRequiredStars() : 0;
}

// An empty result means that the game has no objectives, which keeps it apart from objectives with
// no stars earned yet. GetRequiredStars makes no such difference and answers 0 without objectives.
std::optional<ChallengeProgress> GameHud::GetObjectiveStars() const {
    return m_parts.m_objectives ? std::optional(m_parts.m_objectives->GetStars()) : std::nullopt;
}

void GameHud::DismissChallengeProgress() {
    Tell(m_parts.m_objectives, &HudTab::Hide);
}

// Finds what a tutorial step should point at. The three helpers give a part's whole node, the
// sheet of a tab, or the button that opens the tab; they are generic because the parts differ in
// type. A part that this game lacks gives an empty handle, for example the swap letters sheet in a
// puzzle game, so the caller has to expect one.
Handle<Node> GameHud::GetTutorialTarget(HudTarget target) const {
    const auto nodeOf = [](const auto& part) { return part ? Handle<Node>(part->GetNode()) : Handle<Node>(); };
    const auto sheetOf = [](const auto& tab) { return tab ? Handle<Node>(tab->GetVisuals()) : Handle<Node>(); };
    const auto tabButtonOf = [](const auto& tab) { return tab ? Handle<Node>(tab->GetTabButton()) : Handle<Node>(); };
    const HudScreen* hudScreen = m_parts.m_hudScreen;
    switch (target) {
    case HudTarget::HINTS_BUTTON:
        return hudScreen ? hudScreen->GetHintsButton() : nullptr;
    case HudTarget::DICTIONARY_BUTTON:
        return hudScreen ? hudScreen->GetDictionaryButton() : nullptr;
    case HudTarget::MENU_BUTTON:
        return nodeOf(m_parts.m_menuButton);
    case HudTarget::MISSIONS:
        return sheetOf(m_parts.m_missions);
    case HudTarget::MISSIONS_TAB_BUTTON:
        return tabButtonOf(m_parts.m_missions);
    case HudTarget::SWAP_LETTERS:
        return sheetOf(m_parts.m_swapLetters);
    case HudTarget::HIGHLIGHTS_TAB_BUTTON:
        return tabButtonOf(m_parts.m_highlights);
    case HudTarget::OBJECTIVES:
        return sheetOf(m_parts.m_objectives);
    }
    // Reached only by a value without a case above, so a new target yields an empty handle until
    // it is given one.
    return {};
}

void GameHud::SetSwapTutorial(ScriptMachine& script) {
    Tell(m_parts.m_swapLetters, &SwapLettersPiece::SetTutorial, script);
}

// The caption is loaded at the moment it is needed, and if that fails the game ends without it.
void GameHud::ShowEndGameText() {
    if (auto* caption = Screens().LoadPiece<EndGameTextPiece>())
        caption->PlayAnimation();
}

void GameHud::SetIsFaded(bool isFaded) {
    Screens().SetIsFaded(isFaded);
}

// Clears the view but keeps the parts: m_parts stays filled, so later calls still reach them until
// Cleanup.
void GameHud::FadeOut() {
    if (!m_parts.m_hudScreen)
        return;
    m_parts.m_hudScreen->FadeOut();
    ClearCascadePreview();
    Screens().HideScreen(ScreenType::GAME_INFO);
    // A completed Load has filled both this handle and the menu button's, since Require throws on
    // a missing piece. That is why the test of the HUD screen above stands for all three.
    m_parts.m_turnsRemaining->GetNode().SetActive(false);
    m_parts.m_menuButton->GetNode().SetActive(false);
}

} // namespace glyph
