#include "ui/tabs/CascadeForecast.h"

#include "core/Lists.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"

namespace glyph {

CascadeForecaster::CascadeForecaster(State& source)
    : m_copy(CloneSimulatedState(source)), m_startActionIndex(m_copy->m_currentActionIndex) {
    RemoveAfter(m_copy->m_gameActions, m_startActionIndex);
}

std::optional<CascadeForecast> CascadeForecaster::Forecast(const StateWord& row) {
    State& game = *m_copy;
    game.GetBoardGroup().SetCards(row);
    // A Zen turn is played out as its submission would play it; the others only run what the row spells.
    if (game.GetIsZenMode())
        game.DoSubmitTurnAction();
    else if (game.AddNewMatches())
        game.DoGameActionsLoop();
    const auto steps = game.GetActionsOfType<MatchAction>(m_startActionIndex);
    if (steps.empty()) {
        game.UnwindToActionIndex(m_startActionIndex);
        RemoveAfter(game.m_gameActions, m_startActionIndex);
        return {};
    }

    // The row as the last match left it, before a submission's end of turn changed it.
    auto last = std::ssize(game.m_gameActions);
    while (!dynamic_cast<const MatchAction*>(game.m_gameActions[last - 1].get()))
        --last;
    game.UnwindToActionIndex(static_cast<int>(last));
    RemoveAfter(game.m_gameActions, static_cast<int>(last));
    CascadeForecast forecast{.m_endLineup = game.GetBoardGroup().GetWord()};
    for (const MatchAction* step : steps) {
        const auto colours = std::ranges::count_if(
            step->GetMatches(), [](const Match& line) { return line.m_scoreType != ScoreType::MOVE; });
        forecast.m_steps.push_back(
            {step->m_currentLineup.value(), step->m_data.GetMatchedPositions(), static_cast<int>(colours)});
    }
    game.UnwindToActionIndex(m_startActionIndex);
    RemoveAfter(game.m_gameActions, m_startActionIndex);
    return forecast;
}

} // namespace glyph
