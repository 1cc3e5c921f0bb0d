/*
 * Picks at most one tutorial for a game that has loaded, then starts its script under the view.
 * The choice is a pure function of the save and a TutorialCircumstances, and the overload that
 * takes a view fills that struct from the state, the HUD and the player's progress. That overload
 * also writes to the save, so its answer is meant to be taken once and kept:
 * StartFirstTimeTutorial reads the answer back from the view instead of choosing again. Starting a
 * script also hands it the HUD nodes that it points at, under the variable names that the script
 * uses.
 */
#include "board/game/FirstTimeTutorials.h"

#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "core/Assets.h"
#include "core/Log.h"
#include "engine/scene/Node.h"
#include "engine/script/ScriptMachine.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "rules/cards/CardGroup.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr std::string_view ADVENTURE_TUTORIAL_KEY = "AdventureModeGameTutorial";
constexpr std::string_view DAILY_TUTORIAL_KEY = "DailyModeGameTutorial";
constexpr std::string_view CHALLENGE_TUTORIAL_KEY = "ChallengeTutorial";
constexpr std::string_view COOP_FULL_BOARD_KEY = "CoopMaxCardTutorial";
constexpr std::string_view SWAP_TUTORIAL_KEY = "SwapTutorial";
constexpr std::string_view DICTIONARY_TUTORIAL_KEY = "DictionaryTutorial";
constexpr std::string_view HIGHLIGHT_TUTORIAL_KEY = "HighlightTutorial";

// Both are integers that any value but 0 marks as seen.
bool GetIsUnseen(const SaveGameManager& save, std::string_view key) {
    return save.GetInt(key) == 0;
}

// The first match wins, so at most one of these is taught per game and the others wait for a later
// one. Only the challenges are asked by value; for the other two the key's mere presence counts as
// seen, even if it holds 0.
FirstTimeTutorial ChooseGameTutorial(const TutorialCircumstances& game, const SaveGameManager& save) {
    // Missions must be new with this game: a player who already had some before it was set up is
    // not taught them here.
    if (game.m_hasMissions && !game.m_hadMissions && GetIsUnseen(save, CHALLENGE_TUTORIAL_KEY))
        return FirstTimeTutorial::CHALLENGES;
    if (game.m_gameCardCount >= CardGroup::MAX_GAME_CARDS && game.m_isCoop && !save.HasKey(COOP_FULL_BOARD_KEY))
        return FirstTimeTutorial::COOP_FULL_BOARD;
    if (game.m_hasSwapLetters && !save.HasKey(SWAP_TUTORIAL_KEY))
        return FirstTimeTutorial::SWAP_LETTERS;
    return FirstTimeTutorial::NONE;
}

FirstTimeTutorial ChooseUpgradeTutorial(const TutorialCircumstances& game, const SaveGameManager& save) {
    if (game.m_dictionaryLevel >= 1 && !save.HasKey(DICTIONARY_TUTORIAL_KEY))
        return FirstTimeTutorial::DICTIONARY;
    // Besides its own key being absent, this one needs START_HIGHLIGHT_KEY to be in the save, so
    // owning the highlights is not enough.
    if (game.m_hasHighlights && !save.HasKey(HIGHLIGHT_TUTORIAL_KEY) && save.HasKey(START_HIGHLIGHT_KEY))
        return FirstTimeTutorial::HIGHLIGHTS;
    return FirstTimeTutorial::NONE;
}

void Bind(ScriptMachine& script, std::string_view variable, Handle<Node> node) {
    script.GetVariables().Set(variable, node);
}

// The node may be null when the HUD lacks that piece; the choice below uses the same lookup to
// learn what the HUD has.
void Bind(ScriptMachine& script, std::string_view variable, const BoardHud& hud, HudTarget target) {
    Bind(script, variable, hud.GetTutorialTarget(target));
}

} // namespace

// The order is the priority. The singleplayer tutorial is asked before the preview check, so a
// preview can still teach it but nothing else. An adventure or daily game whose own tutorial has
// been seen falls through to the general ones. For example, with swap letters on the HUD,
// dictionary level 1 and neither key saved, SWAP_LETTERS is chosen now and DICTIONARY is left for
// another game.
FirstTimeTutorial ChooseFirstTimeTutorial(const TutorialCircumstances& game, const SaveGameManager& save) {
    if (game.m_willPlaySingleplayerTutorial)
        return FirstTimeTutorial::SINGLEPLAYER;
    if (game.m_gameMode == GameMode::PREVIEW)
        return FirstTimeTutorial::NONE;
    if (GetIsAdventureMode(game.m_gameMode) && GetIsUnseen(save, ADVENTURE_TUTORIAL_KEY))
        return FirstTimeTutorial::ADVENTURE;
    if (GetIsDailyMode(game.m_gameMode) && GetIsUnseen(save, DAILY_TUTORIAL_KEY))
        return FirstTimeTutorial::DAILY;
    if (const FirstTimeTutorial tutorial = ChooseGameTutorial(game, save); tutorial != FirstTimeTutorial::NONE)
        return tutorial;
    return ChooseUpgradeTutorial(game, save);
}

