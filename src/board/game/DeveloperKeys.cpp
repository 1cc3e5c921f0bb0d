// Shortcuts that end, scramble or save a game. They answer only in a build with GLYPH_DEVELOPER on, since a player
// types these letters too.
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/hints/HintManager.h"
#include "core/RandomSource.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "rules/actions/MoveAction.h"

namespace glyph {
namespace {

constexpr int SCRAMBLE_MOVES = 50;

class DeveloperKeys : public BoardPart {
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
        if (Input::GetKeyDown(Key::W) && !HintManager::Instance().GetIsInTutorialOverride())
            HintManager::Instance().OnAdComplete(true);
        if (Input::GetKeyDown(Key::M))
            Scramble(manager.GetProgress().m_random);
    }

    void Scramble(RandomSource& random) const {
        const int hand = GetState().GetActivePlayerIndex();
        for (int move = 0; move < SCRAMBLE_MOVES; ++move) {
            const int last = GetState().GetGroup(hand).GetCardCount() - 1;
            const int from = random.Range(0, last);
            GetState().DoGameAction(MoveActionData(from, random.Range(0, last), hand, hand).CreateAction());
        }
        GetAnimatedState().GetActionPlayer().AnimateGameActions();
    }
};

} // namespace

REGISTER_COMPONENT(DeveloperKeys);

} // namespace glyph
