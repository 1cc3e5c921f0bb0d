// Works out what a row would set off, by playing it on a copy of the game and taking it back.
#pragma once

#include "rules/cards/CardList.h"
#include "rules/words/StateWord.h"

#include <memory>
#include <optional>

namespace glyph {

class State;

struct CascadeForecast {
    struct Step {
        bool operator==(const Step&) const = default;

        // The row before the step.
        std::string m_lineup;
        CardIndices m_matchedPositions;
        // How many colours of the cycle its scores take.
        int m_colourCount = 0;
    };

    int GetCascadeCount() const { return static_cast<int>(m_steps.size()) - 1; }
    bool operator==(const CascadeForecast&) const = default;

    // At least one.
    std::vector<Step> m_steps;
    std::string m_endLineup;
};

// One copy serves a whole turn.
class CascadeForecaster {
public:
    // Forgets whatever the source has queued.
    explicit CascadeForecaster(State& source);

    // None when the row spells nothing. After an exception, the forecaster is of no more use.
    std::optional<CascadeForecast> Forecast(const StateWord& row);

private:
    std::shared_ptr<State> m_copy;
    int m_startActionIndex;
};

} // namespace glyph
