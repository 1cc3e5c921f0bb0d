// For journeys in which two players take turns, each in a process of their own.
#include "Driver.h"
#include "Script.h"
#include "board/game/AnimatedState.h"
#include "rules/cards/State.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

const Command PRINT_SCORE("print-score", "prints \"score: N\" for the running game", [](Driver&, const Line&) {
    const AnimatedState* view = FindRunningGame();
    if (!view)
        throw std::runtime_error("no game is running");
    fmt::print("score: {}\n", view->GetState().GetScore());
});

const Command SHELL("shell COMMAND", "runs a command while the game stands still", [](Driver&, const Line& line) {
    if (std::system(line.GetRest().c_str()) != 0)
        throw std::runtime_error("the command failed");
});

} // namespace
} // namespace glyph
