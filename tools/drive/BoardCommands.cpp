// Playing on the board, with the drags that a finger would make.
#include "Driver.h"
#include "Script.h"
#include "autoplay/WordSeeker.h"
#include "core/Workers.h"
#include "engine/math/ParseValue.h"
#include "engine/scene/ComponentType.h"
#include "engine/templates/TemplateLibrary.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "rules/words/WordManager.h"
#include "support/BoardPlay.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

// Carry spends this long on the first leg of a drag and AIM_SECONDS on the second, which corrects
// for rows that have shifted in the meantime.
constexpr float CARRY_SECONDS = 0.15f;
// The rows make room for a card as it arrives.
constexpr float AIM_SECONDS = 0.2f;
// A long cascade takes its time.
constexpr float TURN_PATIENCE = 300;

// A missing game counts as settled, so a script can settle after the last turn has closed the
// board. The view is looked up afresh each frame for that reason. WaitUntil steps before it
// checks, so input fed just before gets at least one frame to start moving the board.
void Settle(Driver& driver) {
    driver.WaitUntil(
        [] {
            const AnimatedState* view = FindRunningGame();
            return !view || GetIsAtRest(*view);
        },
        "the board does not come to rest", TURN_PATIENCE);
}

// Being at rest is not enough to start a drag. The hit test at the board's first slot must find
// the input controller's own node, so a popup or panel that covers that slot keeps the wait going.
// The reference is looked up again after the wait, and callers that let frames pass in a loop keep
// it in a Handle.
AnimatedState& WaitForCards(Driver& driver) {
    // Boots the game if none is running. A game left by Launch alone, as in stage-game, is kept as
    // it is.
    driver.GetApp();
    driver.WaitUntil(
        [] {
            const AnimatedState* view = FindRunningGame();
            return view && GetIsAtRest(*view) && view->GetCanSelectCards() &&
                   EventSystem::HitTest(GetSlotOnScreen(*view, view->GetState().GetBoardGroupIndex(), 0)) ==
                       &view->GetInputController()->GetNode();
        },
        "the cards cannot be picked", TURN_PATIENCE);
    return *FindRunningGame();
}

// Presses on the card's slot and brings it over the target, but leaves the finger down. The caller
// decides whether to let go: Spell does at once, while the carry command keeps holding.
void Carry(Driver& driver, const AnimatedState& view, const MoveActionData& move) {
    driver.FeedPointer(PointerPhase::DOWN, GetSlotOnScreen(view, move.m_startGroupIndex, move.m_startIndex));
    if (!view.GetInputController()->GetHasCardSelected())
        throw std::runtime_error("the press picked no card");
    // The target slot is located again for each leg, because MovePointer fixes its end point when
    // it starts while the rows may still be making room. The first leg goes to where the slot was,
    // the second to where it has moved, and the last frame settles any remainder.
    for (const float seconds : {CARRY_SECONDS, AIM_SECONDS, Engine::FRAME_SECONDS})
        driver.MovePointer(GetSlotOnScreen(view, move.m_endGroupIndex, move.m_newIndex), seconds);
    // The game may drop the selection during the drag. Releasing then would move nothing, so the
    // cause is reported here and not as a drag without effect.
    if (!view.GetInputController()->GetHasCardSelected())
        throw std::runtime_error("the card was taken from the finger");
}

// False when a word on the way has scored, and the cards are no longer the player's to move.
bool Spell(Driver& driver, const std::string& word) {
    const Handle<AnimatedState> view = WaitForCards(driver);
    // The finder is asked again after every drag, from the state as it now stands, so a move is
    // not planned on cards that have since shifted. The loop ends when it has no further move to
    // offer.
    while (const auto move = WordSeeker::GetNextMove(view->GetState(), word)) {
        const std::string before = view->GetLetterStates();
        Carry(driver, *view, *move);
        // Lets go where the pointer already is, so the card drops at the place that Carry aimed
        // for.
        driver.FeedPointer(PointerPhase::UP, Input::GetMousePosition());
        // This has to be read before Settle. The cards are locked while a score plays out, and
        // once the board is at rest they may be free again, which would hide that a word has
        // scored.
        const bool hasScored = !view->GetCanSelectCards();
        Settle(driver);
        if (hasScored)
            return false;
        // Without this check a drag that changes nothing would make the finder offer the same move
        // again, and the loop would not end.
        if (view->GetLetterStates() == before)
            throw std::runtime_error(fmt::format("a drag left the cards as {}", before));
    }
    return true;
}

// Matches the component by its registered class name and passes over those that are inactive or
// disabled. Null means that no HUD offers a button, and Submit then ends the turn directly.
const Node* FindPlayButton() {
    for (const Component* component : World::Get().FindObjectsOfTypeAll<Component>()) {
        const auto* type = ComponentType::FindClass(*component);
        if (type && type->m_name == "SubmitTurnButton" && component->GetIsActiveAndEnabled())
            return &component->GetNode();
    }
    return nullptr;
}

// By the HUD's button, unless the board stands alone.
void Submit(Driver& driver) {
    if (const Handle<const Node> button = FindPlayButton()) {
        // Computed on each use, since the button may still be sliding into place while Submit
        // waits for it.
        const auto getCentre = [&button] { return button->GetWorldBounds().GetCentre(); };
        driver.Wait(AIM_SECONDS);
        // Waits until a press at the centre would land on this very node, so a button covered by
        // something else is not tapped through it.
        driver.WaitUntil([&] { return EventSystem::FindPressTarget(getCentre()) == button; },
                         "the play button is out of reach");
        driver.Tap(getCentre());
    } else {
        SubmitTurn(*FindRunningGame());
    }
}