// The views point at string literals, so they stay valid for the whole run. The switch has no
// default, which lets a compiler warn when a new tutorial has no script; the last return covers
// values outside the enum.
std::string_view GetTutorialScript(FirstTimeTutorial tutorial) {
    switch (tutorial) {
    case FirstTimeTutorial::NONE:
        return {};
    case FirstTimeTutorial::SINGLEPLAYER:
        return "tutorials/game/Hints.xml";
    case FirstTimeTutorial::ADVENTURE:
        return "tutorials/game/Adventure.xml";
    case FirstTimeTutorial::DAILY:
        return "tutorials/game/Daily.xml";
    case FirstTimeTutorial::CHALLENGES:
        return "tutorials/game/Challenges.xml";
    case FirstTimeTutorial::COOP_FULL_BOARD:
        return "tutorials/game/CoopFullBoard.xml";
    case FirstTimeTutorial::SWAP_LETTERS:
        return "tutorials/game/SwapLetters.xml";
    case FirstTimeTutorial::DICTIONARY:
        return "tutorials/game/Dictionary.xml";
    case FirstTimeTutorial::HIGHLIGHTS:
        return "tutorials/game/Highlights.xml";
    }
    return {};
}

FirstTimeTutorial ChooseFirstTimeTutorial(const AnimatedState& view, bool hadMissions) {
    const State& state = view.GetState();
    const BoardHud& hud = view.GetHud();
    PlayerProgress& progress = view.GetGameStateManager().GetProgress();
    // Missions, swap letters and highlights are judged by whether the HUD has a node for them, so
    // the HUD must have been loaded for this view before this runs.
    const TutorialCircumstances game{
        .m_willPlaySingleplayerTutorial = view.GetIsInSingleplayerTutorial(),
        .m_gameMode = state.GetGameMode(),
        .m_isCoop = state.GetIsCoopMode(),
        .m_gameCardCount = state.GetGameCardCount(),
        .m_hasMissions = hud.GetTutorialTarget(HudTarget::MISSIONS) != nullptr,
        .m_hadMissions = hadMissions,
        .m_hasSwapLetters = hud.GetTutorialTarget(HudTarget::SWAP_LETTERS) != nullptr,
        .m_hasHighlights = hud.GetTutorialTarget(HudTarget::HIGHLIGHTS_TAB_BUTTON) != nullptr,
        .m_dictionaryLevel = progress.m_wallet.GetUpgradeLevel(UpgradeType::DICTIONARY),
    };
    const FirstTimeTutorial tutorial = ChooseFirstTimeTutorial(game, progress.m_save);
    // Once the co-op key is written, the same question gets a different answer: a second call with
    // the same full board would pass over COOP_FULL_BOARD.
    if (tutorial == FirstTimeTutorial::SINGLEPLAYER)
        progress.m_save.SetInt(HINT_TUTORIAL_KEY, 1);
    else if (tutorial == FirstTimeTutorial::COOP_FULL_BOARD)
        progress.m_save.SetInt(COOP_FULL_BOARD_KEY, 1);
    return tutorial;
}

// The caller does not own the machine returned; it was started under the view's node. NONE leaves
// before any script is looked up, so the empty path is never loaded.
ScriptMachine* StartFirstTimeTutorial(AnimatedState& view) {
    const FirstTimeTutorial tutorial = view.GetFirstTimeTutorial();
    if (tutorial == FirstTimeTutorial::NONE)
        return nullptr;
    ScriptMachine* script = nullptr;
    try {
        script = &ScriptMachine::Start(view.GetNode(), GetTutorialScript(tutorial));
    } catch (const AssetError& error) {
        // A tutorial that cannot be read must not cost the player the game.
        Log::Error("The tutorial {} could not be started: {}", GetTutorialScript(tutorial), error.what());
        return nullptr;
    }
    BoardHud& hud = view.GetHud();
    // Variables belong to the machine, so they can be set only once Start has returned it. A name
    // here must match the one that the script reads.
    switch (tutorial) {
    case FirstTimeTutorial::SINGLEPLAYER:
        Bind(*script, "HintsButton", hud, HudTarget::HINTS_BUTTON);
        Bind(*script, "FullHintButton", view.GetBoardGroup().GetSpeechBubble().GetHintButton().GetNode());
        // The view and, for swap letters, the HUD are given the script itself, as they have to
        // deal with it while it runs.
        view.SetSingleplayerTutorial(*script);
        break;
    case FirstTimeTutorial::ADVENTURE:
    case FirstTimeTutorial::DAILY:
        Bind(*script, "ObjectivesPiece", hud, HudTarget::OBJECTIVES);
        break;
    case FirstTimeTutorial::CHALLENGES:
        Bind(*script, "ChallengesPiece", hud, HudTarget::MISSIONS);
        Bind(*script, "ChallengeToggleButton", hud, HudTarget::MISSIONS_TAB_BUTTON);
        break;
    case FirstTimeTutorial::SWAP_LETTERS:
        hud.SetSwapTutorial(*script);
        break;
    case FirstTimeTutorial::DICTIONARY:
        Bind(*script, "DictionaryButton", hud, HudTarget::DICTIONARY_BUTTON);
        Bind(*script, "MenuButton", hud, HudTarget::MENU_BUTTON);
        break;
    case FirstTimeTutorial::HIGHLIGHTS:
        Bind(*script, "ToggleButton", hud, HudTarget::HIGHLIGHTS_TAB_BUTTON);
        break;
    // The full board needs no nodes bound. NONE has already returned above and stands here so that
    // the switch names every value.
    case FirstTimeTutorial::COOP_FULL_BOARD:
    case FirstTimeTutorial::NONE:
        break;
    }
    Log::Info("First-time tutorial: {}", script->GetName());
    return script;
}

} // namespace glyph
