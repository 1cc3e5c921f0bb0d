// A player's device with a game scene and no window, played by pointer. Its HUD only takes notes.
#pragma once

#include "autoplay/WordSeeker.h"
#include "board/sound/SfxManager.h"
#include "core/Assets.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/templates/TemplateLibrary.h"
#include "progress/PlayerProgress.h"
#include "rules/words/WordManager.h"
#include "support/BoardPlay.h"
#include "support/GameFixture.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"

namespace glyph {

// Runs a real game scene frame by frame for a test, feeding it pointer events and keeping a record
// of what the game reports back. A test calls Start first, since the view, state and input
// accessors all reach through the game that it creates. Moves then become pointer events, each
// followed by an engine step, and Settle steps on until the board is at rest. What the game shows
// lands in the HUD's fields, while endings and failure messages gather in the rig's own lists.
struct NotingHud : BoardHud {
    void Load(AnimatedState&) override {
        if (m_failsToLoad)
            throw std::runtime_error("no such piece");
    }
    void SetTurnOptionsShown(bool isShown) override { m_showsTurnOptions = isShown; }
    bool GetAreTurnOptionsShown() const override { return m_showsTurnOptions; }
    bool GetIsDisplayingTabs() const override { return m_showsTabs; }
    void PlayInputBlocked() override { ++m_blockedCount; }
    void SetTurnsRemaining(int turns, bool) override { m_turns = turns; }
    void AddWord(const Word& word) override { m_words.insert(word.m_text); }
    void RemoveWord(std::string_view text) override { m_words.erase(std::string(text)); }
    // Each call replaces the list, whereas AddWord and RemoveWord change their set one word at a
    // time.
    void ShowPotentialWords(std::span<const Word> words) override {
        m_potentialWords.assign(words.begin(), words.end());
    }
    std::optional<ChallengeProgress> GetObjectiveStars() const override { return m_stars; }
    bool GetIsShowingAdvert() const override { return m_showsAdvert; }
    // The greeting screen lets the replay go once the player is ready; this one waits to be told.
    void ShowLastTurnReplay(AnimatedState& view, bool hideOtherScreens) override {
        if (!m_holdsGreeting)
            BoardHud::ShowLastTurnReplay(view, hideOtherScreens);
    }

    bool m_failsToLoad = false;
    bool m_holdsGreeting = false;
    bool m_showsTurnOptions = false;
    bool m_showsTabs = false;
    // An advert that plays on, however often one is asked for. Others fail at once.
    bool m_showsAdvert = false;
    int m_blockedCount = 0;
    // Stays -1 until the game first reports a count, so a test can tell that from a report of 0.
    int m_turns = -1;
    std::set<std::string> m_words;
    std::vector<Word> m_potentialWords;
    std::optional<ChallengeProgress> m_stars;
};

class BoardRig {
public:
    BoardRig() {
        m_progress.m_save.Initialize();
        m_progress.m_profile.SetIdentity("you", "You");
    }

    void LoadWholeDictionary() {
        // The old list is destroyed before the new one is read and built, so the two scopes never
        // overlap.
        m_words.reset();
        m_words.emplace(Assets::Read(WordManager::WORD_LIST_ASSET));
    }
    void Own(UpgradeType upgradeType, int level) { m_progress.m_wallet.SetUpgradeLevel(upgradeType, level); }

    GameLoadingData GetGameData(GameMode gameMode, uint32_t seed = 1) {
        GameLoadingData data{.m_gameMode = gameMode,
                             .m_gameMetaData = m_progress.m_profile.GetLocalUser().CreateSoloMetaData(),
                             .m_seed = seed};
        // The partner is appended after the local user's own entry, so a co-op game starts with
        // one player more than the solo metadata holds.
        if (GetIsCoopMode(gameMode))
            data.m_gameMetaData->m_players.emplace_back(PlayerEntry("partner", "Partner", true));
        return data;
    }

    // May be called again on the same rig. The old game's node is destroyed and a frame stepped
    // before the next scene is instantiated, but m_endings and m_failures are not cleared and keep
    // the entries of earlier games.
    void Start(GameLoadingData data, std::string_view scene = "GameScene") {
        if (m_game) {
            m_game->GetNode().Destroy();
            Step();
        }
        m_game = Instantiate<GameStateManager>(scene, m_engine.GetWorld().GetActiveScene());
        // The listeners are attached before StartGame, so that a failure signalled while the game
        // starts is recorded too.
        m_game->Listen(m_game->m_gameFinished, [this](GameEnding ending) { m_endings.push_back(ending); });
        for (auto* signal : {&m_game->m_failedToLoad, &m_game->m_turnExpired})
            m_game->Listen(*signal, [this](const std::string& message) { m_failures.push_back(message); });
        m_game->StartGame(std::move(data), m_progress, &m_hud);
        Step();
    }

    // With those letters on the board, and as many dealt for each turn.
    void Start(GameMode gameMode, std::string_view letters) {
        Start(GetGameData(gameMode));
        Lay(GetState().GetBoardGroupIndex(), letters);
    }

