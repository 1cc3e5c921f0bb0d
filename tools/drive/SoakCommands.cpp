// A long sitting, game after game in the one process, watched for memory that grows.
#include "Driver.h"
#include "Script.h"
#include "Sight.h"
#include "engine/math/ParseValue.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

namespace glyph {
namespace {

// The first games fill the caches of text, art and sound that any sitting needs.
constexpr size_t WARM_UP_GAMES = 5;
// The end screen counts its rewards up before it offers the next game.
constexpr float TALLY_SECONDS = 1;
constexpr std::array<std::string_view, 2> REWARDS{"Collect", "Great!"};

double GetResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident * static_cast<size_t>(sysconf(_SC_PAGESIZE))) / (1024.0 * 1024.0);
}

// From the board to the next board: the rewards are collected, and every other game goes by way of the menu, so that
// the scenes are loaded afresh.
void PlayOneGame(Driver& driver, size_t game) {
    Command::Run(driver, "play-game", {});
    Command::Run(driver, "expect Game Complete!", {});
    // The coins, and then whatever levels they bring, each in a pop-up of its own.
    const auto findReward = [] {
        return std::ranges::find_if(REWARDS, [](std::string_view reward) { return GetIsOnScreen(reward); });
    };
    for (;;) {
        driver.WaitUntil([&] { return findReward() != REWARDS.end() || FindReachable("Play Again"); },
                         "the results offer no way on");
        driver.Wait(TALLY_SECONDS);
        if (const auto* reward = findReward(); reward != REWARDS.end())
            Command::Run(driver, fmt::format("tap {}", *reward), {});
        else
            break;
    }
    if (game % 2 == 0) {
        Command::Run(driver, "tap Play Again", {});
    } else {
        Command::Run(driver, "tap EndScreen/Menu", {});
        Command::Run(driver, "tap Play", {});
    }
}

void PlayFor(Driver& driver, const Line& line) {
    const auto minutes = std::chrono::duration<double, std::ratio<60>>(line.GetNumber(0));
    driver.SetDrawsEvery(line.GetWordCount() > 1 ? ParseValue<int>(line.GetWord(1)) : 1);
    driver.GetApp();
    const DateTime start = driver.GetClock().GetUtcNow();
    const auto getPlayed = [&] {
        return std::chrono::duration<double, std::ratio<60>>(driver.GetClock().GetUtcNow() - start);
    };
    const auto machineStart = std::chrono::steady_clock::now();

    std::vector<double> resident;
    while (getPlayed() < minutes) {
        PlayOneGame(driver, resident.size());
        resident.push_back(GetResidentMegabytes());
        fmt::print("game {}: {:.1f} minutes played, {:.1f} MB resident\n", resident.size(), getPlayed().count(),
                   resident.back());
        // Whoever watches may kill the game at any moment, and must know what it had finished.
        std::fflush(stdout);
    }
    driver.SetDrawsEvery(0);
    if (resident.size() <= WARM_UP_GAMES)
        throw std::runtime_error(
            fmt::format("only {} games fit in the time, and none after the warm-up", resident.size()));
    // The most that it grew from one game on, to any game after.
    const auto getGrowth = [&resident](size_t from) {
        return *std::max_element(resident.begin() + static_cast<ptrdiff_t>(from), resident.end()) - resident[from];
    };
    fmt::print("games={} game_minutes={:.1f} machine_seconds={:.1f} warm_mb={:.1f} last_mb={:.1f} growth_mb={:.2f} "
               "late_growth_mb={:.2f}\n",
               resident.size(), getPlayed().count(),
               std::chrono::duration<double>(std::chrono::steady_clock::now() - machineStart).count(),
               resident[WARM_UP_GAMES - 1], resident.back(), getGrowth(WARM_UP_GAMES - 1),
               getGrowth(resident.size() / 2));
}

const Command PLAY_FOR("play-for MINUTES [DRAWN]",
                       "plays game after game for that long in the game's time, drawing every DRAWN-th frame, and "
                       "prints the resident memory after each",
                       PlayFor);

} // namespace
} // namespace glyph
