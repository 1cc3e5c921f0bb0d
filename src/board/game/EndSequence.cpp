/*
 * Ends a game along one of three paths. A daily challenge or an adventure level reports its end at
 * once, while any other game runs PlayEnding, a routine that clears the rows, stacks the books out
 * of view, drops them one by one and then reports the results. Each book lands and shows its score
 * in routines of its own, so falls can overlap. The tally ties the steps together: RaiseBooks
 * takes every book's score off the display, and Land puts it back. Reset breaks off an ending at
 * any point.
 */
#include "board/game/EndSequence.h"

#include "board/books/BookManager.h"
#include "board/books/BookVisual.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/Rewinder.h"
#include "board/game/TimeManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/WordLines.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "board/score/TextManager.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/RandomSource.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr float FADE_TIME = 0.5f;
// Before the first book, and after the last.
constexpr float PAUSE_TIME = 1;
// Both from the start of a book's fall.
constexpr float LAND_TIME = 0.396f;
constexpr float SCORE_TIME = 0.3f;
constexpr float TALL_BOOK_TIME = 1.2f;
// The score at which a book sounds as large as it can by itself.
constexpr float HEAVIEST_SCORE = 350;

// The small words patter down, and the best ones take their time.
float GetGapAfter(float shareOfPile) {
    // The square keeps gaps short through most of the pile. The first book is followed by 0.3
    // seconds, one halfway by about 0.44, and the last by just under 0.85, as the share never
    // reaches 1.
    return 0.1f + Lerp(0.2f, 0.75f, shareOfPile * shareOfPile);
}

// Counts only presses that begin in this frame, so a finger that stays down is one tap.
bool GetWasTapped() {
    return !Input::GetKeystrokes().empty() ||
           std::ranges::count(Input::GetPointerChanges(), PointerPhase::DOWN, &PointerChange::m_phase) > 0;
}

std::string GetStarEventName(StatType statType) {
    switch (statType) {
    case StatType::SCORE:
        return "BestScore";
    case StatType::BEST_WORD:
        return "BestWordProgress";
    case StatType::CASCADES:
        return "CascadeProgress";
    case StatType::WORDS_SPELLED:
        return "WordsSpelledProgress";
    default:
        return ToString(statType);
    }
}

void SendAdventureEvents(AnalyticsManager& analytics, const AdventureModeData& level) {
    analytics.SendDesignEvent(fmt::format("GameComplete:AdventureDifficulty:{}", level.m_judgedDifficulty));
    for (const auto& [statType, stars] : level.m_progress.m_starsCollected) {
        // A type with no stars on offer is skipped, which also avoids dividing by zero. Two stars
        // of three are sent as 0.67.
        if (const int total = level.m_progress.GetMaxStarValue(statType); total != 0)
            analytics.SendDesignEvent(
                fmt::format("GameComplete:{}:{:.2f}", GetStarEventName(statType), static_cast<float>(stars) / total));
    }
}

} // namespace

REGISTER_COMPONENT(EndSequence);

void EndSequence::EndGame() {
    AnimatedState& view = GetAnimatedState();
    GameStateManager& manager = view.GetGameStateManager();
    // A replay must not end the real game, store its stars or report it.
    if (manager.GetIsInReplay())
        return;
    TimeManager::Instance().ResetTimeScale();
    manager.GetProgress().m_feed.SetCompletedValue(COMPLETED_ENTRY);
    if (GetState().GetIsDailyMode()) {
        UpdateChallengeData(true);
        manager.m_gameFinished.Emit(GameEnding::DAILY_CHALLENGE);
        // The board stays open behind the results, for another try at the last chapter.
        if (GetNode().GetIsActiveInHierarchy())
            view.GetRewinder().CancelCurrentAction();
        return;
    }

    view.SetInputEnabled(false);
    GetHud().HideAllTabs();
    // The stars are read from the HUD, so they must be stored before the next call resets the
    // objectives' tab.
    UpdateChallengeData(true);
    GetHud().DismissChallengeProgress();
    // Stops an ending that is already under way, so that a second call cannot drop the books
    // twice.
    StopAllRoutines();
    if (GetState().GetIsAdventureMode())
        manager.m_gameFinished.Emit(GameEnding::ADVENTURE);
    else
        StartRoutine(PlayEnding());
}

