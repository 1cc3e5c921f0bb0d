/*
 * Announces each score on the board and under the ticker, and counts the ticker up to the
 * displayed score. CreateDisplayEffect handles a match on a row and CreateDisplayText a score at a
 * given place; both go through GetScoreText, which also buffers the score for analytics. Spelled
 * words are buffered beside the scores, and the counters run until the texts are cleared. Effects
 * on the board are kept in a list so that they can be removed together.
 */
#include "board/score/TextManager.h"

#include "board/HapticFeedbackManager.h"
#include "board/books/BookManager.h"
#include "board/effects/MatchEffect.h"
#include "board/game/AnimatedState.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "board/score/ScoreVisual.h"
#include "board/sound/SfxManager.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr float TICK_SMOOTHING = 0.2f;
// From here on there is no room for the unit.
constexpr double BARE_SCORE = 1e9;
// A floating score rises from this far above where it was scored.
constexpr float TEXT_RISE = 5;
// A burst for the whole row is as wide as this many cards.
constexpr int ROW_BURST_CARDS = 9;
constexpr int SHAKE_MILLISECONDS = 5;
constexpr int SHAKE_AMOUNT = 30;

std::string GetLabel(ScoreType scoreType, int modifier) {
    switch (scoreType) {
    case ScoreType::LETTERS:
        return fmt::format("{}x Letters", modifier);
    case ScoreType::MATCH:
        return fmt::format("{}x Matches", modifier);
    case ScoreType::CASCADE:
        return fmt::format("{}x Cascade", modifier);
    case ScoreType::CLEAR:
        return "Clear Bonus";
    case ScoreType::HIGHSCORE:
        return "New Highscore!";
    // An empty label tells GetScoreText to leave the amount empty too.
    default:
        return {};
    }
}

// Zero stands for the whole row: either the match names no cards, or it is a high score, which
// belongs to none in particular.
int GetCardCount(const Match& match) {
    return match.m_indices && match.m_scoreType != ScoreType::HIGHSCORE ? match.m_indices->GetLength() : 0;
}

} // namespace

REGISTER_COMPONENT(TextManager);

void TextManager::Describe(ComponentTable<TextManager>& table) {
    table.Ref("ticker", &TextManager::m_ticker)
        .Ref("scoreText", &TextManager::m_scoreText)
        .Ref("highscoreText", &TextManager::m_highscoreText)
        .Ref("feedback", &TextManager::m_feedbackParent);
}

// Only the first and the last slot count, so the indices must not be empty. Slots at x = 1, 2 and
// 3 give 2.
Vec2 TextManager::GetMiddlePos(const CardGroupVisualizer& row, const CardIndices& indices) {
    return (row.GetSlotWorldPosition(indices[0]) + row.GetSlotWorldPosition(indices[indices.GetLength() - 1])) / 2.0f;
}

void TextManager::CreateDisplayEffect(CardGroupVisualizer& row, const Match& match) {
    // The index is taken once and the cycle moves on, so that the book, the floating score and the
    // burst of one match share a hue.
    const int colourIndex = ColourCycle::Instance().m_colourCount++;
    const int cardCount = GetCardCount(match);
    const Vec2 middle =
        cardCount > 0 ? GetMiddlePos(row, *match.m_indices) : Vec2(0, row.GetNode().GetWorldPosition().y);
    if (match.m_scoreType == ScoreType::LETTERS) {
        m_bufferedWords.push_back({match.GetWord(), match.GetScore()});
        ++m_matchCount;
        BookManager::Instance().AddBook(match, middle, colourIndex);
    }

    // Call this once for each score, as every call adds an entry to the analytics buffer.
    const ScoreText text = GetScoreText(match.m_scoreType, match.GetScore(), match.m_modifier);
    // A new high score is over the whole row.
    const Vec2 position = match.m_scoreType == ScoreType::HIGHSCORE ? row.GetNode().GetWorldPosition() : middle;
    // Under its row, so that it takes the row's zoom.
    CreateGameScoreText(row.GetNode(), position, text.m_amount, colourIndex, false);
    // Here the row shows the label and the amount floats. In CreateDisplayText the label floats
    // and the amount goes under the ticker.
    row.SetBonusText(text.m_label, position + Vec2(0, TEXT_RISE));

    ++m_combineCount;
    HapticFeedbackManager::Instance().Shake(SHAKE_MILLISECONDS, SHAKE_AMOUNT);
    const Colour& colour = ColourCycle::GetColour(colourIndex, 1);
    Keep(MatchEffect::Play("MatchParticles", row.GetNode(), middle, cardCount > 0 ? cardCount : ROW_BURST_CARDS,
                           colour));
}

