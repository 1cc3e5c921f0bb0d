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
// A score's text is this far above its row: clear of the word lines, which grow with the row, and then some more.
constexpr float LINES_HEIGHT = 2.4f;
constexpr float TEXT_LIFT = 1.5f;
// Half the width of the longest label, which must stay in view.
constexpr float TEXT_REACH = 5.5f;
// How far the score and the bonus text over it reach below and above their place, as they rise.
constexpr float TEXT_BELOW = 1;
constexpr float TEXT_ABOVE = 3.4f;
// Between a row and the texts beside it.
constexpr float TEXT_GAP = 0.5f;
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
    default:
        return {};
    }
}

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

Vec2 TextManager::GetMiddlePos(const CardGroupVisualizer& row, const CardIndices& indices) {
    return (row.GetSlotWorldPosition(indices[0]) + row.GetSlotWorldPosition(indices[indices.GetLength() - 1])) / 2.0f;
}

void TextManager::CreateDisplayEffect(CardGroupVisualizer& row, const Match& match) {
    const int colourIndex = ColourCycle::Instance().m_colourCount++;
    const int cardCount = GetCardCount(match);
    const Vec2 middle =
        cardCount > 0 ? GetMiddlePos(row, *match.m_indices) : Vec2(0, row.GetNode().GetWorldPosition().y);
    if (match.m_scoreType == ScoreType::LETTERS) {
        m_bufferedWords.push_back({match.GetWord(), match.GetScore()});
        ++m_matchCount;
        BookManager::Instance().AddBook(match, middle, colourIndex);
    }

    const ScoreText text = GetScoreText(match.m_scoreType, match.GetScore(), match.m_modifier);
    const float room = std::max(GameStateManager::Instance().GetCameraController().GetCameraWidth() - TEXT_REACH, 0.0f);
    const Vec2 position = PlaceScoreText(
        row, {std::clamp(middle.x, -room, room), middle.y + LINES_HEIGHT * row.GetNode().GetScale().y + TEXT_LIFT});
    CreateGameScoreText(row.GetAnimatedState().GetNode(), position, text.m_amount, colourIndex, false);
    row.SetBonusText(text.m_label, position);

    ++m_combineCount;
    HapticFeedbackManager::Instance().Shake(SHAKE_MILLISECONDS, SHAKE_AMOUNT);
    const Colour& colour = ColourCycle::GetColour(colourIndex, 1);
    Keep(MatchEffect::Play("MatchParticles", row.GetNode(), middle, cardCount > 0 ? cardCount : ROW_BURST_CARDS,
                           colour));
}

float TextManager::GetTickerBottom() const {
    const Camera& camera = GameStateManager::Instance().GetCameraController().GetCamera();
    return camera.ScreenToWorld(m_ticker->GetWorldBounds().m_min).y;
}

Vec2 TextManager::PlaceScoreText(const CardGroupVisualizer& row, Vec2 above) {
    const auto getBlock = [](Vec2 place) {
        return Rect::FromCorners(place - Vec2(TEXT_REACH, TEXT_BELOW), place + Vec2(TEXT_REACH, TEXT_ABOVE));
    };
    const auto& rows = row.GetAnimatedState().GetVisualizers();
    const auto getIsClear = [&](Vec2 place) {
        return std::ranges::none_of(rows, [&](const CardGroupVisualizer* other) {
            return other && other != &row && !getBlock(place).Intersect(other->GetWorldBounds()).GetIsEmpty();
        });
    };
    if (getIsClear(above))
        return above;
    const float width = GameStateManager::Instance().GetCameraController().GetCameraWidth();
    const Rect bounds = row.GetWorldBounds();
    const float y = bounds.GetCentre().y - (TEXT_ABOVE - TEXT_BELOW) / 2;
    const float left = bounds.m_min.x - TEXT_GAP - TEXT_REACH;
    const float right = bounds.GetMax().x + TEXT_GAP + TEXT_REACH;
    const bool leftFits = left >= TEXT_REACH - width && getIsClear({left, y});
    const bool rightFits = right <= width - TEXT_REACH && getIsClear({right, y});
    // Away from the pile of books, which a new book crosses to.
    if (leftFits && (!rightFits || BookManager::GetIsOnTheRight()))
        return {left, y};
    return rightFits ? Vec2(right, y) : above;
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
    SfxManager::Instance().PlayMatchPlonk(std::clamp(++m_combineCount, 2, 8));
}

