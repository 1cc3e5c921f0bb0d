// Ends a game. Outside adventures and daily challenges, every word spelled then falls onto one pile as a book, and a
// tap hurries them.
#pragma once

#include "board/game/BoardPart.h"

namespace glyph {

class BookVisual;

class EndSequence : public BoardPart {
public:
    void EndGame();
    // Stores the stars that an adventure level has earned so far.
    void UpdateChallengeData(bool endingGame);
    // Back to a game in play.
    void Reset();

    bool GetIsInEndSequence() const { return m_isBookStacking; }
    bool GetIsShowingEndScreen() const { return m_showingEndScreen; }
    // How far the finished pile falls short of half the view's height.
    float GetEndSequenceHeightOffset() const { return m_endScreenHeightOffset; }
    // The part of the score that no book stands for.
    int64_t GetNonWordPoints() const { return m_nonWordPoints; }

private:
    void OnUpdate() override;

    Routine PlayEnding();
    void ClearStage();
    void RaiseBooks();
    Routine DropBooks();
    Routine Land(Handle<BookVisual> book, float bigShakeScore);
    Routine ShowScore(Handle<BookVisual> book);
    void ShowEndScreen();
    float GetViewHalfHeight() const;

    bool m_canSpeedUp = false;
    bool m_isBookStacking = false;
    bool m_showingEndScreen = false;
    float m_endScreenHeightOffset = 0;
    int64_t m_nonWordPoints = 0;
};

} // namespace glyph
