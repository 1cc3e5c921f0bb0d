/*
 * Keeps the board's picture of a game, which may lag behind the rules' own state while actions are
 * animated. Initialize binds the state and spawns the rows, the first update finishes the loading,
 * and Synchronize makes the picture jump to the state. Play goes the other way: it changes the
 * state first and lets ActionPlayer bring the picture after it. The shown player, the tally and
 * the action index therefore describe what is on screen and must be moved together.
 */
#include "board/game/AnimatedState.h"

#include "board/books/BookManager.h"
#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/game/Rewinder.h"
#include "board/game/TurnDisplay.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CoopVisualizers.h"
#include "board/groups/ObjectSorter.h"
#include "board/groups/WordLines.h"
#include "board/hints/HintManager.h"
#include "board/input/InputController.h"
#include "board/looks/BoardVisual.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "board/score/HighScoreLine.h"
#include "board/sound/SfxManager.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "rules/actions/LetterActions.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/cards/State.h"
#include "rules/modes/CoopManager.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {
namespace {

// The shared kind is asked first and wins. Any group that is neither shared nor a hand gets the
// board's row.
const char* GetRowTemplate(const CardGroup& group) {
    if (dynamic_cast<const SharedGroup*>(&group))
        return "SharedRow";
    return dynamic_cast<const HandGroup*>(&group) ? "HandRow" : "BoardRow";
}

} // namespace

REGISTER_COMPONENT(AnimatedState);

void AnimatedState::OnCreate() {
    m_actionPlayer = GetNode().Require<ActionPlayer>();
    m_turnDisplay = GetNode().Require<TurnDisplay>();
    m_rewinder = GetNode().Require<Rewinder>();
    m_endSequence = GetNode().Require<EndSequence>();
    m_objectSorter = GetNode().Require<ObjectSorter>();
    // The order of the children matters: SetAnimatedActivePlayerIndex takes a visual's place in
    // this list as its player's index.
    for (BoardVisual* visual : GetNode().GetComponentsInChildren<BoardVisual>())
        m_boardVisuals.emplace_back(visual);
}

// The state is bound first because all the rest reads it, and your player is dressed before the
// rows are made from the groups. Synchronize runs here before loading is complete, so it leaves
// out the turns text and the words, which OnLoadComplete sets up.
void AnimatedState::Initialize(GameStateManager& gameStateManager) {
    m_gameStateManager = gameStateManager;
    BindState();
    m_inSingleplayerTutorial = m_state->GetWillPlaySingleplayerTutorial();
    DressYourPlayer();
    for (const auto& group : m_state->GetCardGroups())
        SpawnCardGroupVisual(group);
    Synchronize(false);
    CountGame();
    HintManager::Instance().Initialize(*this);
    SfxManager::Instance().SetTurnsElapsed(m_actionPlayer->GetTurnsElapsed());
    if (const auto& entry = GetAnimatedActivePlayer().m_playerEntry)
        gameStateManager.GetCameraController().TransitionToBackground(entry->m_background, false);
}

// Every Synchronize comes through here too, so a state that the manager has replaced is picked up
// along with its active player and, in co-op, its undo signal.
void AnimatedState::BindState() {
    m_state = m_gameStateManager->GetCurrentState();
    SetAnimatedActivePlayerIndex(m_state->GetActivePlayerIndex());
    if (auto* coop = GetModeManager<CoopManager>())
        m_endOfTurnUndone = coop->m_endOfTurnUndone.Connect([this] { m_turnDisplay->CancelEndTurnPreview(); });
}

// Copies only cosmetics, background and level from the local profile, and leaves the rest of the
// game's entry as it was. The preview is passed over, as its looks come through
// ReinitializeCosmetics.
void AnimatedState::DressYourPlayer() {
    GamePlayer* you = m_state->GetYourGamePlayer();
    if (GetIsPreview() || !you || !you->m_playerEntry)
        return;
    const PlayerEntry& profile = m_gameStateManager->GetProgress().m_profile.GetPlayerEntry();
    you->m_playerEntry->m_cosmetics = profile.m_cosmetics;
    you->m_playerEntry->m_background = profile.m_background;
    you->m_playerEntry->m_level = profile.m_level;
}

