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

Json WriteTurn(const State& state, int turnStartActionIndex, GameMetaData* metaData) {
    const auto copy = CloneState(state);
    copy->UnwindToActionIndex(turnStartActionIndex);
    if (metaData)
        ReconcileConsent(*copy, *metaData);
    return ToJsonValue(*copy);
}

} // namespace

void TurnUploads::SendTurn(const std::shared_ptr<State>& state, int turnStartActionIndex,
                           std::shared_ptr<GameMetaData> metaData, Callback onComplete) {
    const bool wasSent = Log::Guard("Preparing the turn", [&] {
        if (state->GetIsDailyMode())
            SendDailyTurn(state, turnStartActionIndex, std::move(metaData), onComplete);
        else
            SendCoopTurn(*state, turnStartActionIndex, std::move(metaData), onComplete);
    });
    if (wasSent)
        m_hub.m_notifications.InitializeNotifications();
    else
        m_hub.StartRoutine(ReportFailure(std::string(NOT_SENDABLE), std::move(onComplete)));
}

void TurnUploads::SendCoopTurn(const State& state, int turnStartActionIndex, std::shared_ptr<GameMetaData> metaData,
                               Callback onComplete) {
    if (!metaData)
        throw std::invalid_argument("the game has no metadata");
    UpdateMetaData(state, *metaData);
    Json document = WriteTurn(state, turnStartActionIndex, metaData.get());

    const bool isLastTurn = state.GetTurnsRemaining() <= 0;
    if (isLastTurn) {
        metaData->m_state = GameMetaDataState::ENDED_GAME;
        metaData->m_highScore = std::max(metaData->m_highScore, state.GetScore());
    }
    const auto onUpload = [=, this](bool success, const std::string& text) {
        if (!success) {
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
    const std::shared_ptr<State> chosen = daily.UpdateScore(state);
    const LeaderboardData* leaderboard = daily.GetCurrentLeaderboardData();
    if (!leaderboard || !leaderboard->m_yourEntry)
        throw std::runtime_error("the challenge's leaderboard has not been fetched");

    if (chosen->GetTurnsRemaining() > 0 && !chosen->GetIsDoingAction<EndTurnAction>())
        chosen->DoEndTurnAction();
    if (chosen == state)
        daily.SetBestScoringState(*state, leaderboard->m_challengeInfo->m_challengeID, turnStartActionIndex);
    const int chosenTurnStart = chosen == state ? turnStartActionIndex : daily.GetBestTurnStartActionIndex();
    Json document = WriteTurn(*chosen, chosenTurnStart, metaData.get());
    const auto onUpload = [=, this](bool success, const std::string& text) {
        if (!success) {
            m_hub.StartRoutine(ReportFailure(text, onComplete));
            return;
        }
        OnDailyUpload(text);
        onComplete(true);
    };
    m_hub.m_actions.SubmitDailyLeaderboard(*leaderboard->m_challengeInfo, *leaderboard->m_yourEntry,
                                           std::move(document), onUpload, false);
}

void TurnUploads::OnDailyUpload(const std::string& resultText) {
    DailyProgress& daily = m_hub.m_progress.m_daily;
    daily.OnChallengeSubmitted();
    TryReadJson(resultText,
                [&](const Json& reply) { daily.SetTodaysLeaderboard(FromJsonValue<LeaderboardData>(reply["data"])); });
    m_dailySubmitted.Emit(resultText);
}

Routine TurnUploads::ReportFailure(std::optional<std::string> unshownError, Callback onComplete) {
    if (unshownError) {
        m_hub.DisplayLoadError(*unshownError);
        do
            co_await NextFrame();
        while (m_hub.m_host.GetIsLoadScreenActive());
    }
    onComplete(false);
}

void TurnUploads::SendAbandonedGame(const GameMetaData& metaData) {
    GameMetaData abandoned = metaData;
    abandoned.m_state = GameMetaDataState::ABANDONED;
    m_hub.m_progress.GetGameFiles().ClearSave(&metaData, GameMode::COOPERATIVE);
    m_hub.m_actions.SendGameData(
        abandoned, Json(), [this](bool, const std::string&) { m_hub.RefreshGamesList(); }, false);
}

} // namespace glyph
