// The feedback of scoring: the ticker at the top of the board, and the text, book and burst that each match brings.
// The colours that they share are ColourCycle's.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/MonoSingleton.h"
#include "rules/cards/Match.h"
#include "rules/words/Word.h"

namespace glyph {

class AnimatedState;
class CardGroupVisualizer;
class Label;
class ScoreVisualUI;

class TextManager : public MonoSingleton<TextManager> {
public:
    struct ScoreText {
        std::string m_label;
        std::string m_amount;
    };

    static void Describe(ComponentTable<TextManager>& table);

    // In the world: halfway between the first and the last of those slots.
    static Vec2 GetMiddlePos(const CardGroupVisualizer& row, const CardIndices& indices);
    // In the world: the lowest of the score's texts at the top.
    float GetTickerBottom() const;

    // Each of these two takes the next colour of the cycle.
    void CreateDisplayEffect(CardGroupVisualizer& row, const Match& match);
    // For a score that no match stands behind.
    void CreateDisplayText(ScoreType scoreType, int score, Vec2 position, int modifier, std::string_view word);
    void PlayPrematchEffect(CardGroupVisualizer& row, const Match& match);
    // Rises from five units above that point of the world, and goes with the parent. Each is drawn over those before
    // it.
    void CreateGameScoreText(Node& parent, Vec2 position, std::string_view message, int colourIndex, bool isEndGame);
    void CreateUiScoreText(std::string_view message);
    // Also notes the score for SendAnalytics.
    ScoreText GetScoreText(ScoreType scoreType, int64_t score, int modifier);

    // At the end of a turn.
    void ClearCurrentTexts();
    void ClearCurrentTextsImmediate();
    void CleanupMatchEffects();
    void OnUndo();
    void SendAnalytics();

    // The words matched since the texts were last cleared.
    int GetMatchCount() const { return m_matchCount; }
    // What the ticker reads.
    double GetMovedScore() const { return m_movedScore; }

private:
    void OnUpdate() override;

    void UpdateTicker(AnimatedState& view);
    void Keep(Node& effect);

    Handle<Node> m_ticker;
    Handle<Label> m_scoreText;
    Handle<Label> m_highscoreText;
    Handle<Node> m_feedbackParent;

    std::vector<Handle<ScoreVisualUI>> m_scoreUiVisuals;
    std::vector<Handle<Node>> m_matchEffects;
    std::vector<Word> m_bufferedWords;
    std::vector<std::pair<ScoreType, int64_t>> m_bufferedScores;
    int m_combineCount = 1;
    int m_matchCount = 0;
    double m_movedScore = 0;
    double m_currentVelocity = 0;
    int64_t m_previousDisplayedScore = 0;
};

} // namespace glyph
