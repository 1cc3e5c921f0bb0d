// What the board shows around its turns: how many remain, the bars of buttons, and the pause before a turn is ended.
#pragma once

#include "board/game/BoardPart.h"
#include "rules/cards/CardList.h"

namespace glyph {

class TurnDisplay : public BoardPart {
public:
    // Never below 0.
    int GetCurrentTurnsRemaining() const { return m_currentTurnsRemaining; }
    void SetAnimatedTurnsRemaining(int turns) { m_currentTurnsRemaining = std::max(turns, 0); }
    // The same, and tells the HUD.
    void SetTurnsRemainingText(int turns, bool playAnimation);

    // Offers to end the turn, and takes the cards out of the player's hands.
    void PreviewEndOfTurn();
    void CancelEndTurnPreview();
    bool GetIsPreviewingEndOfTurn() const { return m_previewingEndOfTurn; }
    void HideBottomPieces();
    bool GetIsDisplayingButtons() const;

    // The turn has been ended for sending, and the board has not shown that.
    bool GetIsUnwound() const { return m_unwound; }
    void SetIsUnwound(bool isUnwound) { m_unwound = isUnwound; }
    void OnUploadFailed();

    // For the actions' animations

    // Announces the next turn after that time, or as soon as the player is given the board.
    void AnnounceTurnAfter(float seconds);
    void CancelAnnouncement() { m_announcement.Stop(); }
    void PlayEndTurnAnimation();
    void PlayPostEndTurnAnimation();
    // Only a puzzle's script is told.
    void SendPuzzleEvent(std::string_view name);

private:
    void OnUpdate() override;

    void UpdateTurnPieces();
    void PreviewClears() const;
    void ShowChallengeScores();
    void ShowNextChapter();
    Routine PlayTurnEndWait(float seconds);
    void AnnounceTurn();

    int m_currentTurnsRemaining = 0;
    bool m_previewingEndOfTurn = false;
    bool m_unwound = false;
    // Those that the end of the turn would take.
    CardList m_cachedClearedList;
    RoutineHandle m_announcement;
};

} // namespace glyph
