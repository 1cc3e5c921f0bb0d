/*
 * Packs an ended turn as JSON and sends it down one of two paths. A co-op turn travels with its
 * metadata, and success clears the local save and refreshes the games list. A daily turn goes
 * through SubmitDaily, which keeps the result in DailyProgress when no final answer came, so that
 * SendUnsentDaily can pass it through the same routine later. Exceptions from preparing either one
 * are caught in SendTurn and reported as a failure.
 */
#include "online/games/TurnUploads.h"

#include "core/Log.h"
#include "core/Record.h"
#include "online/OnlineManager.h"
#include "online/games/OthersWithheld.h"
#include "progress/PlayerProgress.h"
#include "rules/actions/TurnActions.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"

namespace glyph {
namespace {

constexpr std::string_view NOT_SENDABLE = "Encountered an error trying to convert game to a sendable object";

// An answer that the same request would get again: a result that the server turns down is not kept for later.
bool GetIsRefusal(int status) {
    constexpr int UNAUTHORIZED = 401, TIMED_OUT = 408, TOO_MANY = 429;
    // 400 and 404 are refusals; 401, 408, 429 and 503 are not, as the same request may succeed
    // later.
    return status >= 400 && status < 500 && status != UNAUTHORIZED && status != TIMED_OUT && status != TOO_MANY;
}

Json WriteTurn(const State& state, int turnStartActionIndex, GameMetaData* metaData) {
    // The clone is unwound so that the game in play stays at the turn's end.
    const auto copy = CloneState(state);
    copy->UnwindToActionIndex(turnStartActionIndex);
    if (metaData)
        ReconcileConsent(*copy, *metaData);
    return ToJsonValue(*copy);
}

} // namespace

// The callback must not be empty: the co-op path and ReportFailure call it unchecked, and
// SubmitDaily takes an empty one for a resend.
void TurnUploads::SendTurn(const std::shared_ptr<State>& state, int turnStartActionIndex,
                           std::shared_ptr<GameMetaData> metaData, Callback onComplete) {
    const bool wasSent = Log::Guard("Preparing the turn", [&] {
        if (state->GetIsDailyMode())
            SendDailyTurn(state, turnStartActionIndex, std::move(metaData), onComplete);
        else
            SendCoopTurn(*state, turnStartActionIndex, std::move(metaData), onComplete);
    });
    // True means that preparing and starting the request threw nothing, not that the server took
    // the turn.
    if (wasSent)
        m_hub.m_notifications.InitializeNotifications();
    else
        m_hub.StartRoutine(ReportFailure(std::string(NOT_SENDABLE), std::move(onComplete)));
}

void TurnUploads::SendCoopTurn(const State& state, int turnStartActionIndex, std::shared_ptr<GameMetaData> metaData,
                               Callback onComplete) {
    if (!metaData)
        throw std::invalid_argument("the game has no metadata");
    // Must come before WriteTurn, which merges consent between the game and this metadata,
    // changing both.
    UpdateMetaData(state, *metaData);
    Json document = WriteTurn(state, turnStartActionIndex, metaData.get());

    // Kept as a value for the lambda below, which may run when the reference to the state is no
    // longer valid.
    const bool isLastTurn = state.GetTurnsRemaining() <= 0;
    if (isLastTurn) {
        metaData->m_state = GameMetaDataState::ENDED_GAME;
        metaData->m_highScore = std::max(metaData->m_highScore, state.GetScore());
    }
    const auto onUpload = [=, this](bool success, const std::string& text) {
        if (!success) {
            // The last turn's error counts as not yet shown, so ReportFailure displays it and
            // waits; for an earlier turn the callback hears false at once.
            m_hub.StartRoutine(ReportFailure(isLastTurn ? std::optional(text) : std::nullopt, onComplete));
            return;
        }
        OnUpload(*metaData);
        onComplete(true);
        if (!isLastTurn)
            m_turnSent.Emit();
    };
    m_hub.m_actions.SendGameData(*metaData, std::move(document), onUpload, !isLastTurn);
}

void TurnUploads::UpdateMetaData(const State& state, GameMetaData& metaData) const {
    const PlayerEntry& you = m_hub.m_progress.m_profile.GetPlayerEntry();
    metaData.Update(state.GetScore(), state.GetTurnsRemaining(), metaData.GetOtherPlayerIndex(you.m_userID), you);
}

void TurnUploads::OnUpload(const GameMetaData& metaData) {
    m_hub.m_progress.GetGameFiles().ClearSave(&metaData, GameMode::COOPERATIVE);
    m_hub.m_gameUpdated.Emit(metaData);
    m_hub.RefreshGamesList();
}

void TurnUploads::SendDailyTurn(const std::shared_ptr<State>& state, int turnStartActionIndex,
                                std::shared_ptr<GameMetaData> metaData, Callback onComplete) {
    // A daily game resumed from its save may have no metadata, and is sent without.
    if (metaData)
        UpdateMetaData(*state, *metaData);
    DailyProgress& daily = m_hub.m_progress.m_daily;
    // The game to submit need not be the one just played; the comparisons with state below tell
    // the two apart by identity.
    const std::shared_ptr<State> chosen = daily.UpdateScore(state);
    const LeaderboardData* leaderboard = daily.GetCurrentLeaderboardData();
    const std::optional<LeaderboardEntry> entry = daily.GetEntryToSubmit(*chosen);
    if (!leaderboard || !entry)
        throw std::runtime_error("the challenge's leaderboard has not been fetched");

    if (chosen->GetTurnsRemaining() > 0 && !chosen->GetIsDoingAction<EndTurnAction>())
        chosen->DoEndTurnAction();
    if (chosen == state)
        daily.SetBestScoringState(*state, leaderboard->m_challengeInfo->m_challengeID, turnStartActionIndex);
    // An index fits one game's log: an earlier best needs the start stored with it, or it would be
    // unwound to the wrong place.
    const int chosenTurnStart = chosen == state ? turnStartActionIndex : daily.GetBestTurnStartActionIndex();
    // May still give way to a result kept for the same challenge: 300 points kept beat 250 new
    // ones, while a tie sends the new result.
    UnsentDailyResult result{leaderboard->m_challengeInfo, *entry, WriteTurn(*chosen, chosenTurnStart, metaData.get())};
    // One kept from before a restart may be better than anything played since.
    if (auto unsent = daily.GetUnsent(); unsent && unsent->m_info->m_challengeID == result.m_info->m_challengeID &&
                                         unsent->m_entry.m_score > result.m_entry.m_score)
        result = std::move(*unsent);
    m_hub.StartRoutine(SubmitDaily(std::move(result), std::move(onComplete)));
}

void TurnUploads::SendUnsentDaily() {
    auto unsent = m_hub.m_progress.m_daily.GetUnsent();
    if (!unsent || m_isSendingUnsent)
        return;
    // Set before the routine starts, because SubmitDaily clears it after its wait. Until then
    // further calls return early.
    m_isSendingUnsent = true;
    m_hub.StartRoutine(SubmitDaily(std::move(*unsent), {}));
}

Routine TurnUploads::SubmitDaily(UnsentDailyResult result, Callback onComplete) {
    // Only a resend may clear m_isSendingUnsent; a fresh turn answered meanwhile leaves it set.
    const bool isResent = !onComplete;
    DailyProgress& daily = m_hub.m_progress.m_daily;
    const HttpResponse answer =
        co_await m_hub.m_actions.AskToSubmitDailyLeaderboard(*result.m_info, result.m_entry, result.m_game);
    if (isResent)
        m_isSendingUnsent = false;

    // Looked up after the wait, as it may have changed meanwhile. Comparing the challenge ids
    // keeps an answer for one challenge from discarding a result kept for another.
    const auto unsent = daily.GetUnsent();
    const bool wasKept = unsent && unsent->m_info->m_challengeID == result.m_info->m_challengeID;
    if (!answer.GetIsSuccess() && !GetIsRefusal(answer.m_status)) {
        // The server could not be reached: it gets the result when it can be.
        if (!wasKept)
            Log::Warning("The daily result is kept until the server can be reached");
        daily.KeepUnsent(result);
    } else {
        // Success and refusal are both final, so the kept copy goes; a refused one would otherwise
        // be sent again and again.
        if (!answer.GetIsSuccess())
            Log::Warning("The server refused the daily result: {}", answer.m_text);
        if (wasKept)
            daily.ForgetUnsent();
    }

    if (answer.GetIsSuccess())
        OnDailyUpload(answer.m_text);
    if (onComplete) {
        if (answer.GetIsSuccess())
            onComplete(true);
        else
            co_await ReportFailure(answer.m_text, std::move(onComplete));
    }
}

void TurnUploads::OnDailyUpload(const std::string& resultText) {
    DailyProgress& daily = m_hub.m_progress.m_daily;
    daily.OnChallengeSubmitted();
    TryReadJson(resultText,
                [&](const Json& reply) { daily.SetTodaysLeaderboard(FromJsonValue<LeaderboardData>(reply["data"])); });
    // Comes after the progress has been updated, so that listeners can read the new standing from
    // it.
    m_dailySubmitted.Emit(resultText);
}

Routine TurnUploads::ReportFailure(std::optional<std::string> unshownError, Callback onComplete) {
    if (unshownError) {
        m_hub.DisplayLoadError(*unshownError);
        // Lets at least one frame pass before the first test, then waits until the overlay is
        // gone, so the callback does not run beneath it.
        do
            co_await NextFrame();
        while (m_hub.m_host.GetIsLoadScreenActive());
    }
    onComplete(false);
}

void TurnUploads::SendAbandonedGame(const GameMetaData& metaData) {
    GameMetaData abandoned = metaData;
    abandoned.m_state = GameMetaDataState::ABANDONED;
    // The save is cleared without waiting for the server, and the list is refreshed whether or not
    // the request succeeds.
    m_hub.m_progress.GetGameFiles().ClearSave(&metaData, GameMode::COOPERATIVE);
    m_hub.m_actions.SendGameData(
        abandoned, Json(), [this](bool, const std::string&) { m_hub.RefreshGamesList(); }, false);
}

} // namespace glyph
