// What a puzzle's script has a say in: the word that must be spelled, the moments that it holds the board back, and
// actions that it plays itself.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/modes/GameManager.h"
#include "rules/modes/PuzzleObject.h"

#include <algorithm>
#include <optional>
#include <set>

namespace glyph {

class PuzzleModeManager final : public ModeManager {
public:
    using ModeManager::ModeManager;

    void PostTurnComplete(bool) override { InitializePuzzleActions(); }

    const std::optional<PuzzleObject>& GetPuzzle() const { return m_puzzleObject; }
    // The name is that of the template whose script loaded the puzzle; empty for one loaded otherwise.
    void SetPuzzle(PuzzleObject puzzle, std::string name = "") {
        m_puzzleObject = std::move(puzzle);
        m_puzzleName = std::move(name);
    }
    const std::string& GetPuzzleName() const { return m_puzzleName; }
    // Empty when any word will do.
    const std::string& GetTargetWord() const { return m_targetWord; }
    void SetTargetWord(std::string targetWord) { m_targetWord = std::move(targetWord); }
    bool GetIsDelayingClearing() const { return m_isDelayingClearing; }
    void SetIsDelayingClearing(bool delaying) { m_isDelayingClearing = delaying; }
    bool GetIsDelayingCascading() const { return m_isDelayingCascading; }
    void SetIsDelayingCascading(bool delaying) { m_isDelayingCascading = delaying; }

    // Every turn plays the scripted actions from the first.
    void InitializePuzzleActions();
    void AddPuzzleAction(std::shared_ptr<GameActionData> actionData) {
        m_currentActions.push_back(std::move(actionData));
    }
    bool GetHasPuzzleActionsRemaining() const { return m_actionIndex < m_currentActions.size(); }
    template <class T>
    bool GetHasActionDataQueued() const {
        return std::any_of(m_currentActions.begin() + m_actionIndex, m_currentActions.end(),
                           [](const auto& data) { return dynamic_cast<const T*>(data.get()) != nullptr; });
    }
    // Only queues it.
    void AddNextAction();
    // Runs it. One that plays moves of its own starts the next in turn when it has finished.
    void DoNextAction();

private:
    ActionPtr CreateNextAction();
    void OnActionCompleted(size_t actionIndex, const BaseAction& action);

    std::optional<PuzzleObject> m_puzzleObject;
    std::string m_puzzleName;
    std::string m_targetWord;
    bool m_isDelayingClearing = false;
    bool m_isDelayingCascading = false;

    std::vector<std::shared_ptr<GameActionData>> m_currentActions;
    size_t m_actionIndex = 0;
    // The positions of those that have reported their completion.
    std::set<size_t> m_startedActions;
};

} // namespace glyph
