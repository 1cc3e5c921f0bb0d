// Plays whole games, and writes the document of each.
#include "Command.h"
#include "autoplay/AutoGame.h"
#include "core/Assets.h"
#include "core/DataFolder.h"
#include "core/Record.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

constexpr std::array MODES = {GameMode::ZEN, GameMode::ADVANCED, GameMode::COOPERATIVE_ZEN, GameMode::COOPERATIVE};

void PlayGames(const Arguments& arguments) {
    const auto gameMode = ParseEnum<GameMode>(arguments.GetText("--mode"));
    // A name that does not parse leaves the optional empty, and that equals none of the modes, so
    // unknown names and modes that are not listed are refused alike.
    if (std::ranges::find(MODES, gameMode) == MODES.end())
        throw UsageError("unknown mode " + arguments.GetText("--mode"));
    const int64_t games = arguments.GetNumber("--games");
    // One seed fixes the whole series: each game draws the next seed, so asking for more games
    // keeps the seeds of the earlier ones.
    RandomSource seeds(arguments.GetNumber("--seed"));
    // Made absolute so that the path counts from the working folder.
    WordManager::LoadList(Assets::Read(std::filesystem::absolute(arguments.GetText("--words"))));
    const DataFolder folder(arguments.GetText("--out"));

    for (int64_t number = 0; number < games; ++number) {
        AutoGame game(*gameMode, seeds.Next());
        game.PlayToEnd();
        // Written as soon as its game ends, numbered from 0, so a run that breaks off keeps the
        // games before it.
        folder.WriteTextFile(fmt::format("{}.json", number), ToJson(game.GetState()));
    }
}

const Command PLAY("play", "--mode ZEN|ADVANCED|COOPERATIVE_ZEN|COOPERATIVE --games N --seed S --words FILE --out DIR",
                   PlayGames);

} // namespace
} // namespace glyph