void AnimatedState::CountGame() {
    PlayerProgress& progress = m_gameStateManager->GetProgress();
    const bool isCoop = m_state->GetIsCoopMode();
    // Counted ahead of the return below, so a co-op game loaded from a file still counts as a
    // session though not as a new game.
    if (isCoop)
        progress.m_analytics.IncrementMultiplayerSessionCount();
    if (m_state->GetHasLoadedFromFile() || m_state->GetIsPuzzleMode() || GetIsSpectator())
        return;
    // The second player of a co-op game first sees it after one turn.
    if (m_state->GetTurnsElapsed() <= (isCoop ? 1 : 0))
        progress.m_save.Increment(isCoop ? MULTIPLAYER_GAMES_COUNT : SINGLEPLAYER_GAMES_COUNT);
}

// The other player's collectable group gets no row. The list of rows can thus be shorter than the
// state's list of groups, and a place in one is not a place in the other: look rows up with
// GetVisualizerByIndex.
void AnimatedState::SpawnCardGroupVisual(const std::shared_ptr<CardGroup>& group) {
    if (dynamic_cast<CollectableGroup*>(group.get()) && group->GetIndex() != m_state->GetYourPlayerIndex())
        return;
    auto& row = Instantiate<CardGroupVisualizer>(GetRowTemplate(*group), GetNode());
    m_visualizers.emplace_back(row);
    row.Initialize(group);
    m_objectSorter->AddGroup(row);
}

// Initialize must have run before the first update, since the state is used here without a test.
void AnimatedState::OnUpdate() {
    if (!m_loadComplete)
        OnLoadComplete();
    m_state->m_playTime += Time::GetDelta();
    UpdateCamera();
}

void AnimatedState::OnLoadComplete() {
    // Set before the steps below, as GetCanSelectCards refuses for as long as it is false.
    m_loadComplete = true;
    if (InputController* input = GetInputController()) {
        input->Reset();
        input->Initialize();
        if (m_state->GetIsCoopMode() && GetIsSpectator())
            input->SetInputEnabled(false);
    }
    m_objectSorter->Snap();
    // The HUD sets the missions up, which writes their key.
    const bool hadMissions = m_gameStateManager->GetProgress().m_save.HasKey(CURRENT_MISSIONS_KEY);
    GetHud().OnLoadComplete(*this);
    m_turnDisplay->SetTurnsRemainingText(m_turnDisplay->GetCurrentTurnsRemaining(), false);
    SynchronizeWords();
    m_gameStateManager->GetCameraController().ResetCamera(m_tally.GetDisplayedScore());
    HighScoreLine::CreateAll(*this);
    UpdateCardLabels();
    UpdateWordLines();
    for (const auto& row : m_visualizers)
        row->PlaySpawn(row->GetCardVisuals());
    // The tutorial starts before the turn does, so that whatever it sets up on the board is not the player's to undo.
    if (!m_gameStateManager->GetIsInReplay()) {
        m_firstTimeTutorial = ChooseFirstTimeTutorial(*this, hadMissions);
        m_gameStateManager->m_loadComplete.Emit(*this);
    }
    m_state->m_turnStartActionIndex = m_state->m_currentActionIndex;
}

void AnimatedState::SetSingleplayerTutorial(ScriptMachine& script) {
    m_singleplayerTutorial = script;
}

// Run on each update, because both the displayed score and the current colour of the cycle can
// change between frames. A player without an entry gets palette 0.
void AnimatedState::UpdateCamera() const {
    CameraController& camera = m_gameStateManager->GetCameraController();
    const auto& entry = GetAnimatedActivePlayer().m_playerEntry;
    camera.SetTargetScore(m_tally.GetDisplayedScore());
    camera.SetTargetPalette(entry ? entry->GetBackgroundPaletteIndex(ColourCycle::GetCurrentColourIndex()) : 0);
}

