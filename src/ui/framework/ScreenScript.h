// A walkthrough that a screen owns. It runs under the screen, and ends when the screen is hidden, so that nothing it
// has put up outlives the screen; one that had not yet written its key starts afresh the next time it is called for.
#pragma once

#include "engine/scene/Component.h"

#include <string_view>

namespace glyph {

class ScriptMachine;
class UIScreen;

class ScreenScript : public Component {
public:
    // Sent to the script as the screen is hidden, just before it ends.
    static constexpr std::string_view SCREEN_HIDDEN = "ScreenHidden";

    // The script of that asset that runs under the screen, or a new one. Each of its Object variables that is still
    // empty is bound to the screen's nearest node of the same name, so a script points at "Shop" by declaring it.
    // Null, and an error logged, for a script that cannot be read: a walkthrough is not worth the screen.
    static ScriptMachine* Start(UIScreen& screen, std::string_view assetName);
    // Null when it does not run.
    static ScriptMachine* Find(const UIScreen& screen, std::string_view assetName);

private:
    void OnUpdate() override;
    void OnDisable() override;
};

} // namespace glyph
