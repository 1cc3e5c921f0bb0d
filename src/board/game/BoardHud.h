// The one way in which the board drives the interface around it. As it stands it is a HUD that shows nothing, which is
// what a preview, a recording or a test plays under.
#pragma once

#include "core/Routine.h"
#include "engine/scene/Handle.h"
#include "rules/records/ChallengeProgress.h"
#include "rules/words/StateWord.h"
#include "rules/words/Word.h"

#include <functional>
#include <optional>
#include <span>

namespace glyph {

class AnimatedState;
class MatchesContainer;
class Node;
class ScriptMachine;
enum class GameMode;

using OnRequestSuccess = std::function<void(bool success)>;

// What a first-time tutorial may point at around the board. Of a tab of the drawer, its button or its sheet.
enum class HudTarget {
    HINTS_BUTTON,
    DICTIONARY_BUTTON,
    MENU_BUTTON,
    MISSIONS,
    MISSIONS_TAB_BUTTON,
    SWAP_LETTERS,
    HIGHLIGHTS_TAB_BUTTON,
    OBJECTIVES,
};

// A call about a piece that this game does not have is ignored.
class BoardHud {
public:
    virtual ~BoardHud() = default;

    // The game's life

    // Makes the pieces that the game needs. What it throws fails the game's start.
    virtual void Load(AnimatedState&) {}
    // In the first frame after: shows the pieces, empties the dictionary, and sets up objectives and missions. The
    // board then gives it the words spelled so far and the turns that remain.
    virtual void OnLoadComplete(AnimatedState&) {}
    virtual void Cleanup() {}
    // For a player who opens a co-op game for the first time.
    virtual void ChooseGameMode(std::function<void(GameMode)> onChosen);
    // Greets the player of a resumed game, and calls Rewinder::PlayLastTurn once they are ready.
    virtual void ShowLastTurnReplay(AnimatedState& animatedState, bool hideOtherScreens);
    // A turn that has been sent cannot expire.
    virtual bool GetIsShowingTurnSent() const { return false; }

    // The turn bar, the replay bar and the count of turns. Several of these are called in every frame.

    virtual void SetTurnOptionsShown(bool /*isShown*/) {}
    virtual bool GetAreTurnOptionsShown() const { return false; }
    virtual void SetPlayActive(bool /*isActive*/) {}
    virtual void PlayInputBlocked() {}
    virtual void SetReplayButtonsShown(bool /*isShown*/) {}
    virtual void SetCancelEnabled(bool /*isEnabled*/, bool /*isTutorial*/) {}
    virtual void PlaySpeedupAnim() {}
    // Announcing brings up the new turn's banner too.
    virtual void SetTurnsRemaining(int /*turns*/, bool /*announce*/) {}

    // The drawer of tabs

    // Matches are about to play: the drawer closes unless it shows objectives, and the possible words go.
    virtual void OnMatchesStart() {}
    virtual void DismissTabs() {}
    virtual void HideAllTabs() {}
    virtual bool GetIsDisplayingTabs() const { return false; }
    // The share of the display's height that the pile of books must leave free at the top.
    virtual float GetHudHeightShare() const { return 0.15f; }
    virtual void ForceRefreshSwapOptions() {}

    // Words and hints

    virtual void AddWord(const Word&) {}
    virtual void RemoveWord(std::string_view) {}
    // Makes the tab of possible words if need be, fills it and opens it.
    virtual void ShowPotentialWords(std::span<const Word>) {}
    virtual bool GetHasPotentialWords() const { return false; }
    virtual void RefillPotentialWords(std::span<const Word>) {}
    virtual void TogglePotentialWords() {}
    // Shows the find-words button, and presses it.
    virtual void FindWords() {}
    virtual bool GetIsShowingAdvert() const { return false; }
    // Answers at once, as not watched, while an advert is showing already.
    virtual void ShowAdvert(std::string_view /*placement*/, OnRequestSuccess onComplete) { onComplete(false); }

    // The preview of the cascades that the row would make

    virtual void UpdateCascadePreview(const StateWord& /*row*/, int /*startColourIndex*/, bool /*forceRefresh*/) {}
    virtual void SetCascadeDisplay(int /*cascadeCount*/, bool /*isShown*/) {}
    virtual void SetCascadeSkipAnimation(bool /*skip*/) {}
    virtual void ClearCascadePreview() {}
    virtual void ResetCascadePreview() {}

    // Missions

    virtual bool GetHasRareLetterMission() const { return false; }
    // After each of your turns. The board waits for the routine, if there is one.
    virtual RoutineHandle UpdateMissions() { return {}; }
    virtual void SaveCurrentMissions() {}

    // The objectives of an adventure level or a daily chapter

    virtual void UpdateObjectiveStats(const MatchesContainer&) {}
    virtual void SetChallengeScores(int64_t /*score*/, int64_t /*cascades*/, int64_t /*bestWordScore*/) {}
    // Chapters count from 0.
    virtual void ShowDailyChapter(int /*chapterIndex*/) {}
    virtual int GetRequiredStars() const { return 0; }
    // The stars earned and on offer. None in a game without objectives.
    virtual std::optional<ChallengeProgress> GetObjectiveStars() const { return {}; }
    // Resets the objectives' tab, and takes it away.
    virtual void DismissChallengeProgress() {}

    // First-time tutorials

    // None when this game does not have it.
    virtual Handle<Node> GetTutorialTarget(HudTarget /*target*/) const { return {}; }
    // The swap tab binds the script to its own buttons, and tells it when the tab opens and a card is chosen.
    virtual void SetSwapTutorial(ScriptMachine& /*script*/) {}

    // The end of the game, in this order

    virtual void ShowEndGameText() {}
    // Over everything, while the board makes way for the books.
    virtual void SetIsFaded(bool /*isFaded*/) {}
    virtual void FadeOut() {}
};

} // namespace glyph
