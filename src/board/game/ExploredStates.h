// The arrangements that the player has seen this turn. Moves that only lead back to one are dropped from the log, so
// that neither a partner nor a highlight has to watch the search for a word.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/words/StateWord.h"

#include <map>

namespace glyph {

class AnimatedState;

class ExploredStates {
public:
    // Notes the arrangement on screen as reached by that action, unless it is known.
    void Record(const AnimatedState& view, const ActionPtr& action);
    // After one of the player's own actions has been shown.
    void OnActionShown(AnimatedState& view, const ActionPtr& action);
    void Forget(const BaseAction& action);
    void Clear() { m_actions.clear(); }

private:
    void Collapse(AnimatedState& view, ActionPtr target);

    std::map<StateWord, ActionPtr> m_actions;
};

} // namespace glyph
