/*
 * Hands a puzzle's scripted actions to the game state one at a time. m_actionIndex marks the next
 * one: AddNextAction queues it, while DoNextAction runs it and, for an ICompleteAction, hooks its
 * completion so that OnActionCompleted can go on to the following one.
 */
#include "rules/modes/PuzzleModeManager.h"

#include "core/Log.h"
#include "core/Record.h"
#include "rules/cards/State.h"

namespace glyph {

void PuzzleObject::Describe(RecordTable<PuzzleObject>& table) {
    table.Field("m_gameMode", &PuzzleObject::m_gameMode)
        .Field("m_lineup", &PuzzleObject::m_lineup)
        .Field("m_turnCount", &PuzzleObject::m_turnCount)
        .Field("m_characterUpgrades", &PuzzleObject::m_characterUpgrades);
}

void PuzzleModeManager::InitializePuzzleActions() {
    if (m_puzzleObject)
        m_actionIndex = 0;
}

ActionPtr PuzzleModeManager::CreateNextAction() {
    // at() throws past the last action, so a caller checks GetHasPuzzleActionsRemaining first, as
    // DoNextAction does.
    ActionPtr action = m_currentActions.at(m_actionIndex)->CreateAction();
    ++m_actionIndex;
    return action;
}

void PuzzleModeManager::AddNextAction() {
    m_state.AddAction(CreateNextAction());
}

void PuzzleModeManager::DoNextAction() {
    if (!GetHasPuzzleActionsRemaining())
        return;
    // Taken before CreateNextAction moves the index on, so that the callback reports this action's
    // own position.
    const size_t actionIndex = m_actionIndex;
    const ActionPtr action = CreateNextAction();
    if (auto* completing = action->As<ICompleteAction>()) {
        completing->SetCompleteCallback(
            [this, actionIndex](bool, const BaseAction& completed) { OnActionCompleted(actionIndex, completed); });
    }
    m_state.DoGameAction(action);
}

void PuzzleModeManager::OnActionCompleted(size_t actionIndex, const BaseAction& action) {
    Log::Info("{}: {}", action.GetClassName(),
              KnownTypesBinder::Write(action, typeid(action), JsonForm::DIALECT).Write());
    // Insertion fails for a position that is already in the set, so a second report of it starts
    // nothing.
    if (m_startedActions.insert(actionIndex).second)
        DoNextAction();
}

} // namespace glyph
