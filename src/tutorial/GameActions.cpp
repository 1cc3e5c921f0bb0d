// The actions that play a move of the game for the player, as the rules would take it from the board: a move, the
// end of a turn, a submit, or a whole word spelled. Each waits for the board to be still, and finishes once what it
// did has been shown.
#include "board/game/ActionPlayer.h"
#include "engine/script/ScriptMachine.h"
#include "rules/actions/ArrangeLettersAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/TurnActions.h"
#include "tutorial/Lookups.h"
#include "tutorial/ReadRecord.h"

namespace glyph::tutorial {
namespace {

// <DoMoveAction startIndex="2" newIndex="0" startGroupIndex="0" endGroupIndex="0"/>: the record's fields, as
// attributes.
template <class Data>
class DoAction : public ScriptAction {
protected:
    void Read(ScriptReader& reader) override { ReadRecord(reader, m_action); }
    void OnEnter() override {
        m_gameState = GameStateManager::Find();
        // Entered again, it has played its part already.
        if (m_startedFunction)
            Finish();
    }
    void OnUpdate() override {
        if (m_startedFunction || !m_gameState)
            return;
        AnimatedState* view = m_gameState->GetCurrentAnimatedState();
        if (view && view->GetActionPlayer().GetIsAnimating())
            return;
        m_startedFunction = true;
        // A game that failed to load leaves none, while the script runs on behind the notice.
        const std::shared_ptr<State>& state = m_gameState->GetCurrentState();
        if (!state)
            return Finish();
        state->DoGameAction(m_action.CreateAction());
        Animate(view);
    }
    void Reset() override {
        m_startedFunction = false;
        m_gameState = nullptr;
    }

    // Played as a redo: the player watches it.
    void Animate(AnimatedState* view) {
        if (!view) {
            Finish();
            return;
        }
        view->GetActionPlayer().AnimateGameActions(true, [machine = Handle(&GetMachine()), this](bool) {
            if (machine)
                OnAnimComplete();
        });
    }
    virtual void OnAnimComplete() { Finish(); }

    Data m_action;
    Handle<GameStateManager> m_gameState;
    bool m_startedFunction = false;
};

using DoMoveAction = DoAction<MoveActionData>;
using DoEndTurnAction = DoAction<EndTurnActionData>;
// Not the game's action of that name: this one plays it.
using SubmitTurnAction = DoAction<SubmitTurnActionData>;

// <SpellWordAction targetWord="CAT" startMatches="false"/>: moves the letters into place at once, whatever the board
// is doing.
class SpellWordAction final : public DoAction<SpellWordActionData> {
    void OnEnter() override {
        DoAction::OnEnter();
        if (m_startedFunction || !m_gameState)
            return;
        m_startedFunction = true;
        const std::shared_ptr<State> state = m_gameState->GetCurrentState();
        if (!state)
            return Finish();
        auto spell = std::make_shared<ArrangeLettersAction>(m_action);
        spell->SetCompleteCallback([machine = Handle(&GetMachine()), this](bool, const BaseAction&) {
            if (machine)
                OnMoveActionsComplete();
        });
        state->DoGameAction(std::move(spell));
        AnimatedState* view = m_gameState->GetCurrentAnimatedState();
        if (!view) {
            Finish();
            return;
        }
        view->GetActionPlayer().AnimateGameActions(true, [machine = Handle(&GetMachine()), this](bool) {
            if (machine)
                OnMoveActionsComplete();
        });
    }
    void OnMoveActionsComplete() { Finish(); }
    void OnAnimComplete() override {}
};

[[maybe_unused]] const bool ARE_GAME_ACTIONS_SCRIPTED = ScriptAction::Register<DoMoveAction>("DoMoveAction") &&
                                                        ScriptAction::Register<DoEndTurnAction>("DoEndTurnAction") &&
                                                        ScriptAction::Register<SubmitTurnAction>("SubmitTurnAction") &&
                                                        ScriptAction::Register<SpellWordAction>("SpellWordAction");

} // namespace
} // namespace glyph::tutorial
