/*
 * Fills in the texts that announce a score and leaves their movement to animator clips.
 * ScoreVisual plays a clip by name only at the end of a game; ScoreVisualUI plays one to appear
 * and another when it is cleared.
 */
#include "board/score/ScoreVisual.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"

namespace glyph {

REGISTER_COMPONENT(ScoreVisual);
REGISTER_COMPONENT(ScoreVisualUI);

void ScoreVisual::Describe(ComponentTable<ScoreVisual>& table) {
    table.Ref("text", &ScoreVisual::m_text);
}

void ScoreVisual::Initialize(std::string_view message, const Colour& colour, bool isEndGame) const {
    m_text->SetText(message);
    m_text->SetColour(colour);
    if (isEndGame)
        GetNode().Require<Animator>().Play("ScoreVisualEndGame");
}

void ScoreVisualUI::Initialize(std::string_view message) const {
    // A visual without a label still plays its clip.
    if (Label* text = GetNode().GetComponentInChildren<Label>())
        text->SetText(message);
    GetNode().Require<Animator>().Play("ScoreTextAppear");
}

void ScoreVisualUI::Clear() const {
    GetNode().Require<Animator>().Play("ScoreTextDisappear");
}

} // namespace glyph