// Drops whatever was still to be shown and takes the state as it stands. It can be called before
// loading is complete, in which case it stops after the rows and the face.
void AnimatedState::Synchronize(bool animate) {
    BindState();
    // Comes before SynchronizeWords, which collects words only from the actions before this index.
    // With the old index it would miss words or keep ones that were undone.
    m_actionPlayer->SetAnimatedActionIndex(m_state->m_currentActionIndex);
    m_turnDisplay->SetAnimatedTurnsRemaining(m_state->GetTurnsRemaining());
    m_tally.SetDisplayedScore(m_state->GetScore());
    // Cleared first, so that a word excluded earlier does not stay excluded when the state no
    // longer says so.
    m_tally.ClearExcludedWords();
    m_tally.ExcludeWords(m_state->GetWordState().m_excludedWords);
    SynchronizeRows(animate);
    GetBoardGroup().GetFace().SetCharacter(GetAnimatedActivePlayer());
    if (!m_loadComplete)
        return;
    m_turnDisplay->SetTurnsRemainingText(m_state->GetTurnsRemaining(), false);
    SynchronizeWords();
    UpdateWordLines(true);
}

// The hints and the books are single instances shared between boards, so they are pointed at this
// board again. The old books are cleared before the shown words fill them anew. Neither the state
// nor the rows are touched.
void AnimatedState::Resume() {
    HintManager::Instance().Initialize(*this);
    if (InputController* input = GetInputController())
        input->Initialize();
    BookManager::Instance().CleanupImmediate();
    BookManager::Instance().Initialize(m_actionPlayer->GetShownWords());
    m_gameStateManager->GetCameraController().ResetCamera(m_tally.GetDisplayedScore());
    m_objectSorter->Snap();
}

// The tally and the books are both filled from the same list of shown matches, so they cannot
// disagree about which words were spelled.
void AnimatedState::SynchronizeWords() {
    const std::vector<Match> matches = m_actionPlayer->GetShownWords();
    std::vector<Word> words;
    for (const Match& match : matches)
        words.push_back({match.GetWord(), match.GetScore()});
    m_tally.SetSpelledWords(std::move(words));
    BookManager::Instance().Initialize(matches);
}

void AnimatedState::SynchronizeRows(bool animate) {
    const auto isInGame = [this](const CardPtr& card) {
        return std::ranges::any_of(m_state->GetCardGroups(),
                                   [&](const auto& group) { return std::ranges::count(group->GetCards(), card) > 0; });
    };
    // Visuals without a place in the game go before the rows are reset. One that is already
    // clearing goes even if its card is in a group, for instance when an undo has brought the card
    // back.
    for (const Handle<CardVisual>& visual : m_cardVisuals) {
        if (visual && (visual->GetIsClearing() || !isInGame(visual->GetCard())))
            visual->Cleanup();
    }
    for (const auto& row : m_visualizers) {
        row->GetNode().SetActive(true);
        // Rows are given their new groups but are not spawned or removed here. The state must
        // still have a group at each row's index, or at() throws.
        row->Initialize(m_state->GetCardGroups().at(row->GetGroupIndex()));
        row->ResetCards(animate);
    }
}

ActionPlayer& AnimatedState::GetActionPlayer() const {
    return *m_actionPlayer;
}

TurnDisplay& AnimatedState::GetTurnDisplay() const {
    return *m_turnDisplay;
}

Rewinder& AnimatedState::GetRewinder() const {
    return *m_rewinder;
}

EndSequence& AnimatedState::GetEndSequence() const {
    return *m_endSequence;
}

ObjectSorter& AnimatedState::GetObjectSorter() const {
    return *m_objectSorter;
}

GameStateManager& AnimatedState::GetGameStateManager() const {
    return *m_gameStateManager;
}

BoardHud& AnimatedState::GetHud() const {
    return m_gameStateManager->GetHud();
}