void EndSequence::UpdateChallengeData(bool endingGame) {
    // A chapter's stars are the daily challenge's to keep.
    if (GetState().GetIsDailyMode()) {
        if (GetHud().GetObjectiveStars())
            Log::Info("Ending game with chapter");
        return;
    }
    const auto& level = GetState().m_adventureModeData;
    // Stays empty for a game that is no adventure level, and for a HUD without objectives. Nothing
    // is stored then.
    const std::optional<ChallengeProgress> stars = level ? GetHud().GetObjectiveStars() : std::nullopt;
    if (!stars)
        return;
    PlayerProgress& progress = GetAnimatedState().GetGameStateManager().GetProgress();
    level->m_progress = *stars;
    // Once complete, a level stays complete: a later try that reaches only 0.3 replaces the stars
    // but not this flag.
    level->m_complete = level->m_complete || stars->GetPercentageCollected() >= 0.5f;
    progress.m_adventure.SaveAdventureData(*level);
    if (endingGame)
        SendAdventureEvents(progress.m_analytics, *level);
}

void EndSequence::Reset() {
    StopAllRoutines();
    m_canSpeedUp = false;
    // Reads and clears the flag in one step. The books are cleared away only if ClearStage has
    // handed them to the ending, and a second Reset leaves them alone.
    if (!std::exchange(m_isBookStacking, false))
        return;
    BookManager::Instance().CleanupImmediate();
    BookManager::Instance().SetIsInEndSequence(false);
}

void EndSequence::OnUpdate() {
    if (m_canSpeedUp && GetWasTapped())
        GetAnimatedState().GetGameStateManager().FastForward(false, false);
}

// DropBooks returns after the last book's gap, not after its landing. The pause that follows gives
// the last score time to appear before the results.
Routine EndSequence::PlayEnding() {
    GetHud().ShowEndGameText();
    GetHud().SetIsFaded(true);
    co_await WaitSeconds(FADE_TIME);
    ClearStage();
    RaiseBooks();
    co_await WaitSeconds(PAUSE_TIME);
    co_await DropBooks();
    co_await WaitSeconds(PAUSE_TIME);
    ShowEndScreen();
}

void EndSequence::ClearStage() {
    SfxManager::Instance().ResetMusicParameters();
    SfxManager::Instance().SetGlobalParameter(REDOING_PARAM, 1);
    // From here until ShowEndScreen, OnUpdate lets taps speed things up. The opening fade cannot
    // be hurried.
    m_canSpeedUp = true;
    m_isBookStacking = true;
    GetHud().FadeOut();
    GetHud().SetIsFaded(false);
    BookManager::Instance().SetIsInEndSequence(true);
    for (const auto& row : GetAnimatedState().GetVisualizers()) {
        row->GetWordLines().CleanupMatchVisuals();
        row->GetNode().SetActive(false);
    }
}

// Stacks the books above the view in their final order and spacing. With a half height of 5, the
// pile starts at 10: a book of height 1 has its centre at 10.5, and one of height 2 above it at
// 12.
void EndSequence::RaiseBooks() {
    GameStateManager& manager = GetAnimatedState().GetGameStateManager();
    Tally& tally = GetAnimatedState().GetTally();
    const float scatter = BookManager::Instance().GetScatter();
    int colourIndex = ColourCycle::GetCount();
    float height = 0;
    for (BookVisual* book : BookManager::Instance().GetBooks()) {
        book->Unfade();
        book->SetBookIndex(colourIndex++);
        book->SetSizeMultiplier(1);
        const float middle = manager.GetProgress().m_random.Range(-scatter, scatter);
        book->SetEndPosition({BookManager::Instance().GetEndOfBook(*book, middle),
                              2 * GetViewHalfHeight() + height + book->GetSize().y / 2});
        // The pile sinks as it grows, and would bring those that are waiting into view.
        book->GetNode().SetActive(false);
        height += book->GetSize().y;
        // With 120 shown and books worth 30 and 50, the display drops to 40, the points no book
        // stands for. The landings bring it back to 120.
        tally.RemoveDisplayedScore(book->GetWord().m_score);
    }
    // A pile of height 3 in a view of half height 5 leaves 2. A pile of 5 or more leaves 0, never
    // a negative offset.
    m_endScreenHeightOffset = std::max(GetViewHalfHeight() - height, 0.0f);
    m_nonWordPoints = tally.GetDisplayedScore();
    manager.GetCameraController().ResetCamera(m_nonWordPoints);
}