    void Lay(int groupIndex, std::string_view letters) {
        GetState().GetGroup(groupIndex).SetCards(ToUtf16(letters));
        // Outside co-op the group's spawn count follows the row: laying "CAT" sets it to 3. In
        // co-op the count is left as it was.
        if (!GetState().GetIsCoopMode())
            GetState().GetGroup(groupIndex).SetCardsToSpawn(static_cast<int>(letters.size()));
        GetView().Synchronize(false);
        Wait(1);
    }

    AnimatedState& GetView() const { return *Handle(m_game->GetCurrentAnimatedState()); }
    State& GetState() const { return GetView().GetState(); }
    InputController& GetInput() const { return *m_game->GetInputController(); }
    std::string GetShownBoard() const { return GetView().GetBoardGroup().GetCurrentWord(); }
    Vec2 GetSlot(int index) const { return GetSlotOnScreen(GetView(), GetState().GetBoardGroupIndex(), index); }

    void Step() { m_engine.Step(); }
    void Wait(float seconds) {
        for (float waited = 0; waited < seconds; waited += Engine::FRAME_SECONDS)
            Step();
    }
    // The condition is tested before the first step, so one that already holds costs no frame.
    // After 36,000 steps in vain it throws, so a stuck game ends the test instead of hanging it.
    void WaitUntil(const std::function<bool()>& condition) {
        for (int frame = 0; !condition(); ++frame) {
            if (frame == 60 * 600)
                throw std::runtime_error("waited in vain");
            Step();
        }
    }
    void Settle() {
        WaitUntil([this] { return GetIsAtRest(GetView()); });
    }

    void Point(PointerPhase phase, Vec2 position, int pointerId = PointerChange::MOUSE) {
        Input::FeedPointer({pointerId, phase, position});
        Step();
    }
    void Tap(const Component& target) {
        const Vec2 position = GetInput().WorldToScreen(target.GetNode().GetWorldPosition());
        Point(PointerPhase::DOWN, position);
        Point(PointerPhase::UP, position);
    }
    // Leaves the card held: a Drop must follow. The target slot is asked for anew in each of the
    // 15 frames, because the rows shift while the card travels.
    void Carry(const MoveActionData& move) {
        Point(PointerPhase::DOWN, GetSlotOnScreen(GetView(), move.m_startGroupIndex, move.m_startIndex));
        for (int frame = 0; frame < 15; ++frame)
            Point(PointerPhase::MOVE, GetSlotOnScreen(GetView(), move.m_endGroupIndex, move.m_newIndex));
    }
    // Lets go wherever the mouse was last put, so after Carry that is the last slot position it
    // aimed at.
    void Drop() { Point(PointerPhase::UP, Input::GetMousePosition()); }
    void Drag(int from, int to) {
        Carry({from, to, GetState().GetBoardGroupIndex(), GetState().GetBoardGroupIndex()});
        Drop();
        Settle();
    }

    // Until a word on the way has scored.
    void Spell(std::string_view lineup) {
        // Stops when cards can no longer be selected, when the seeker has no further move, or
        // after MAX_ROW_LENGTH moves, which keeps a lineup that is never reached from looping
        // forever.
        for (int moves = 0; GetView().GetCanSelectCards() && moves < MAX_ROW_LENGTH; ++moves) {
            const auto move = WordSeeker::GetNextMove(GetState(), lineup);
            if (!move)
                return;
            Carry(*move);
            Drop();
            Settle();
        }
    }
    void Submit() {
        SubmitTurn(GetView());
        Settle();
    }
    void PlayTurn() {
        const int turns = GetState().GetTurnsRemaining();
        Spell(WordSeeker(turns).ChooseLineup(GetState()));
        Submit();
        // A submission need not use up a turn. If the count was 5 and is still 5 once the board
        // has settled, a second submission follows; if it is already 4, none does.
        if (GetState().GetTurnsRemaining() == turns)
            Submit();
    }

    // The game ends its sound service as it quits, after the scene; a rig does the same, so that the chord and the
    // volumes that one test leaves are never where the next begins.
    struct SoundService {
        // Members are destroyed in reverse order of declaration, so being declared first makes
        // this run last, after the engine and the game handle are gone.
        ~SoundService() { SfxManager::DestroyInstance(); }
    } m_soundService;
    std::optional<ScopedWordList> m_words{std::in_place, GameFixture::WORDS};
    TemporaryFolder m_folder;
    ManualClock m_clock;
    RandomSource m_random{1};
    // Built from the folder, the clock and the random source, so it has to stay declared below
    // them.
    PlayerProgress m_progress{m_folder.GetPath(), m_clock, m_random};
    NotingHud m_hud;
    std::vector<GameEnding> m_endings;
    std::vector<std::string> m_failures;
    // Declared after the progress, the HUD and the two lists, which the running game refers to, so
    // that the engine is destroyed while they still exist.
    Engine m_engine;
    Handle<GameStateManager> m_game;
};

} // namespace glyph
