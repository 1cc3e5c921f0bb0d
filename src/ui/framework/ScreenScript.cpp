#include "ui/framework/ScreenScript.h"

#include "core/Assets.h"
#include "core/Log.h"
#include "engine/scene/Node.h"
#include "engine/script/ScriptMachine.h"
#include "ui/framework/UIScreen.h"

#include <filesystem>

namespace glyph {
namespace {

std::string GetNodeName(std::string_view assetName) {
    return std::filesystem::path(assetName).stem().string();
}

void BindToScreen(ScriptMachine& script, const Node& screen) {
    for (const auto& [name, variable] : script.GetVariables().GetAll()) {
        auto* object = std::get_if<Handle<Node>>(variable.get());
        if (object && !*object)
            *object = screen.Find(name);
    }
}

} // namespace

ScriptMachine* ScreenScript::Start(UIScreen& screen, std::string_view assetName) {
    if (ScriptMachine* running = Find(screen, assetName))
        return running;
    try {
        ScriptMachine& script = ScriptMachine::Start(screen.GetNode(), assetName);
        script.GetNode().AddComponent<ScreenScript>();
        BindToScreen(script, screen.GetNode());
        return &script;
    } catch (const AssetError& error) {
        Log::Error("The walkthrough {} could not be started: {}", assetName, error.what());
        return nullptr;
    }
}

ScriptMachine* ScreenScript::Find(const UIScreen& screen, std::string_view assetName) {
    const Node* node = screen.GetNode().FindChild(GetNodeName(assetName));
    if (!node || node->GetIsBeingDestroyed() || !node->GetComponent<ScreenScript>())
        return nullptr;
    return node->GetComponent<ScriptMachine>();
}

// As soon as the screen begins to go: what comes next may have a script of its own, whose texts this one must not take
// down as it ends.
void ScreenScript::OnUpdate() {
    const auto* screen = GetNode().GetParent()->GetComponent<UIScreen>();
    if (!screen || !screen->GetIsShowing())
        OnDisable();
}

void ScreenScript::OnDisable() {
    auto* script = GetNode().GetComponent<ScriptMachine>();
    if (!script || GetNode().GetIsBeingDestroyed())
        return;
    // Its way to take down what it has put up, if it needs one; it ends either way.
    script->SendEvent(SCREEN_HIDDEN);
    if (!GetNode().GetIsBeingDestroyed())
        script->End();
}

} // namespace glyph
