// Times the generation of adventures, and counts those that got all their levels. The player owns no scoring upgrade,
// which is the least that one who has just unlocked a difficulty can have, and makes hard levels the rarest.
#include "Command.h"
#include "core/Assets.h"
#include "core/RandomSource.h"
#include "progress/adventure/AdventureGenerator.h"
#include "rules/words/WordManager.h"

namespace glyph {
namespace {

void TimeAdventures(const Arguments& arguments) {
    arguments.RefuseAllBut({"--count", "--difficulty"}, 0);
    const int64_t count = arguments.GetNumber("--count");
    const int difficulty = static_cast<int>(arguments.GetNumber("--difficulty"));
    if (count < 1 || difficulty < 1 || difficulty > MAX_ADVENTURE_DIFFICULTY)
        throw UsageError("The count starts at 1, and the difficulty is 1, 2 or 3");
    WordManager::LoadList(Assets::Read(WordManager::WORD_LIST_ASSET));

    AdventureContainer adventure{.m_playerEntry = PlayerEntry(), .m_usedCharacters = {{}, {}}};
    RandomSource seeds(1);
    std::vector<double> milliseconds;
    int complete = 0;
    for (int64_t run = 0; run < count; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const AdventureLevels levels =
            SelectLevels(GenerateCandidates(adventure, difficulty, seeds.Next()), difficulty);
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        complete += levels.size() == ADVENTURE_LENGTH;
    }
    std::ranges::sort(milliseconds);
    fmt::print("median_ms={:.1f} complete={}\n", milliseconds[milliseconds.size() / 2], complete);
}

const Command ADVENTURES("adventures", "--count N --difficulty D", TimeAdventures);

} // namespace
} // namespace glyph
