/*
 * Deals a fixed number of candidate boards from one seed, rates each with the solver on worker
 * threads, then walks them from easiest to hardest to fill the adventure's levels.
 * GenerateCandidates has to run first, since SelectLevels sorts and compares the difficulty that
 * Judge has each level work out.
 */
#include "progress/adventure/AdventureGenerator.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Workers.h"
#include "rules/cards/State.h"
#include "rules/modes/GameLoadingData.h"
#include "rules/solvers/ZenSolver.h"
#include "rules/words/CustomRandom.h"

#include <bit>

namespace glyph {
namespace {

constexpr int CANDIDATE_COUNT = 75;
constexpr int MIN_JUDGED_DIFFICULTY = 20;
constexpr int THRESHOLD_PER_DIFFICULTY = 75;
constexpr int THRESHOLD_PER_LEVEL = 40;
constexpr double HIGHEST_DIFFICULTY_SCALE = 1.5;

// The bits of the draw are read as a signed number, so the remainder can be negative; the cast
// then wraps it, and -1 becomes 4294967295.
uint32_t DrawSeed(CustomRandom& random) {
    return static_cast<uint32_t>(std::bit_cast<int64_t>(random.Next()) % std::numeric_limits<uint32_t>::max());
}

void Judge(const std::shared_ptr<AdventureModeData>& level, const AdventureContainer& adventure) {
    const LocalUser player{adventure.m_playerEntry.value()};
    const Loadout loadout(player.m_playerEntry.m_upgradeData, adventure.m_usedCharacters);
    GameLoadingData gameData{.m_gameMode = GameMode::ADVENTURE_ZEN,
                             .m_gameMetaData = player.CreateSoloMetaData(),
                             .m_adventureModeData = level,
                             .m_seed = level->m_seed};
    const auto state = std::make_shared<State>();
    state->Initialize(player, gameData, &loadout);
    level->CalculateStats(ZenSolver::Rate(*state));
}

} // namespace

// On difficulty 1 the four thresholds are 75, 115, 155 and 195. The highest difficulty is scaled
// after the level's share is added, so its first level asks for 225 * 1.5 = 337.5, rounded.
int GetLevelThreshold(int difficulty, int levelIndex) {
    const int threshold = difficulty * THRESHOLD_PER_DIFFICULTY + levelIndex * THRESHOLD_PER_LEVEL;
    return std::max(difficulty == MAX_ADVENTURE_DIFFICULTY ? RoundToInt(threshold * HIGHEST_DIFFICULTY_SCALE)
                                                           : threshold,
                    MIN_JUDGED_DIFFICULTY);
}

AdventureLevels SelectLevels(AdventureLevels candidates, int difficulty) {
    std::ranges::stable_sort(candidates, {}, &AdventureModeData::m_judgedDifficulty);
    AdventureLevels levels;
    // With thresholds of 75 and 115, judged values of 60, 80, 90 and 120 give 80 as level 1 and
    // 120 as level 2. 90 is passed over for good, since later thresholds are higher still.
    for (const auto& candidate : candidates) {
        const int index = static_cast<int>(levels.size());
        if (index < ADVENTURE_LENGTH && candidate->m_judgedDifficulty >= GetLevelThreshold(difficulty, index)) {
            candidate->m_levelNumber = index + 1;
            levels.push_back(candidate);
        }
    }
    Log::Info("Adventure generation complete, generated {} elements. Selected element count: {}", candidates.size(),
              levels.size());
    return levels;
}

AdventureLevels GenerateCandidates(const AdventureContainer& adventure, int difficulty, int64_t seed) {
    CustomRandom random(seed);
    AdventureLevels candidates;
    for (int number = 1; number <= CANDIDATE_COUNT; ++number) {
        AdventureModeData& level = *candidates.emplace_back(std::make_shared<AdventureModeData>());
        level.m_levelNumber = number;
        level.m_difficulty = std::max(difficulty / 2, 0) + 1;
        level.m_usedCharacters = adventure.m_usedCharacters;
        level.m_seed = DrawSeed(random);
    }
    // The seeds were all drawn in order above, so the order in which the workers get through the
    // levels cannot change a board.
    Workers::ForEach(candidates.size(), [&](size_t index) { Judge(candidates[index], adventure); });
    return candidates;
}

} // namespace glyph
