// Plays a game's log on the board, one action after another, and decides when the player has the board back.
#pragma once

#include "board/game/BoardHud.h"
#include "board/game/BoardPart.h"
#include "board/game/ExploredStates.h"
#include "engine/audio/SoundInstance.h"

#include <span>

namespace glyph {

class MatchAction;
struct Match;

class ActionPlayer : public BoardPart {
public:
    // Plays all that has not been shown, and whatever is added meanwhile. While it is doing so already, this does
    // nothing and the callback is dropped. Redoing is for a turn that the player only watches.
    void AnimateGameActions(bool redoing = false, OnRequestSuccess callback = {});
    // Abandons the action being played where it is, and gives back the callback that was waiting.
    OnRequestSuccess Stop();

    bool GetIsAnimating() const { return m_isAnimating; }
    // Null between actions.
    const BaseAction* GetCurrentAction() const { return m_isAnimating ? m_currentAction.get() : nullptr; }
    bool GetIsRedoing() const { return m_redoing; }
    // The place in the log of the next action to show.
    int GetAnimatedActionIndex() const { return m_animatedActionIndex; }
    void SetAnimatedActionIndex(int index) { m_animatedActionIndex = index; }

    // These three look at the action being played, and at those to come.
    template <class T>
    std::vector<T*> GetFutureActionsOfType() const {
        std::vector<T*> actions;
        for (const ActionPtr& action : GetUnfinished()) {
            if (T* found = action->As<T>())
                actions.push_back(found);
        }
        return actions;
    }
    template <class T>
    bool GetIsDoingAction() const {
        return std::ranges::any_of(GetUnfinished(), [](const ActionPtr& action) { return action->Is<T>(); });
    }
    // Also true when there are none.
    bool GetIsAnimatingAndNotJustMoving() const;

    // Whether the turn's matches have been scored, so that submitting now ends it.
    bool GetIsInSubmitMode() const;
    int GetTurnsElapsed() const;
    // Every word scored by the actions that have been shown.
    std::vector<Match> GetShownWords() const;

    // How many of a match step's lines have been shown: all, unless it was the last to be played.
    int GetLinesShown(const MatchAction& action) const;
    void CountLineShown() { ++m_linesShown; }
    ExploredStates& GetExploredStates() { return m_exploredStates; }

    void PlayTapeWind();
    void StopTapeSound(StopMode mode = StopMode::ALLOW_FADE_OUT) const { m_tapeWindSound.Stop(mode); }

private:
    // How things stood when the playing began.
    struct Run {
        bool m_isZen;
        bool m_canCancel;
        bool m_hasMatch;
        bool m_hasMove;
        bool m_hasEndTurn;
        bool m_isYourTurn;
    };

    void OnDisable() override { StopTapeSound(); }

    int GetFirstUnfinished() const {
        return std::max(m_animatedActionIndex - (m_isAnimating && m_currentAction ? 1 : 0), 0);
    }
    std::span<const ActionPtr> GetUnfinished() const;
    Routine PlayLog(int runNumber);
    Routine PlayAction(ActionPtr action);
    Run BeginRun();
    void EndRun(const Run& run);
    void ReleaseInput(const Run& run, bool isInSubmitMode);
    void OfferMatches();

    int m_animatedActionIndex = 0;
    ActionPtr m_currentAction;
    int m_linesShown = 0;
    ExploredStates m_exploredStates;
    RoutineHandle m_routine;
    OnRequestSuccess m_callback;
    // Tells a run that an action of its own has stopped it.
    int m_runNumber = 0;
    bool m_isAnimating = false;
    bool m_redoing = false;
    SoundInstance m_tapeWindSound;
};

} // namespace glyph
