// How each class of action looks as it is done and undone. The rules have run ahead by then, so an animation goes by
// its action's record and by the rows on screen, and never by the game as it stands.
#pragma once

#include "core/Routine.h"
#include "rules/actions/BaseAction.h"

namespace glyph {

class AnimatedState;
class CleanupTurnAction;
class EndTurnAction;
class MatchAction;
class MoveAction;
class ResetLettersAction;
class ShuffleLettersAction;
class SpawnCardsAction;
class SwapCardLetterAction;
class UpdateUpgradesAction;

// An action with no look of its own takes one frame. The routines end with the view, whose parts run them.
Routine DoAnim(AnimatedState& view, ActionPtr action);
Routine UndoAnim(AnimatedState& view, ActionPtr action);

// The two above choose among these, and keep the action alive meanwhile.
Routine DoAnim(AnimatedState& view, const MoveAction& action);
Routine UndoAnim(AnimatedState& view, const MoveAction& action);
Routine DoAnim(AnimatedState& view, const MatchAction& action);
Routine UndoAnim(AnimatedState& view, const MatchAction& action);
Routine DoAnim(AnimatedState& view, const EndTurnAction& action);
Routine DoAnim(AnimatedState& view, const CleanupTurnAction& action);
Routine DoAnim(AnimatedState& view, const SpawnCardsAction& action);
Routine UndoAnim(AnimatedState& view, const SpawnCardsAction& action);
Routine DoAnim(AnimatedState& view, const ResetLettersAction& action);
void Show(AnimatedState& view, const ShuffleLettersAction& action);
void Show(AnimatedState& view, const SwapCardLetterAction& action);
void ShowUndone(AnimatedState& view, const SwapCardLetterAction& action);
void Show(AnimatedState& view, const UpdateUpgradesAction& action);

} // namespace glyph