const std::shared_ptr<GameMetaData>& AnimatedState::GetGameMetaData() const {
    return m_gameStateManager->GetGameData().m_gameMetaData;
}

const GameManager& AnimatedState::GetGameManager() const {
    return m_state->GetGameManager();
}

// Null when the group has no row, as with another player's collectables.
CardGroupVisualizer* AnimatedState::GetVisualizerByIndex(int groupIndex) const {
    const auto row =
        std::ranges::find(m_visualizers, groupIndex, [](const auto& each) { return each->GetGroupIndex(); });
    return row != m_visualizers.end() ? row->Get() : nullptr;
}

CardGroupVisualizer& AnimatedState::GetBoardGroup() const {
    CardGroupVisualizer* board = GetVisualizerByIndex(m_state->GetBoardGroupIndex());
    if (!board)
        throw std::out_of_range("The game has no board");
    return *board;
}

CardGroupVisualizer* AnimatedState::GetSharedGroupVisualizer() const {
    const auto row = std::ranges::find_if(
        m_visualizers, [](const auto& each) { return dynamic_cast<SharedGroupVisualizer*>(each.Get()) != nullptr; });
    return row != m_visualizers.end() ? row->Get() : nullptr;
}

// Measures height only, and only to rows that would take the card. For a card at y = 1, rows at 0
// and 3 are 1 and 2 away, so the first is chosen. With rows at 0 and 2 the distances are equal and
// the earlier in the list stays. Null if no row takes the card.
CardGroupVisualizer* AnimatedState::GetClosestGroup(const CardVisual& cardVisual) const {
    const auto getDistance = [&](const CardGroupVisualizer* row) {
        return std::abs(row->GetNode().GetWorldPosition().y - cardVisual.GetNode().GetWorldPosition().y);
    };
    CardGroupVisualizer* closest = nullptr;
    for (CardGroupVisualizer* row : m_visualizers) {
        if (row->GetGroup().GetCanAddCard(cardVisual.GetCard().get()) &&
            (!closest || getDistance(row) < getDistance(closest)))
            closest = row;
    }
    return closest;
}

// Looks for this very card object, not for one like it. A visual that is being destroyed is
// skipped, since it may still be in the list beside its replacement.
CardVisual* AnimatedState::FindVisual(const Card& card) const {
    for (CardVisual* visual : m_cardVisuals) {
        if (visual && visual->GetCard().get() == &card && !visual->GetNode().GetIsBeingDestroyed())
            return visual;
    }
    return nullptr;
}

void AnimatedState::AddVisual(CardVisual& cardVisual) {
    // Dead handles are only skipped elsewhere and are dropped here, which keeps the list from
    // growing through a long game. For the same reason, do not add a visual while going through
    // the list.
    std::erase_if(m_cardVisuals, [](const Handle<CardVisual>& visual) { return !visual; });
    m_cardVisuals.emplace_back(cardVisual);
}

StateWord AnimatedState::GetStateWord() const {
    StateWord word;
    for (const auto& row : m_visualizers)
        word += row->GetStateWord() + u'/';
    return word;
}

// The slash after each row keeps the split between rows apart: rows AB and C give "AB/C/", rows A
// and BC give "A/BC/". GetTotalLetters gives "ABC" for both.
std::string AnimatedState::GetLetterStates() const {
    std::string letters;
    for (const auto& row : m_visualizers)
        letters += row->GetCurrentWord() + '/';
    return letters;
}

std::string AnimatedState::GetTotalLetters() const {
    std::string letters;
    for (const auto& row : m_visualizers)
        letters += row->GetCurrentWord();
    return letters;
}

// True outside puzzles. In a puzzle the target must stand unbroken somewhere in the board's row,
// so CAT is found in SCATS but not in CART.
bool AnimatedState::GetIsValidWord() const {
    const auto* puzzle = GetModeManager<PuzzleModeManager>();
    return !puzzle || GetBoardGroup().GetCurrentWord().find(puzzle->GetTargetWord()) != std::string::npos;
}