void PlayTurn(Driver& driver) {
    const Handle<AnimatedState> view = WaitForCards(driver);
    // The count from before any drag tells whether the turn has ended. If there are 5 turns left
    // and the first press only scores, the count is still 5 and a second press follows; once it
    // reads 4, no more are made.
    const int turns = view->GetState().GetTurnsRemaining();
    // The result of Spell is not needed. If a word scored on the way and used up the turn, the
    // changed count keeps the loop below from pressing at all.
    Spell(driver, WordSeeker(turns).ChooseLineup(view->GetState()));
    // Some modes score on one press, and end the turn on a second.
    for (int press = 0; press < 2 && view && view->GetState().GetTurnsRemaining() == turns; ++press) {
        Submit(driver);
        Settle(driver);
    }
}

// Uses Launch without Boot, so the usual start of the game does not run and what a board needs is
// prepared here: the save, the word list and the players. A game that was already running is
// replaced.
void StageGame(Driver& driver, const Line& line) {
    World& world = driver.Launch().GetEngine().GetWorld();
    PlayerProgress& progress = PlayerProgress::Instance();
    if (!progress.m_save.GetHasFinishedLoadingSave())
        progress.m_save.Initialize();
    WordManager::LoadWordsList();
    // Lets the workers finish before the game starts, so that the board does not depend on how
    // quickly they run.
    Workers::WaitUntilIdle();

    GameLoadingData data{.m_gameMode = ParseValue<GameMode>(line.GetWord(0)),
                         .m_gameMetaData = progress.m_profile.GetLocalUser().CreateSoloMetaData()};
    // The solo data describes one player, and a cooperative mode needs a partner beside them.
    if (GetIsCoopMode(data.m_gameMode))
        data.m_gameMetaData->m_players.emplace_back(PlayerEntry("partner", "Robin", true));
    auto& game = Instantiate<GameStateManager>("GameScene", world.GetActiveScene());
    game.StartGame(std::move(data), progress, nullptr);
    driver.Step();
}

const Command STAGE_GAME("stage-game MODE", "shows a board of that mode in place of the game, with no HUD", StageGame);

const Command LAY("lay LETTERS", "replaces the board's cards behind the game's back",
                  [](Driver& driver, const Line& line) {
                      AnimatedState& view = WaitForCards(driver);
                      CardGroup& board = view.GetState().GetBoardGroup();
                      board.SetCards(ToUtf16(line.GetWord(0)));
                      // Follows SetCards because the count is taken from the new cards. A
                      // cooperative board has none marked to spawn, and any other board has all of
                      // them.
                      board.SetCardsToSpawn(view.GetState().GetIsCoopMode() ? 0 : board.GetCardCount());
                      // The state was changed underneath the view, so the view has to be brought
                      // into line with it before frames pass.
                      view.Synchronize(true);
                      driver.Wait(1);
                  });

const Command SPELL("spell WORD", "drags cards until the board begins with the word",
                    [](Driver& driver, const Line& line) {
                        // The check is skipped when a word has scored, as the cards have then
                        // moved on. Otherwise the board need only begin with the word: for CAT, a
                        // board that reads CATS passes.
                        if (Spell(driver, line.GetWord(0)) &&
                            !FindRunningGame()->GetBoardGroup().GetCurrentWord().starts_with(line.GetWord(0)))
                            throw std::runtime_error("the cards are " + FindRunningGame()->GetLetterStates());
                    });

const Command
    CARRY("carry FROM TO", "picks the board's card at one place, from 0, and holds it over another",
          [](Driver& driver, const Line& line) {
              const AnimatedState& view = WaitForCards(driver);
              const int board = view.GetState().GetBoardGroupIndex();
              // Both groups are the board's, so the card moves within it. The finger stays down
              // until a release command.
              Carry(driver, view, {ParseValue<int>(line.GetWord(0)), ParseValue<int>(line.GetWord(1)), board, board});
          });

// Waits for the cards first, so that the letters, score and turns are not read in the middle of a
// cascade. The note and the later comparison both use this text, so a change in any of the three
// shows.
std::string DescribeGame(Driver& driver) {
    const AnimatedState& view = WaitForCards(driver);
    return fmt::format("{} with {} points and {} turns", view.GetLetterStates(), view.GetState().GetScore(),
                       view.GetState().GetTurnsRemaining());
}

// Lasts from one command to the next and holds a single note; a later note-game replaces it.
std::string s_notedGame;

const Command NOTE_GAME("note-game", "remembers the cards, the score and the turns that are left",
                        [](Driver& driver, const Line&) { s_notedGame = DescribeGame(driver); });

const Command EXPECT_NOTED_GAME("expect-noted-game", "fails unless the game stands as it was noted",
                                [](Driver& driver, const Line&) {
                                    if (const std::string game = DescribeGame(driver); game != s_notedGame)
                                        throw std::runtime_error(fmt::format("it is {}, not {}", game, s_notedGame));
                                });

const Command SUBMIT("submit", "presses the play button", [](Driver& driver, const Line&) { Submit(driver); });

const Command SETTLE("settle", "waits until the board is at rest", [](Driver& driver, const Line&) { Settle(driver); });

const Command PLAY_TURN("play-turn", "spells words that the finder offers, and submits until the turn has ended",
                        [](Driver& driver, const Line&) { PlayTurn(driver); });

const Command PLAY_GAME("play-game", "plays every turn that is left of a game for one",
                        [](Driver& driver, const Line&) {
                            const Handle<AnimatedState> view = WaitForCards(driver);
                            // The handle is tested before each turn, since the last one may take
                            // the board away while PlayTurn settles.
                            while (view && !view->GetState().GetIsGameEnding())
                                PlayTurn(driver);
                        });

} // namespace
} // namespace glyph