// The ticker's bounds are turned from screen to world coordinates through the game camera, so that
// things on the board, such as a high score line, can be measured against it. The result changes
// as the camera moves or zooms.
float TextManager::GetTickerBottom() const {
    const Camera& camera = GameStateManager::Instance().GetCameraController().GetCamera();
    return camera.ScreenToWorld(m_ticker->GetWorldBounds().m_min).y;
}

void TextManager::CreateDisplayText(ScoreType scoreType, int score, Vec2 position, int modifier,
                                    std::string_view word) {
    if (scoreType == ScoreType::LETTERS)
        m_bufferedWords.push_back({std::string(word), score});
    const ScoreText text = GetScoreText(scoreType, score, modifier);
    CreateGameScoreText(GameStateManager::Instance().GetNode(), position, text.m_label,
                        ColourCycle::Instance().m_colourCount++, false);
    CreateUiScoreText(text.m_amount);
    HapticFeedbackManager::Instance().Shake(SHAKE_MILLISECONDS, SHAKE_AMOUNT);
    // The count is raised before it is used and starts from 1 after a clear, so the first score
    // plays 2 and the seventh 8, where it stays. Scores shown by CreateDisplayEffect raise the
    // same count.
    SfxManager::Instance().PlayMatchPlonk(std::clamp(++m_combineCount, 2, 8));
}

// Uses the cycle's current colour without moving it on, so the hint does not use up a hue. A match
// without cards of its own gets no effect.
void TextManager::PlayPrematchEffect(CardGroupVisualizer& row, const Match& match) {
    if (const int cardCount = GetCardCount(match); cardCount > 0)
        MatchEffect::Play("PrematchEffect", row.GetNode(), GetMiddlePos(row, *match.m_indices), cardCount,
                          ColourCycle::GetCurrentColour(1));
}

void TextManager::CreateGameScoreText(Node& parent, Vec2 position, std::string_view message, int colourIndex,
                                      bool isEndGame) {
    auto& text = Instantiate<ScoreVisual>("ScoreVisual", parent);
    // The position is set in world space after parenting, so it holds whatever the parent's own
    // place is.
    text.GetNode().SetWorldPosition(position + Vec2(0, TEXT_RISE));
    text.Initialize(message, ColourCycle::GetColour(colourIndex, 1), isEndGame);
    Keep(text.GetNode());
}

void TextManager::CreateUiScoreText(std::string_view message) {
    m_scoreUiVisuals.emplace_back(Instantiate<ScoreVisualUI>("ScoreVisualUI", *m_feedbackParent))->Initialize(message);
}

TextManager::ScoreText TextManager::GetScoreText(ScoreType scoreType, int64_t score, int modifier) {
    // The score is buffered even when its type has no label and nothing will be shown for it.
    m_bufferedScores.emplace_back(scoreType, score);
    const std::string label = GetLabel(scoreType, modifier);
    return {label, label.empty() ? "" : "+" + FormatNumber(score)};
}

void TextManager::Keep(Node& effect) {
    // Handles to effects that have ended read as null. Dropping them on each addition keeps the
    // list from growing through a long game.
    std::erase_if(m_matchEffects, [](const Node* each) { return !each; });
    m_matchEffects.emplace_back(effect);
}

