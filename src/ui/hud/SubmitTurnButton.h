// The button that plays the row's words, ends the turn or sends it, and says which of those it will do.
#pragma once

#include "core/Enum.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class AnimatedState;
class Label;
class TurnOptionsPiece;
enum class GameMode;

NAMED_ENUM(SubmitButtonState, END_TURN, UPLOAD_TURN, END_GAME, END_GAME_UPLOAD, ADVENTURE_END_GAME, DAILY_END_GAME,
           DAILY_UPLOAD_TURN, DAILY_END_CHAPTER);

// How a game stands, as far as the button cares.
struct SubmitSituation {
    SubmitButtonState GetButtonState() const;

    GameMode m_gameMode;
    bool m_isLastTurn = false;
    bool m_isInSubmitMode = false;
    bool m_isPlayingOnline = false;
    bool m_canSelectCards = false;
};

class SubmitTurnButton : public UIButton {
public:
    bool GetCanSelect() const override;

    void SetSendOnClick(bool sends) { m_uploadOnSubmit = sends; }
    bool GetWillSendOnClick() const;
    void SetOverrideInteractable(bool isInteractable) { m_overrideInteractable = isInteractable; }
    static bool GetIsLastTurn(const AnimatedState& view);

private:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnClick() override;

    void UpdateState(const AnimatedState& view);
    std::string GetLabel(const AnimatedState& view) const;

    Handle<Label> m_text;
    Handle<TurnOptionsPiece> m_turnOptionsPiece;
    SubmitButtonState m_submitButtonState = SubmitButtonState::END_TURN;
    bool m_uploadOnSubmit = false;
    bool m_overrideInteractable = true;
};

} // namespace glyph
