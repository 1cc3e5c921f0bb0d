/*
 * Runs the tab of objectives: Load picks the piece for the game, Begin fills it with rows, and
 * UpdateStats feeds it as matches are shown. Values travel from the matches to the display of the
 * same statistic, which turns them into stars, and the stars are written back into the progress of
 * the level or chapter. Adventure levels set their rows once; a daily challenge replaces them with
 * each chapter. SetPuzzle has to come before AddObjective, which reads the progress of the current
 * puzzle.
 */
#include "ui/objectives/ObjectiveModePiece.h"

#include "board/game/AnimatedState.h"
#include "board/game/TurnDisplay.h"
#include "core/Lists.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "progress/PlayerProgress.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/State.h"
#include "rules/modes/ChallengeGameManager.h"
#include "ui/challenges/ChallengeDisplay_DailyChapters.h"
#include "ui/framework/ScreenManager.h"
#include "ui/objectives/AdventureObjectiveDisplay.h"

namespace glyph {
namespace {

// A level may be this many stars short, as long as it has half.
constexpr int SPARE_STARS = 3;
constexpr size_t ADVENTURE_HINT_LETTERS = 2;

// The combination's first word serves as the hint, and is empty when there is none.
Objective GetObjective(StatType statType, int64_t maxValue, const MatchCombo& combo) {
    return {statType, maxValue, combo.m_text, combo.m_firstWord.value_or("")};
}

} // namespace

REGISTER_COMPONENT(AdventureModePiece);
REGISTER_COMPONENT(DailyModePiece);

void ObjectiveModePiece::Describe(ComponentTable<ObjectiveModePiece>& table) {
    table.Inherit<HudTab>()
        .Ref("objectives", &ObjectiveModePiece::m_displayParent)
        .OptionalRef("hintsTutorialArea", &ObjectiveModePiece::m_hintsTutorialArea);
}

// An adventure mode without level data falls through to the daily test, and a challenge manager
// without daily data gives null.
ObjectiveModePiece* ObjectiveModePiece::Load(const AnimatedState& view) {
    if (GetIsAdventureMode(view.GetCurrentGameMode()) && view.GetState().m_adventureModeData)
        return ScreenManager::Instance().LoadPiece<AdventureModePiece>(false);
    const auto* daily = view.GetModeManager<ChallengeGameManager>();
    return daily && daily->GetDailyChallengeData() ? ScreenManager::Instance().LoadPiece<DailyModePiece>(false)
                                                   : nullptr;
}

void ObjectiveModePiece::Open() {
    ScreenManager::Instance().DisplayPiece(this);
    OnLoaded();
    OnTabButtonPressed();
}

// The nodes and the list of handles are cleared together, so no later update reaches a row that is
// gone.
void ObjectiveModePiece::SetPuzzle(std::shared_ptr<PuzzleModeData> puzzle) {
    m_puzzleData = std::move(puzzle);
    m_displayParent->DestroyChildren();
    m_adventureDisplays.clear();
}

void ObjectiveModePiece::AddObjective(Objective objective) {
    ChallengeProgress& progress = m_puzzleData->m_progress;
    // Copied before the objective is moved, because the same call still needs the statistic to
    // look up the star limit and the stars already collected.
    const StatType statType = objective.m_statType;
    auto& display = Instantiate<AdventureObjectiveDisplay>("AdventureObjective", *m_displayParent);
    display.Initialize(std::move(objective), progress.GetMaxStarValue(statType), progress.m_starsCollected[statType],
                       m_modeName);
    m_adventureDisplays.emplace_back(display);
}

// The score, best word and cascades come from the step given, while words are counted over all of
// this turn's match actions. The tally on display does not yet hold this step, so its matches are
// added: 120 shown and matches of 30 and 50 give 200.
void ObjectiveModePiece::UpdateStats(const AnimatedState& view, const MatchesContainer& matches) {
    int64_t words = 0;
    for (const MatchAction* step : view.GetState().GetActionsOfTypeFromThisTurn<MatchAction>())
        words += std::ranges::count(step->GetMatches(), ScoreType::LETTERS, &Match::m_scoreType);

    int64_t score = view.GetTally().GetDisplayedScore(), bestWord = 0, cascades = 0;
    for (const Match& match : matches) {
        score += match.GetScore();
        if (match.m_scoreType == ScoreType::LETTERS)
            bestWord = std::max(bestWord, match.GetScore());
        else if (match.m_scoreType == ScoreType::CASCADE)
            cascades = std::max<int64_t>(cascades, match.m_modifier);
    }
    // A statistic that this turn has not moved keeps the progress that it had.
    for (const auto& [statType, value] :
         {std::pair{StatType::SCORE, score}, std::pair{StatType::BEST_WORD, bestWord},
          std::pair{StatType::CASCADES, cascades}, std::pair{StatType::WORDS_SPELLED, words}}) {
        if (value > 0)
            UpdateProgress(statType, value);
    }
}

// Zeros are passed on here, unlike in UpdateStats. They do no harm, as a display never lowers its
// stars or its best.
void ObjectiveModePiece::SetChallengeScores(int64_t score, int64_t cascades, int64_t bestWordScore) {
    UpdateProgress(StatType::SCORE, score);
    UpdateProgress(StatType::CASCADES, cascades);
    UpdateProgress(StatType::BEST_WORD, bestWordScore);
}

// The display decides the stars, and the result is copied into the puzzle's progress when that has
// an entry for the statistic. A statistic without a row changes nothing.
void ObjectiveModePiece::UpdateProgress(StatType statType, int64_t value) {
    for (AdventureObjectiveDisplay* display : m_adventureDisplays) {
        if (display->GetStatType() == statType) {
            display->UpdateProgress(value);
            if (int* stars = m_puzzleData->m_progress.m_starsCollected.Find(statType))
                *stars = display->GetEarnedStars();
        }
    }
}

// Built from the rows on show, so a statistic that was given no row adds nothing to the total.
ChallengeProgress ObjectiveModePiece::GetStars() const {
    ChallengeProgress stars;
    for (const AdventureObjectiveDisplay* display : m_adventureDisplays) {
        stars.m_totalStars[display->GetStatType()] = display->GetMaxStars();
        stars.m_starsCollected[display->GetStatType()] = display->GetEarnedStars();
    }
    return stars;
}

// With 9 stars the larger bound is 9 - 3 = 6, so 4 collected leaves 2 to earn, and 8 collected
// gives -2. With 4 stars half is the larger, and 2 are asked for.
int ObjectiveModePiece::GetRequiredStars() const {
    const ChallengeProgress stars = GetStars();
    return std::max(stars.GetTotalStars() / 2, stars.GetTotalStars() - SPARE_STARS) - stars.GetStarsCollected();
}

void AdventureModePiece::Begin(const AnimatedState& view) {
    const auto& level = view.GetState().m_adventureModeData;
    SetPuzzle(level);
    if (const auto best = level->GetBestStatsType(StatType::SCORE))
        AddObjective(GetObjective(StatType::SCORE, best->m_statsData.m_score, *best));
    if (const auto best = level->GetBestStatsType(StatType::BEST_WORD)) {
        // The line-up is made from the plain letters of the word, so they carry no card styles of
        // their own. The hint is its first two letters: "QUARTZ" gives "QU", and a missing word
        // gives an empty hint.
        const std::string word = best->m_statsData.m_bestWord.value_or("");
        AddObjective({StatType::BEST_WORD, best->m_statsData.m_bestWordScore, StateWord(word.begin(), word.end()),
                      word.substr(0, ADVENTURE_HINT_LETTERS)});
    }
    // A level whose best has no cascades gets no row for them, as the target would be 0.
    if (const auto best = level->GetBestStatsType(StatType::CASCADES); best && best->m_statsData.m_cascadeCount > 0)
        AddObjective(GetObjective(StatType::CASCADES, best->m_statsData.m_cascadeCount, *best));
    Open();
}

void DailyModePiece::Describe(ComponentTable<DailyModePiece>& table) {
    table.Inherit<ObjectiveModePiece>().Ref("chapters", &DailyModePiece::m_chapterDisplay);
}

void DailyModePiece::Begin(const AnimatedState& view) {
    // Relies on Load having found this manager, since it is used without a null test.
    const auto& daily = *view.GetModeManager<ChallengeGameManager>();
    m_dailyChallengeData = daily.GetDailyChallengeData();
    // Makes the first chapter set up the chapter row; the later ones animate it.
    m_hasChapterRow = false;
    Open();
    // In a replay the rules are at the end already.
    ShowChapter(daily.GetChapterIndex(view.GetTurnDisplay().GetCurrentTurnsRemaining()));
}

// An index outside the chapters leaves the rows of the previous one in place.
void DailyModePiece::ShowChapter(int index) {
    if (!m_dailyChallengeData || !GetInsideBounds(m_dailyChallengeData->m_chapters, index))
        return;
    DailyChallengeChapter& chapter = m_dailyChallengeData->m_chapters[index];
    // This shared pointer points at the chapter but shares ownership of the whole challenge, so
    // the chapter cannot be freed while its rows write stars to it.
    SetPuzzle({m_dailyChallengeData, &chapter});

    if (const auto& best = chapter.m_bestScoringWordMatches) {
        // The later the chapter, the less the hint gives away.
        const auto letters = std::ssize(m_dailyChallengeData->m_chapters) - chapter.m_depth + 1;
        Objective objective = GetObjective(StatType::BEST_WORD, best->m_statsData.m_bestWordScore, *best);
        // With 5 chapters, depth 1 allows 5 letters and depth 5 allows 1. The clamp keeps resize
        // from padding a short word, and from getting a negative length when the depth is greater
        // than the count.
        objective.m_hintWord.resize(std::clamp<ptrdiff_t>(letters, 0, std::ssize(objective.m_hintWord)));
        AddObjective(std::move(objective));
    }
    // A target of a single word gets no row.
    if (const auto& most = chapter.m_mostWordsSpelled; most && most->m_statsData.m_wordsSpelled != 1)
        AddObjective(GetObjective(StatType::WORDS_SPELLED, most->m_statsData.m_wordsSpelled, *most));
    ShowChapterRow(index + 1);
}

void DailyModePiece::ShowChapterRow(int chapterNumber) {
    ChallengeData data(*ChallengeTable::Get().GetChallengeContainer(DailyProgress::CHAPTERS_METADATA));
    // The level is the index of the last chapter, but the progress counts from 1: on the first of
    // 5 chapters they are 4 and 1.
    data.m_level = static_cast<int>(m_dailyChallengeData->m_chapters.size()) - 1;
    data.m_progress = chapterNumber;
    if (std::exchange(m_hasChapterRow, true))
        m_chapterDisplay->Animate(data);
    else
        m_chapterDisplay->Initialize(m_dailyChallengeData, *data.m_container, data, chapterNumber);
    m_chapterDisplay->SetLeaderboardsEnabled(m_dailyChallengeData->GetCanSubmitToLeaderboards());
}

void DailyModePiece::UpdateStats(const AnimatedState& view, const MatchesContainer& matches) {
    // The base call comes first because it writes the new stars into the chapter, which is part of
    // the challenge saved below.
    ObjectiveModePiece::UpdateStats(view, matches);
    // A replay's stars are not the player's.
    DailyProgress& daily = PlayerProgress::Instance().m_daily;
    if (const auto& current = daily.GetCurrentChallenge();
        current && current->m_dailyChallengeData == m_dailyChallengeData)
        daily.SaveDailyChallengeProgress(*m_dailyChallengeData);
    m_chapterDisplay->SetLeaderboardsEnabled(m_dailyChallengeData->GetCanSubmitToLeaderboards());
}

} // namespace glyph