// Each text plays its own fade, so the list can be emptied at once. The scores buffered for
// analytics are left alone, but the words are dropped.
void TextManager::ClearCurrentTexts() {
    for (const ScoreVisualUI* text : std::exchange(m_scoreUiVisuals, {}))
        text->Clear();
    m_bufferedWords.clear();
    m_combineCount = 1;
    m_matchCount = 0;
}

void TextManager::ClearCurrentTextsImmediate() {
    // The texts are destroyed here without a fade, so their handles are simply forgotten and Clear
    // is not called on them.
    m_feedbackParent->DestroyChildren();
    m_scoreUiVisuals.clear();
    m_bufferedWords.clear();
    m_combineCount = 1;
    CleanupMatchEffects();
}

void TextManager::CleanupMatchEffects() {
    // The list is emptied before the loop, so no handle to a destroyed effect stays behind.
    for (Node* effect : std::exchange(m_matchEffects, {})) {
        if (!effect)
            continue;
        // Hidden first, so that it is gone from view whenever the destruction itself takes effect.
        effect->SetActive(false);
        effect->Destroy();
    }
}

// Scores and words that have not been sent yet are dropped, so that a move taken back is not
// reported.
void TextManager::OnUndo() {
    m_bufferedScores.clear();
    m_bufferedWords.clear();
}

// Run this before ClearCurrentTexts, which drops the words. The scores are taken out of their
// buffer as they are sent, so a second call does not repeat them.
void TextManager::SendAnalytics() {
    AnalyticsManager& analytics = GameStateManager::Instance().GetProgress().m_analytics;
    for (const auto& [scoreType, score] : std::exchange(m_bufferedScores, {}))
        analytics.SendDesignEvent(fmt::format("Game:ScoreBreakdown:{}:{}", ToString(scoreType), score));
    for (const Word& word : m_bufferedWords)
        analytics.SendDesignEvent(fmt::format("Game:WordSpelled:{}:{}", word.m_text, word.m_score));
}

void TextManager::OnUpdate() {
    const GameStateManager& manager = GameStateManager::Instance();
    // Without a loaded game the view is null, which hides the ticker and leaves its last text as
    // it was.
    AnimatedState* view = manager.GetIsGameLoaded() ? manager.GetCurrentAnimatedState() : nullptr;
    m_ticker->Require<Animator>().SetBool("display", view && !view->GetIsPreview() &&
                                                         !view->GetEndSequence().GetIsShowingEndScreen());
    if (view)
        UpdateTicker(*view);
}

void TextManager::UpdateTicker(AnimatedState& view) {
    const int64_t target = view.GetTally().GetDisplayedScore();
    // The new target is stored in any case, but the clip restarts only on a rise: going from 120
    // to 150 plays it, and falling back to 120 does not.
    if (std::exchange(m_previousDisplayedScore, target) < target)
        m_ticker->Require<Animator>().Restart("ScoreText_AddScore");
    // The shown number eases towards the target over several frames. m_currentVelocity carries its
    // speed from one frame to the next, so a new target bends the movement and does not restart
    // it.
    m_movedScore =
        SmoothDamp(m_movedScore, static_cast<double>(target), m_currentVelocity, TICK_SMOOTHING, Time::GetDelta());
    // The unit depends on the number being shown, not on the target, so it disappears only when
    // the count itself reaches a thousand million.
    m_scoreText->SetText(FormatNumber(m_movedScore) + (m_movedScore < BARE_SCORE ? " pts" : ""));

    // Puzzle and adventure modes show no high score, and the text is emptied so that none remains
    // from an earlier game.
    const bool hasHighscore = !view.GetState().GetIsPuzzleMode() && !view.GetState().GetIsAdventureMode();
    m_highscoreText->SetText(
        hasHighscore ? fmt::format("Highscore: {} pts", FormatNumber(view.GetGameStateManager().GetHighscore())) : "");
}

} // namespace glyph
