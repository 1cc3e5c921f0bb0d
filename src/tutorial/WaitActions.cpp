// The actions that wait for the board and the screens: for the player to have the board, for a turn to have been
// played, and for the unlock popup to come and go.
#include "board/game/ActionPlayer.h"
#include "engine/script/ScriptMachine.h"
#include "tutorial/Lookups.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/highlights/HighlightScreen.h"
#include "ui/hud/InputScreen.h"

namespace glyph::tutorial {
namespace {

// Whether the player could move a card now: the board is theirs, loaded and still, and no replay covers it.
bool GetIsBoardInputEnabled() {
    if (!InputScreen::GetCanSelect())
        return false;
    if (const AnimatedState* view = FindRunningGame()) {
        const SceneLoader* loader = SceneLoader::Find();
        if (!view->GetIsYourTurnAnimated() || !view->GetIsLoaded() || (loader && loader->GetIsLoadingScene()))
            return false;
    }
    const ScreenManager* screens = ScreenManager::Find();
    return !screens || !screens->GetIsDisplayingScreen(ScreenType::LAST_TURN_REPLAY);
}

// <WaitForInputEnabledAction inputEnabled="true" completeEvent="Ready"/>: until the player has the board, or has it
// no longer.
class WaitForInputEnabledAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("inputEnabled", m_inputEnabled)
            .Read("everyFrame", m_everyFrame)
            .ReadEvent("completeEvent", m_completeEvent);
    }
    void OnEnter() override {
        Evaluate();
        if (!m_everyFrame)
            Finish();
    }
    void OnUpdate() override { Evaluate(); }
    void Evaluate() {
        if (GetIsBoardInputEnabled() == m_inputEnabled.Get()) {
            Finish();
            SendEvent(m_completeEvent);
        }
    }

    ScriptValue<bool> m_inputEnabled = true;
    bool m_everyFrame = true;
    std::string m_completeEvent;
};
REGISTER_SCRIPT_ACTION(WaitForInputEnabledAction);

// <WaitForHighlightAction/>: until a turn has been played and the highlights tab is there to be shown.
class WaitForHighlightAction final : public ScriptAction {
    void OnEnter() override { Evaluate(); }
    void OnUpdate() override { Evaluate(); }
    void Evaluate() {
        const AnimatedState* view = FindRunningGame();
        const ScreenManager* screens = ScreenManager::Find();
        if (GetIsBoardInputEnabled() && view && view->GetIsLoaded() && screens && screens->GetPiece<HighlightTab>() &&
            view->GetActionPlayer().GetTurnsElapsed() > 0)
            Finish();
    }
};
REGISTER_SCRIPT_ACTION(WaitForHighlightAction);

// <WaitForUnlockPopupDismissalAction completeEvent="Dismissed"/>: until the unlock popup has come and gone.
class WaitForUnlockPopupDismissalAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.ReadEvent("completeEvent", m_completeEvent); }
    void OnEnter() override {
        m_unlockPopupScreen = ScreenManager::Instance().FindScreen(ScreenType::UNLOCK_POPUP);
        Evaluate();
    }
    void OnUpdate() override { Evaluate(); }
    void Evaluate() {
        if (m_unlockPopupScreen && m_unlockPopupScreen->GetNode().GetIsActiveInHierarchy()) {
            m_displayed = true;
        } else if (m_displayed) {
            Finish();
            SendEvent(m_completeEvent);
        }
    }
    void Reset() override {
        m_unlockPopupScreen = nullptr;
        m_displayed = false;
    }

    std::string m_completeEvent;
    Handle<UIScreen> m_unlockPopupScreen;
    bool m_displayed = false;
};
REGISTER_SCRIPT_ACTION(WaitForUnlockPopupDismissalAction);

} // namespace
} // namespace glyph::tutorial
