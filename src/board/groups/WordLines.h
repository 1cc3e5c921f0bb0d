// The coloured lines over the words that a row spells.
#pragma once

#include "board/game/BoardPart.h"
#include "engine/math/Colour.h"
#include "engine/math/Rect.h"
#include "rules/cards/Match.h"

namespace glyph {

class Animator;
class CardGroupVisualizer;
class CardVisual;
class Label;
class Slab;

// Follows its cards. When a match's cards part, the line splits in two, each of which belongs to the match still.
class WordLine : public BoardPart {
public:
    using Cards = std::vector<Handle<CardVisual>>;

    static void Describe(ComponentTable<WordLine>& table);

    // Level 0 is the lowest line. An empty score shows none. The match's cards are all of them, also for a part.
    void Initialize(Cards cards, const Colour& colour, int level, std::string_view score, Cards matchCards = {});
    bool GetIsMatch(const Cards& cards) const;
    const Cards& GetCards() const { return m_cards; }
    void SetHalfFade(bool isFaded) const;
    // Fades where it is, and is gone.
    void AnimateOut();

private:
    void OnLateUpdate() override;

    // Only while a match plays: a move that parts the cards makes a new match, and a new line.
    void SplitIfParted();
    void MakeWayForLowerBadges(Node& holder) const;
    // In the row's space.
    Rect GetBadgeArea() const;

    Handle<Animator> m_animator;
    Handle<Slab> m_badge;
    Handle<Label> m_scoreText;
    Handle<Slab> m_piece;

    Cards m_cards;
    Cards m_matchCards;
    Colour m_colour;
    int m_level = 0;
    float m_height = 0;
    float m_targetHeight = 0;
    bool m_fadingOut = false;
};

class WordLines : public BoardPart {
public:
    // Shows the words that the row spells now, and no others, with what they would score.
    void UpdateWordLines(bool forceRefresh = false);
    // Adds lines for these words, and fades those that were there for others.
    void AddMatches(const MatchesContainer& matches);
    // Every line of that match.
    void RemoveWordLine(const WordLine::Cards& cards);
    // A line split off another.
    void AddWordLine(WordLine& line) { m_lines.emplace_back(line); }
    void SetWordLineFadeState(bool halfFade) const;
    void FadeOutWordLines();
    // The same, and takes the cascade preview away too.
    void CleanupMatchVisuals();

    const std::vector<Handle<WordLine>>& GetLines() const { return m_lines; }

private:
    CardGroupVisualizer& GetRow() const;
    // Empty unless the match is a word that lies on this row.
    WordLine::Cards GetCards(const Match& match) const;
    WordLine* FindLine(const WordLine::Cards& cards) const;
    void ShowLine(WordLine& line, WordLine::Cards visuals, int colourIndex, int level) const;

    std::vector<Handle<WordLine>> m_lines;
};

} // namespace glyph
