// The coloured lines over the words that a row spells.
#pragma once

#include "board/game/BoardPart.h"
#include "engine/math/Colour.h"
#include "rules/cards/Match.h"

namespace glyph {

class Animator;
class CardGroupVisualizer;
class CardVisual;
class Label;
class Slab;

// Follows its cards. When a cascade parts them, it parts too.
class WordLine : public BoardPart {
public:
    using Cards = std::vector<Handle<CardVisual>>;

    static void Describe(ComponentTable<WordLine>& table);

    // Level 0 is the lowest line. An empty score shows none.
    void Initialize(Cards cards, const Colour& colour, int level, std::string_view score);
    bool GetIsMatch(const Cards& cards) const;
    int GetPieceCount() const { return m_pieceCount; }
    void SetHalfFade(bool isFaded) const;
    // Fades where it is, and is gone.
    void AnimateOut();

private:
    void OnLateUpdate() override;

    void PlacePiece(int piece, const CardVisual& first, const CardVisual& last);

    Handle<Animator> m_animator;
    Handle<Slab> m_badge;
    Handle<Label> m_scoreText;
    std::vector<Handle<Slab>> m_pieces;

    Cards m_cards;
    int m_pieceCount = 0;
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
    void RemoveWordLine(const WordLine::Cards& cards);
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
