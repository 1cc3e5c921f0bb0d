// Sends a finished turn: a co-op turn to the partner, or a daily challenge's to its leaderboard. What travels is the
// game as it stood when the turn began, with the turn's actions queued, so that whoever gets it watches it being
// played.
#pragma once

#include "core/Signal.h"
#include "online/requests/RequestPipeline.h"
#include "progress/daily/DailyProgress.h"

namespace glyph {

class State;
struct GameMetaData;

class TurnUploads {
public:
    using Callback = std::function<void(bool success)>;

    explicit TurnUploads(OnlineManager& hub) : m_hub(hub) {}

    // The turn has been ended in the game, and began at that place of its log. The metadata is brought up to date. A
    // failure has been shown to the player when the callback runs, and the same turn may then be sent again.
    void SendTurn(const std::shared_ptr<State>& state, int turnStartActionIndex, std::shared_ptr<GameMetaData> metaData,
                  Callback onComplete);
    void SendAbandonedGame(const GameMetaData& metaData);
    // A daily result that could not be sent is kept, and sent again from here, quietly: for whenever the server may
    // be back. Nothing when none is kept, or it is on its way.
    void SendUnsentDaily();

    // After the callback of a co-op turn that was taken, unless it ended the game.
    Signal<> m_turnSent;
    // With the server's reply, which is that of GetDailyChallengeInfo. The progress has taken it in already.
    Signal<const std::string&> m_dailySubmitted;

private:
    void SendCoopTurn(const State& state, int turnStartActionIndex, std::shared_ptr<GameMetaData> metaData,
                      Callback onComplete);
    void SendDailyTurn(const std::shared_ptr<State>& state, int turnStartActionIndex,
                       std::shared_ptr<GameMetaData> metaData, Callback onComplete);
    void UpdateMetaData(const State& state, GameMetaData& metaData) const;
    void OnUpload(const GameMetaData& metaData);
    Routine SubmitDaily(UnsentDailyResult result, Callback onComplete);
    void OnDailyUpload(const std::string& resultText);
    Routine ReportFailure(std::optional<std::string> unshownError, Callback onComplete);

    OnlineManager& m_hub;
    bool m_isSendingUnsent = false;
};

} // namespace glyph