bool AnimatedState::GetHasCurrentMatches() const {
    // An empty target is found in any word and would always count as a match, so such a puzzle is
    // judged by its rows' matches instead.
    if (const auto* puzzle = GetModeManager<PuzzleModeManager>(); puzzle && !puzzle->GetTargetWord().empty())
        return GetIsValidWord();
    return std::ranges::any_of(m_visualizers, [](const auto& row) { return !row->GetCurrentMatches().GetIsEmpty(); });
}

void AnimatedState::UpdateWordLines(bool forceRefresh) const {
    for (const auto& row : m_visualizers)
        row->GetWordLines().UpdateWordLines(forceRefresh);
}

void AnimatedState::UpdateCardLabels() const {
    for (CardVisual* visual : m_cardVisuals) {
        if (visual)
            visual->UpdateCardLabels();
    }
}

void AnimatedState::SetAnimatedActivePlayerIndex(int index) {
    // Checked before anything is changed, so a bad index throws and leaves the shown player as it
    // was.
    if (!m_state->GetPlayer(index))
        throw std::out_of_range(fmt::format("The game has no player {}", index));
    m_animatedPlayerIndex = index;
    for (int player = 0; player < std::ssize(m_boardVisuals); ++player) {
        if (m_boardVisuals[player])
            m_boardVisuals[player]->SetIsActivePlayer(player == index);
    }
    if (auto* coop = GetModeManager<CoopManager>())
        coop->SetAnimatedPlayerIndex(index);
}

const GamePlayer& AnimatedState::GetAnimatedActivePlayer() const {
    return m_state->m_players.at(m_animatedPlayerIndex);
}

GameMode AnimatedState::GetCurrentGameMode() const {
    return GetAnimatedActivePlayer().m_gameMode;
}

// Speaks of the turn on screen. The state may already have passed the turn on while its end is
// still to be animated.
bool AnimatedState::GetIsYourTurnAnimated() const {
    return m_animatedPlayerIndex == m_state->GetYourPlayerIndex();
}

// The entry's upgrades come first, and the player's own are used only when there is no entry.
const UpgradeData& AnimatedState::GetAnimatedUpgradeData() const {
    const GamePlayer& player = GetAnimatedActivePlayer();
    return player.m_playerEntry ? player.m_playerEntry->m_upgradeData : player.m_currentUpgradeData;
}

bool AnimatedState::GetIsPavonaEnabled() const {
    return !GetIsAdventureMode(GetCurrentGameMode()) && GetAnimatedActivePlayer().GetCharacter(CharacterType::PAVONA);
}

bool AnimatedState::GetIsZenMode() const {
    // The qualifier is needed because the member of the same name hides the free function. A zen
    // mode played with this character does not count as zen here.
    return glyph::GetIsZenMode(GetCurrentGameMode()) && !GetIsPavonaEnabled();
}

// Outside zen, as GetIsZenMode above judges it, cancelling is always on. In zen the mode itself
// decides.
bool AnimatedState::GetIsCancellingEnabled() const {
    return !GetIsZenMode() || glyph::GetIsCancellingEnabled(GetCurrentGameMode());
}

// Outside the preview the game's own entry is left alone: the rows refresh from what they have,
// and only the background follows the given player.
void AnimatedState::ReinitializeCosmetics(const PlayerEntry& player) {
    // The game has a copy of the entry, which the collection's preview does not change.
    if (auto& entry = m_state->m_players.front().m_playerEntry; GetIsPreview() && entry) {
        entry->m_cosmetics = player.m_cosmetics;
        entry->m_background = player.m_background;
    }
    for (const auto& row : m_visualizers)
        row->CosmeticUpdate();
    m_gameStateManager->GetCameraController().TransitionToBackground(player.m_background, true);
}

bool AnimatedState::GetIsPreview() const {
    return m_state->GetGameMode() == GameMode::PREVIEW;
}

