/*
 * Starts the remembered puzzle's script on the loader's own node when its scene starts, and binds
 * the components' fields to their template names.
 */
#include "ui/intro/PuzzleLoader.h"

#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "ui/intro/Puzzles.h"

#include <algorithm>

namespace glyph {

REGISTER_COMPONENT(PuzzleLoader);
REGISTER_COMPONENT(PlayPuzzleButton);
REGISTER_COMPONENT(PuzzleLabel);

void PuzzleLoader::Describe(ComponentTable<PuzzleLoader>& table) {
    table.Field("puzzles", &PuzzleLoader::m_puzzles);
}

void PuzzleLoader::OnStart() {
    // GetPuzzleScript is reached just for a listed name, and throws if that name is not a safe id.
    if (std::ranges::find(m_puzzles, s_cachedPuzzle) != m_puzzles.end())
        ScriptMachine::Start(GetNode(), GetPuzzleScript(s_cachedPuzzle));
}

void PlayPuzzleButton::Describe(ComponentTable<PlayPuzzleButton>& table) {
    table.Inherit<LoadSceneButton>().Field("puzzle", &PlayPuzzleButton::m_puzzle);
}

void PuzzleLabel::Describe(ComponentTable<PuzzleLabel>& table) {
    table.Ref("text", &PuzzleLabel::m_text);
}

} // namespace glyph
