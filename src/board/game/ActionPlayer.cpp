/*
 * Steps through the game's log in a coroutine, finishing one action before it starts the next.
 * AnimateGameActions starts PlayLog. BeginRun notes what the log holds for this run, and EndRun
 * uses those notes to settle the end-of-turn preview, the input and the waiting callback. The
 * place in the log is shared with AnimatedState, which moves it when it synchronizes. Because a
 * run can be stopped from inside one of its own actions, it carries a number that it checks after
 * each action.
 */
#include "board/game/ActionPlayer.h"

#include "board/animations/ActionAnimation.h"
#include "board/game/AnimatedState.h"
#include "board/game/Rewinder.h"
#include "board/game/TimeManager.h"
#include "board/game/TurnDisplay.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "rules/actions/MatchAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/actions/SpawnCardsAction.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"

#include <ranges>

namespace glyph {
namespace {

// Lets the player take in the board before a replay moves anything.
constexpr float REPLAY_LEAD_TIME = 1;

} // namespace

REGISTER_COMPONENT(ActionPlayer);

void ActionPlayer::AnimateGameActions(bool redoing, OnRequestSuccess callback) {
    if (m_isAnimating || GetAnimatedState().GetRewinder().GetIsUndoing())
        return;
    GetAnimatedState().ReturnHeldCard();
    m_isAnimating = true;
    m_redoing = redoing;
    m_callback = std::move(callback);
    // GetFirstUnfinished steps back by one while there is a current action. With the index at 5,
    // an action left from the last run would make BeginRun look from 4 and count what has already
    // been shown.
    m_currentAction.reset();
    // A run with nothing to wait for is over by now, and its callback may have begun another.
    if (const RoutineHandle routine = StartRoutine(PlayLog(++m_runNumber)); routine.GetIsRunning())
        m_routine = routine;
}

// The number goes up first, so a run that is stopped from within its own action finds a mismatch
// and leaves without EndRun. The index stays past the abandoned action. The callback is handed
// back uncalled, for the caller to deal with.
OnRequestSuccess ActionPlayer::Stop() {
    ++m_runNumber;
    m_routine.Stop();
    m_isAnimating = false;
    m_redoing = false;
    return std::exchange(m_callback, {});
}

Routine ActionPlayer::PlayLog(int runNumber) {
    AnimatedState& view = GetAnimatedState();
    co_await WaitUntil([&view] { return view.GetIsLoaded(); });
    if (m_redoing)
        co_await WaitSeconds(REPLAY_LEAD_TIME);

    const Run run = BeginRun();
    bool hasMatched = false;
    // The log's size is read again on each pass, so actions added during an animation are played
    // by the same run.
    while (m_animatedActionIndex < std::ssize(GetState().m_gameActions)) {
        // Copied, not referenced, since the log may grow while the coroutine waits. The index
        // moves on before the action is played, which is why the action in hand lies at index - 1.
        const ActionPtr action = GetState().m_gameActions[m_animatedActionIndex++];
        // The exchange is reached only for match actions, so three matches in one run do this
        // once, at the first.
        if (action->Is<MatchAction>() && !std::exchange(hasMatched, true)) {
            TimeManager::Instance().SetAsPreferredTime();
            StopTapeSound();
        }
        co_await PlayAction(action);
        // By now the members may belong to a newer run. Going on to EndRun would clear its flags
        // and fire its callback.
        if (runNumber != m_runNumber)
            co_return;
        if (!m_redoing && view.GetIsYourTurnAnimated())
            m_exploredStates.OnActionShown(view, action);
    }
    EndRun(run);
}

// A record that the rules put up with may still make no sense on screen. The game then goes on from its outcome.
Routine ActionPlayer::PlayAction(ActionPtr action) {
    m_currentAction = action;
    m_linesShown = 0;
    try {
        co_await DoAnim(GetAnimatedState(), action);
    } catch (const std::exception& error) {
        Log::Error("{}.DoAnim failed: {}", action->GetClassName(), error.what());
        // Also moves the index to the state's current action, so PlayLog goes on from there and
        // not from the action after the failed one.
        GetAnimatedState().Synchronize(true);
        GetAnimatedState().SetInputEnabled(true);
    }
}

ActionPlayer::Run ActionPlayer::BeginRun() {
    AnimatedState& view = GetAnimatedState();
    // Noted now because the log is used up by the time EndRun needs the answers, and an end of
    // turn may have changed whose turn is shown.
    const Run run{.m_isZen = GetIsZenMode(view.GetCurrentGameMode()),
                  .m_canCancel = view.GetIsCancellingEnabled(),
                  .m_hasMatch = GetIsDoingAction<MatchAction>(),
                  .m_hasMove = GetIsDoingAction<MoveAction>(),
                  .m_hasEndTurn = GetIsDoingAction<EndTurnAction>(),
                  .m_isYourTurn = view.GetIsYourTurnAnimated()};
    if (run.m_hasMatch) {
        view.SetInputEnabled(false);
        view.GetBoardGroup().GetSpeechBubble().SetDisplayState(SpeechDisplayState::HIDDEN);
        GetHud().SetReplayButtonsShown(true);
        GetHud().OnMatchesStart();
        if (view.GetIsPreview() && !run.m_hasEndTurn)
            GetState().DoSubmitTurnAction();
    }
    SfxManager::Instance().SetGlobalParameter(REDOING_PARAM, run.m_hasMatch || run.m_hasEndTurn ? 1 : 0);

    const auto& log = GetState().m_gameActions;
    // Needs one action already shown and at least two to come. In a log of 6, indexes 1 to 4
    // record the action before them, while 5, with a single action left, records nothing.
    if (m_animatedActionIndex >= 1 && m_animatedActionIndex < std::ssize(log) - 1)
        m_exploredStates.Record(view, log[m_animatedActionIndex - 1]);
    return run;
}

void ActionPlayer::EndRun(const Run& run) {
    AnimatedState& view = GetAnimatedState();
    SfxManager& sfx = SfxManager::Instance();
    // Cleared before the questions below. GetCanSelectCards asks whether a match is being done,
    // and while this flag is set a match that was played last would still count.
    m_isAnimating = false;
    TimeManager::Instance().ResetTimeScale();
    // Asked before the preview is cancelled, since the preview is one of the things it looks at.
    const bool isInSubmitMode = GetIsInSubmitMode();
    if (!run.m_isZen || !view.GetHasCurrentMatches())
        view.GetTurnDisplay().CancelEndTurnPreview();
    if (!isInSubmitMode)
        sfx.SetGlobalParameter(REDOING_PARAM, 0);
    if (!std::exchange(m_redoing, false))
        ReleaseInput(run, isInSubmitMode);

    sfx.OnMatchesComplete();
    StopTapeSound();
    if (view.GetCanSelectCards())
        OfferMatches();
    // Taken out of the member and called last, so that the callback can begin a new run with a
    // callback of its own.
    if (const OnRequestSuccess callback = std::exchange(m_callback, {}))
        callback(true);
}

void ActionPlayer::ReleaseInput(const Run& run, bool isInSubmitMode) {
    AnimatedState& view = GetAnimatedState();
    TurnDisplay& turns = view.GetTurnDisplay();
    if (isInSubmitMode && (GetIsDailyMode(view.GetCurrentGameMode()) || view.GetIsPlayingOnline())) {
        if (!turns.GetIsUnwound())
            turns.PreviewEndOfTurn();
    } else if (!GetState().GetIsAboutToEndGame() && view.GetIsYourTurnAnimated() && run.m_isYourTurn) {
        // A move outside zen that leaves a match on the board has something to submit: the preview
        // shows and input is left alone here. The same move in zen shows the preview and also
        // gives input back, as the run scored no match.
        const bool hasNothingToSubmit =
            (!run.m_isZen && !run.m_hasMove) || run.m_hasEndTurn || (!run.m_hasMatch && !view.GetHasCurrentMatches());
        if (!hasNothingToSubmit)
            turns.PreviewEndOfTurn();
        if (hasNothingToSubmit || (run.m_isZen && (!run.m_hasMatch || !run.m_canCancel)))
            view.SetInputEnabled(true);
    }
    if (view.GetIsPreview())
        view.SetInputEnabled(true);
}

void ActionPlayer::OfferMatches() {
    const AnimatedState& view = GetAnimatedState();
    view.UpdateWordLines();
    if (view.GetHasCurrentMatches()) {
        GetHud().SetPlayActive(true);
        GetHud().SetTurnOptionsShown(true);
    }
}

// The span points into the log, so it must be used before the log can grow. The start is capped at
// the log's size, because a subspan from beyond the end is undefined.
std::span<const ActionPtr> ActionPlayer::GetUnfinished() const {
    const std::span log(GetState().m_gameActions);
    return log.subspan(std::min<size_t>(GetFirstUnfinished(), log.size()));
}

bool ActionPlayer::GetIsAnimatingAndNotJustMoving() const {
    const auto actions = GetUnfinished();
    // all_of holds for an empty range, so emptiness has to be asked separately.
    return actions.empty() || !std::ranges::all_of(actions, &BaseAction::Is<MoveAction>);
}

bool ActionPlayer::GetIsInSubmitMode() const {
    const AnimatedState& view = GetAnimatedState();
    if (view.GetTurnDisplay().GetIsPreviewingEndOfTurn() && view.GetTurnDisplay().GetIsUnwound())
        return true;
    if (!view.GetIsYourTurnAnimated())
        return false;

    const GameMode gameMode = view.GetCurrentGameMode();
    const bool isAdventure = GetIsAdventureMode(gameMode);
    const bool countsMatches = isAdventure || !GetIsZenMode(gameMode) || view.GetIsCancellingEnabled();
    bool hasMatch = false;
    // Read from the newest action back, the first telling one decides. A move followed by a match
    // gives true, as the match is met before the move. A match followed by a move gives false.
    // Where matches do not count, moves and matches are passed over until a submit, a spawn or an
    // end of turn is met.
    for (const ActionPtr& action : GetState().m_gameActions | std::views::reverse) {
        if (countsMatches && action->Is<MoveAction>())
            return hasMatch;
        if (action->Is<EndTurnAction>() || action->Is<SpawnCardsAction>())
            return false;
        if (const auto* submit = action->As<SubmitTurnAction>())
            return !submit->m_data.m_endedTurn || (isAdventure && hasMatch);
        hasMatch = hasMatch || (countsMatches && action->Is<MatchAction>());
    }
    return false;
}

// The action being played is counted too, since the index is already past it.
int ActionPlayer::GetTurnsElapsed() const {
    return static_cast<int>(std::ranges::count_if(GetState().m_gameActions | std::views::take(m_animatedActionIndex),
                                                  &BaseAction::Is<EndTurnAction>));
}

std::vector<Match> ActionPlayer::GetShownWords() const {
    std::vector<Match> words;
    for (const ActionPtr& action : GetState().m_gameActions | std::views::take(m_animatedActionIndex)) {
        if (const auto* step = action->As<MatchAction>())
            std::ranges::copy_if(step->GetMatches(), std::back_inserter(words),
                                 [](const Match& line) { return line.m_scoreType == ScoreType::LETTERS; });
    }
    return words;
}

int ActionPlayer::GetLinesShown(const MatchAction& action) const {
    // Compared by address, so an equal step elsewhere in the log does not match. The current
    // action is kept after a run, so the count of a step that was cut short can still be read.
    return &action == m_currentAction.get() ? m_linesShown : action.GetMatches().GetCount();
}

void ActionPlayer::PlayTapeWind() {
    if (!m_tapeWindSound.GetIsPlaying())
        m_tapeWindSound = SfxManager::Instance().PlaySound(Sfx::TAPE_WIND);
}

} // namespace glyph
