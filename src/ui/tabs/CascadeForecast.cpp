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
    // Not a submit, which with no match would end the copy's turn.
    if (!game.AddNewMatches())
        return {};
    game.DoGameActionsLoop();

    CascadeForecast forecast{.m_endLineup = game.GetBoardGroup().GetWord()};
    for (const MatchAction* step : game.GetActionsOfType<MatchAction>(m_startActionIndex)) {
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
