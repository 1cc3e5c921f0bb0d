// The actions that reach the screens for a script: one shown, and parts of the HUD handed to its variables.
#include "core/Log.h"
#include "engine/script/ScriptMachine.h"
#include "ui/framework/ScreenManager.h"
#include "ui/objectives/ObjectiveModePiece.h"
#include "ui/tabs/CascadePreviewPiece.h"

namespace glyph::tutorial {
namespace {

// <DisplayScreenAction targetScreen="shop" hideOtherScreens="false"/>
class DisplayScreenAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Require("targetScreen")
            .Read("targetScreen", m_targetScreen)
            .Read("hideOtherScreens", m_hideOtherScreens);
    }
    void OnEnter() override {
        Finish();
        if (!ScreenManager::Instance().DisplayScreen(m_targetScreen, m_hideOtherScreens.Get()))
            Log::Error("Script {} asks for the screen {}, which there is none of", GetMachine().GetName(),
                       ToString(m_targetScreen));
    }

    ScreenType m_targetScreen = ScreenType::BLANK;
    ScriptValue<bool> m_hideOtherScreens = true;
};
REGISTER_SCRIPT_ACTION(DisplayScreenAction);

// <SetCascadePreviewPiece target="$Preview"/>: the lines of the cascade preview, for an arrow or a frame.
class SetCascadePreviewPiece final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Require("target").Read("target", m_target); }
    void OnEnter() override {
        const auto* preview = ScreenManager::Instance().GetPiece<CascadePreviewPiece>();
        m_target.Set(Handle<Node>(preview ? preview->GetTextParent() : nullptr));
        Finish();
    }

    ScriptValue<Handle<Node>> m_target;
};
REGISTER_SCRIPT_ACTION(SetCascadePreviewPiece);

// <StoreAdventureModeHintArea targetVar="$Objectives"/>
class StoreAdventureModeHintArea final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Require("targetVar").Read("targetVar", m_targetVar); }
    void OnEnter() override {
        const auto* objectives = ScreenManager::Instance().GetPiece<AdventureModePiece>();
        m_targetVar.Set(Handle<Node>(objectives ? objectives->GetHintsTutorialArea() : nullptr));
        Finish();
    }

    ScriptValue<Handle<Node>> m_targetVar;
};
REGISTER_SCRIPT_ACTION(StoreAdventureModeHintArea);

} // namespace
} // namespace glyph::tutorial