void TextManager::PlayPrematchEffect(CardGroupVisualizer& row, const Match& match) {
    if (const int cardCount = GetCardCount(match); cardCount > 0)
        MatchEffect::Play("PrematchEffect", row.GetNode(), GetMiddlePos(row, *match.m_indices), cardCount,
                          ColourCycle::GetCurrentColour(1));
}

void TextManager::CreateGameScoreText(Node& parent, Vec2 position, std::string_view message, int colourIndex,
                                      bool isEndGame) {
    auto& text = Instantiate<ScoreVisual>("ScoreVisual", parent);
    text.GetNode().SetWorldPosition(position);
    text.Initialize(message, ColourCycle::GetColour(colourIndex, 1), isEndGame);
    Keep(text.GetNode());
}

void TextManager::CreateUiScoreText(std::string_view message) {
    m_scoreUiVisuals.emplace_back(Instantiate<ScoreVisualUI>("ScoreVisualUI", *m_feedbackParent))->Initialize(message);
}

TextManager::ScoreText TextManager::GetScoreText(ScoreType scoreType, int64_t score, int modifier) {
    m_bufferedScores.emplace_back(scoreType, score);
    const std::string label = GetLabel(scoreType, modifier);
    return {label, label.empty() ? "" : "+" + FormatNumber(score)};
}

void TextManager::Keep(Node& effect) {
    std::erase_if(m_matchEffects, [](const Node* each) { return !each; });
    m_matchEffects.emplace_back(effect);
}

void TextManager::ClearCurrentTexts() {
    for (const ScoreVisualUI* text : std::exchange(m_scoreUiVisuals, {}))
        text->Clear();
    m_bufferedWords.clear();
    m_combineCount = 1;
    m_matchCount = 0;
}

void TextManager::ClearCurrentTextsImmediate() {
    m_feedbackParent->DestroyChildren();
    m_scoreUiVisuals.clear();
    m_bufferedWords.clear();
    m_combineCount = 1;
    CleanupMatchEffects();
}

void TextManager::CleanupMatchEffects() {
    for (Node* effect : std::exchange(m_matchEffects, {})) {
        if (!effect)
            continue;
        effect->SetActive(false);
        effect->Destroy();
    }
}

void TextManager::OnUndo() {
    m_bufferedScores.clear();
    m_bufferedWords.clear();
}

void TextManager::SendAnalytics() {
    AnalyticsManager& analytics = GameStateManager::Instance().GetProgress().m_analytics;
    for (const auto& [scoreType, score] : std::exchange(m_bufferedScores, {}))
        analytics.SendDesignEvent(fmt::format("Game:ScoreBreakdown:{}:{}", ToString(scoreType), score));
    for (const Word& word : m_bufferedWords)
        analytics.SendDesignEvent(fmt::format("Game:WordSpelled:{}:{}", word.m_text, word.m_score));
}

void TextManager::OnUpdate() {
    const GameStateManager& manager = GameStateManager::Instance();
    AnimatedState* view = manager.GetIsGameLoaded() ? manager.GetCurrentAnimatedState() : nullptr;
    m_ticker->Require<Animator>().SetBool("display", view && !view->GetIsPreview() &&
                                                         !view->GetEndSequence().GetIsShowingEndScreen());
    if (view)
        UpdateTicker(*view);
}

void TextManager::UpdateTicker(AnimatedState& view) {
    const int64_t target = view.GetTally().GetDisplayedScore();
    if (std::exchange(m_previousDisplayedScore, target) < target)
        m_ticker->Require<Animator>().Restart("ScoreText_AddScore");
    m_movedScore =
        SmoothDamp(m_movedScore, static_cast<double>(target), m_currentVelocity, TICK_SMOOTHING, Time::GetDelta());
    m_scoreText->SetText(FormatNumber(m_movedScore) + (m_movedScore < BARE_SCORE ? " pts" : ""));

    const bool hasHighscore = !view.GetState().GetIsPuzzleMode() && !view.GetState().GetIsAdventureMode();
    m_highscoreText->SetText(
        hasHighscore ? fmt::format("Highscore: {} pts", FormatNumber(view.GetGameStateManager().GetHighscore())) : "");
}

} // namespace glyph