bool AnimatedState::GetIsPlayingOnline() const {
    return m_state->GetIsPlayingOnline();
}

bool AnimatedState::GetIsSpectator() const {
    return m_state->GetIsSpectator(GetGameMetaData().get());
}

// A game without metadata counts as yours. With metadata, a negative index means that you are not
// among its players.
bool AnimatedState::GetIsInGame() const {
    return !GetGameMetaData() || GetGameMetaData()->GetPlayerIndex(m_state->GetYourUserID()) >= 0;
}

bool AnimatedState::GetIsEndingGame() const {
    return m_endSequence->GetIsInEndSequence() || m_turnDisplay->GetCurrentTurnsRemaining() <= 0;
}

int AnimatedState::GetRequiredStars() const {
    return GetIsAdventureMode(GetCurrentGameMode()) ? GetHud().GetRequiredStars() : 0;
}

// May be null, so the callers here test it. SetInputEnabled and ReturnHeldCard then do nothing,
// and GetCanSelectCards treats the missing controller as no obstacle.
InputController* AnimatedState::GetInputController() const {
    return m_gameStateManager->GetInputController();
}

void AnimatedState::SetInputEnabled(bool isEnabled) const {
    if (InputController* input = GetInputController())
        input->SetInputEnabled(isEnabled);
}

void AnimatedState::ReturnHeldCard() const {
    if (InputController* input = GetInputController())
        input->ReturnCurrentCard();
}

bool AnimatedState::GetCanSelectCards() const {
    const InputController* input = GetInputController();
    // The last two questions cover actions still waiting in the log as well as the one being
    // played, so a coming match or end of turn already blocks selection. Moves do not, so the next
    // card can be picked up while the last is still settling.
    return m_loadComplete && (!input || input->GetCanSelect()) && !m_rewinder->GetIsUndoing() &&
           !m_rewinder->GetIsAwaitingLastTurn() && !m_actionPlayer->GetIsRedoing() && GetIsYourTurnAnimated() &&
           !m_actionPlayer->GetIsDoingAction<MatchAction>() && !m_actionPlayer->GetIsDoingAction<EndTurnAction>();
}

// The held card goes back before the rules change the groups under it. If a run is already
// playing, that run picks the new action up, but this callback is dropped.
void AnimatedState::Play(ActionPtr action, std::function<void(bool)> callback) {
    ReturnHeldCard();
    m_state->DoGameAction(std::move(action));
    m_actionPlayer->AnimateGameActions(false, std::move(callback));
}

void AnimatedState::DoShuffleAction() {
    // The test for a running animation matters beyond the look of it: a dropped callback would
    // leave the cascade skip switched on.
    if (!GetCanSelectCards() || m_actionPlayer->GetIsAnimating())
        return;
    GetHud().SetCascadeSkipAnimation(true);
    Play(ShuffleLettersActionData().CreateAction(), [this](bool) {
        GetHud().SetCascadeSkipAnimation(false);
        UpdateWordLines();
    });
}

void AnimatedState::ResetCards() {
    Play(ResetLettersActionData().CreateAction());
}

void AnimatedState::SetIsHintActive(bool isActive) {
    m_hintActive = isActive;
    GetBoardGroup().GetFace().SetHintVisualEnabled(isActive);
}

// The hint shows on the board whoever's turn it is, but words are loaded only on yours. The number
// of hints left is not changed here.
void AnimatedState::UseHint() {
    SetIsHintActive(true);
    if (GetIsYourTurnAnimated())
        HintManager::Instance().LoadWords();
}

void AnimatedState::GivePlayerHint() {
    if (GamePlayer* you = m_state->GetYourGamePlayer())
        ++you->m_powerups.m_hintsRemaining;
}

// Someone who has no player in the game has 0 hints, and GivePlayerHint does nothing for them.
int AnimatedState::GetHintsRemaining() const {
    const GamePlayer* you = m_state->GetYourGamePlayer();
    return you ? you->m_powerups.m_hintsRemaining : 0;
}

} // namespace glyph
