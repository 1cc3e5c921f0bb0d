// The actions that set a puzzle up and steer it: what it deals, what it waits for, and what the hints offer.
#include "board/hints/HintManager.h"
#include "engine/script/ScriptMachine.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/modes/PuzzleModeManager.h"
#include "rules/modes/PuzzleObject.h"
#include "tutorial/Lookups.h"
#include "tutorial/ReadRecord.h"
#include "ui/framework/SceneLoader.h"

namespace glyph::tutorial {
namespace {

// <LoadPuzzleAction><PuzzleObject lineup="CATDOG" turnCount="2"/><CardGroupData type="shared"/></LoadPuzzleAction>:
// the game that the puzzle's script has been waiting to start. Without rows written, it has four shared ones.
class LoadPuzzleAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.ForEachChild("PuzzleObject", [this](ScriptReader& puzzle) { ReadRecord(puzzle, m_puzzleObject); });
        std::vector<CardGroupData> groups;
        reader.ForEachChild("CardGroupData",
                            [&groups](ScriptReader& group) { ReadRecord(group, groups.emplace_back()); });
        if (!groups.empty())
            m_cardGroups = std::move(groups);
    }
    void OnEnter() override {
        if (GameStateManager* game = GameStateManager::Find())
            game->LoadPuzzle(m_puzzleObject, m_cardGroups);
        Finish();
    }

    PuzzleObject m_puzzleObject;
    std::vector<CardGroupData> m_cardGroups = std::vector<CardGroupData>(4);
};
REGISTER_SCRIPT_ACTION(LoadPuzzleAction);

// <LoadTutorialAction tutorialRef="2_TutorialData"/>: leaves for that puzzle's game.
class LoadTutorialAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Require("tutorialRef").Read("tutorialRef", m_tutorialRef); }
    void OnEnter() override {
        SceneLoader::Instance().LoadTutorial(m_tutorialRef.Get());
        Finish();
    }

    ScriptValue<std::string> m_tutorialRef;
};
REGISTER_SCRIPT_ACTION(LoadTutorialAction);

// <SetHandSizeAction groupIndex="1" handSize="3"/>: how many cards the hand is dealt up to.
class SetHandSizeAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("groupIndex", m_groupIndex).Read("handSize", m_handSize); }
    void OnEnter() override {
        const GameStateManager* game = GameStateManager::Find();
        if (const State* state = game ? game->GetCurrentState().get() : nullptr)
            if (auto* hand = state->GetCardGroup<HandGroup>(m_groupIndex.Get()))
                hand->SetCardsToSpawn(m_handSize.Get());
        Finish();
    }

    ScriptValue<int> m_groupIndex = 0;
    ScriptValue<int> m_handSize = 0;
};
REGISTER_SCRIPT_ACTION(SetHandSizeAction);

PuzzleModeManager& GetPuzzle() {
    PuzzleModeManager* puzzle = FindModeManager<PuzzleModeManager>();
    if (!puzzle)
        throw std::logic_error("there is no puzzle being played");
    return *puzzle;
}

// <SetTargetWord targetWord="CAT"/>: the only word that the puzzle takes. Empty takes any.
class SetTargetWord final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("targetWord", m_targetWord); }
    void OnEnter() override {
        Finish();
        GetPuzzle().SetTargetWord(m_targetWord.Get());
    }

    ScriptValue<std::string> m_targetWord;
};
REGISTER_SCRIPT_ACTION(SetTargetWord);

// <SetPuzzleDelayingCascadingAction delayIsCascading="true"/>: the cascade waits until the script lets it go.
class SetPuzzleDelayingCascadingAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("delayIsCascading", m_delayIsCascading); }
    void OnEnter() override {
        Finish();
        GetPuzzle().SetIsDelayingCascading(m_delayIsCascading.Get());
    }

    ScriptValue<bool> m_delayIsCascading = true;
};
REGISTER_SCRIPT_ACTION(SetPuzzleDelayingCascadingAction);

// <SetPuzzleDelayingClearingAction delayIsClearing="true"/>
class SetPuzzleDelayingClearingAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("delayIsClearing", m_delayIsClearing); }
    void OnEnter() override {
        Finish();
        GetPuzzle().SetIsDelayingClearing(m_delayIsClearing.Get());
    }

    ScriptValue<bool> m_delayIsClearing = true;
};
REGISTER_SCRIPT_ACTION(SetPuzzleDelayingClearingAction);

// <SetHintTutorialOverrideAction enableTutorialOverride="true" hintType="hint-basic"/>
class SetHintTutorialOverrideAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("enableTutorialOverride", m_enableTutorialOverride).Read("hintType", m_hintType);
    }
    void OnEnter() override {
        Finish();
        HintManager::Instance().SetTutorialOverride(m_enableTutorialOverride.Get(), m_hintType);
    }

    ScriptValue<bool> m_enableTutorialOverride = true;
    SpeechDisplayState m_hintType = SpeechDisplayState::HIDDEN;
};
REGISTER_SCRIPT_ACTION(SetHintTutorialOverrideAction);

} // namespace
} // namespace glyph::tutorial
