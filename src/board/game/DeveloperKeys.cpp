// Shortcuts that end, scramble or save a game, and a look into a puzzle's script: four fingers on the screen, or E.
#include "board/game/DeveloperKeys.h"

#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/HintManager.h"
#include "core/RandomSource.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "progress/PlayerProgress.h"
#include "rules/actions/MoveAction.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr int SCRAMBLE_MOVES = 50;

class DeveloperKeys : public BoardPart {
    // In other builds the component is switched off here, since the key tests in OnUpdate do not
    // check the build themselves.
    void OnCreate() override { SetEnabled(GLYPH_DEVELOPER); }

    void OnUpdate() override {
        AnimatedState& view = GetAnimatedState();
        GameStateManager& manager = view.GetGameStateManager();
        if (Input::GetKeyDown(Key::S))
            manager.SaveGame();
        if (Input::GetKeyDown(Key::E) && !manager.GetIsPaused())
            view.GetEndSequence().EndGame();
        if (Input::GetKeyDown(Key::DIGIT_1))
            view.DoShuffleAction();
        // Answers the hint manager as a finished advert would, without showing one. Hints that a
        // tutorial has overridden are left alone.
        if (Input::GetKeyDown(Key::W) && !HintManager::Instance().GetIsInTutorialOverride())
            HintManager::Instance().OnAdComplete(true);
        if (Input::GetKeyDown(Key::M))
            Scramble(manager.GetProgress().m_random);
        if (GetIsPuzzleMode(view.GetCurrentGameMode()) && (Input::GetTouches().size() > 3 || Input::GetKeyDown(Key::E)))
            ShowPuzzleScript(manager.GetNode(), view.GetBoardGroup());
    }

    // Where the puzzle's script has got to, and which of its actions are done.
    static void ShowPuzzleScript(const Node& game, CardGroupVisualizer& board) {
        // Only the first running script is described, since the return ends the search. With none
        // running, no note appears.
        for (const ScriptMachine* script : game.GetComponentsInChildren<ScriptMachine>()) {
            if (script->GetIsRunning())
                return board.ShowNote(script->DescribeActiveState());
        }
    }

    // Shuffles the active player's own row through real moves, so they enter the log as a player's
    // would. With seven cards, last is 6 and both ends of a move are drawn from 0 to 6.
    void Scramble(RandomSource& random) const {
        const int hand = GetState().GetActivePlayerIndex();
        for (int move = 0; move < SCRAMBLE_MOVES; ++move) {
            const int last = GetState().GetGroup(hand).GetCardCount() - 1;
            const int from = random.Range(0, last);
            GetState().DoGameAction(MoveActionData(from, random.Range(0, last), hand, hand).CreateAction());
        }
        // The rules have made every move by now. One call after the loop lets the screen catch up
        // with them all.
        GetAnimatedState().GetActionPlayer().AnimateGameActions();
    }
};

} // namespace

REGISTER_COMPONENT(DeveloperKeys);

// For keys handled outside this component, which is why the build is tested here again.
bool GetDeveloperKeyDown(Key key) {
    return GLYPH_DEVELOPER && Input::GetKeyDown(key);
}

} // namespace glyph
