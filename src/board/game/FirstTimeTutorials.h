// Which tutorial a game teaches when it has loaded: at most one, chosen by the player's save, what they own and the
// game's mode. A script marks itself done through the save; this writes only the keys that must hold at once.
#pragma once

#include "engine/scene/Handle.h"
#include "rules/modes/GameMode.h"

#include <string_view>

namespace glyph {

class AnimatedState;
class SaveGameManager;
class ScriptMachine;

enum class FirstTimeTutorial {
    NONE,
    SINGLEPLAYER,
    ADVENTURE,
    DAILY,
    CHALLENGES,
    COOP_FULL_BOARD,
    SWAP_LETTERS,
    DICTIONARY,
    HIGHLIGHTS,
};

// What the choice looks at, besides the save.
struct TutorialCircumstances {
    bool m_willPlaySingleplayerTutorial = false;
    GameMode m_gameMode = GameMode::ZEN;
    bool m_isCoop = false;
    int m_gameCardCount = 0;
    bool m_hasMissions = false;
    // Before this game set its missions up.
    bool m_hadMissions = false;
    bool m_hasSwapLetters = false;
    bool m_hasHighlights = false;
    int m_dictionaryLevel = 0;
};

FirstTimeTutorial ChooseFirstTimeTutorial(const TutorialCircumstances& circumstances, const SaveGameManager& save);
// The script under assets, as "tutorials/game/Hints.xml". Empty for NONE.
std::string_view GetTutorialScript(FirstTimeTutorial tutorial);

// The view's choice, as it has loaded; the missions' key is read before the game set them up. Writes the keys that the
// start of a tutorial writes at once.
FirstTimeTutorial ChooseFirstTimeTutorial(const AnimatedState& view, bool hadMissions);
// Starts the view's chosen script under it, and binds the script to the HUD's objects. Whoever has the tutorials'
// actions calls it, once the view has loaded. Null when none was chosen, or its script could not be read.
ScriptMachine* StartFirstTimeTutorial(AnimatedState& view);

} // namespace glyph