Routine EndSequence::DropBooks() {
    // A list of its own, because the routine is suspended between books and the manager's list may
    // change meanwhile.
    const std::vector<Handle<BookVisual>> books = BookManager::Instance().GetBooks();
    // The height of the lowest book's bottom edge. All books fall by this same distance, so the
    // pile keeps the spacing that RaiseBooks gave it.
    const float distance = books.empty() ? 0 : books[0]->GetNode().GetLocalPosition().y - books[0]->GetSize().y / 2;
    for (size_t index = 0; index < books.size(); ++index) {
        const Handle<BookVisual> book = books[index];
        book->GetNode().SetActive(true);
        book->Fall(distance);
        // Half the last book's score is the mark for a strong shake. If that book scored 80, a
        // score of 40 shakes strongly, 20 to 39 normally, and less than 20 weakly.
        StartRoutine(Land(book, static_cast<float>(books.back()->GetWord().m_score) / 2));
        StartRoutine(ShowScore(book));
        // True for a book taller than the whole view, which needs longer to pass before the next
        // one falls.
        const bool isTall = book->GetSize().y / 2 > GetViewHalfHeight();
        const float gap = GetGapAfter(static_cast<float>(index) / books.size()) + (isTall ? TALL_BOOK_TIME : 0);
        co_await WaitSeconds(gap);
    }
}

// Takes the handle by value, since the routine outlives the loop step that started it. The same
// holds for ShowScore.
Routine EndSequence::Land(Handle<BookVisual> book, float bigShakeScore) {
    co_await WaitSeconds(LAND_TIME);
    const auto score = static_cast<float>(book->GetWord().m_score);
    GetAnimatedState().GetTally().AddDisplayedScore(book->GetWord().m_score);
    SfxManager::Instance().PlayMatch();
    // About a third of the loudness comes from the score itself and the rest from its share of the
    // last book's. A score of 100, where the last book has 200, gives roughly 0.095 + 0.335 =
    // 0.43.
    SfxManager::Instance().PlaySoundWith(Sfx::BOOK_LAND, BOOK_LAND_PARAMETER,
                                         Clamp01(score / HEAVIEST_SCORE) / 3 +
                                             0.67f * InverseLerp(0, 2 * bigShakeScore, score));
    book->PlayDustParticles();

    CameraController& camera = GetAnimatedState().GetGameStateManager().GetCameraController();
    if (score >= bigShakeScore)
        camera.PlayShakeStrong();
    else if (score < bigShakeScore / 2)
        camera.PlayShakeWeak();
    else
        camera.PlayShake();
}

Routine EndSequence::ShowScore(Handle<BookVisual> book) {
    co_await WaitSeconds(SCORE_TIME);
    // Measured afresh at each call, because the book is still moving while the routine waits.
    const auto getTop = [&book] {
        const Rect bounds = book->GetNode().GetWorldBounds();
        return Vec2(bounds.GetCentre().x, bounds.GetCentre().y + book->GetSize().y / 2);
    };
    // A tall book's top enters the view late, and a text placed earlier would be out of sight.
    co_await WaitUntil([&] { return getTop().y <= GetViewHalfHeight(); });

    std::string message = "+" + FormatNumber(book->GetWord().m_score);
    if (book->GetSize().y >= GetViewHalfHeight())
        message += "\n" + book->GetWord().m_text;
    TextManager::Instance().CreateGameScoreText(book->GetNode(), getTop(), message, book->GetColourIndex(), true);
}

void EndSequence::ShowEndScreen() {
    // Taps are shut off before the time scale is reset, so none can speed up the results.
    m_canSpeedUp = false;
    m_showingEndScreen = true;
    TimeManager::Instance().ResetTimeScale();
    GetAnimatedState().GetGameStateManager().m_gameFinished.Emit(GameEnding::RESULTS);
}

// The camera's height is measured from the middle of the view to its edge, so the full view is
// twice this.
float EndSequence::GetViewHalfHeight() const {
    return GetAnimatedState().GetGameStateManager().GetCameraController().GetCameraHeight();
}

} // namespace glyph
