// The small print that a fault report needs: which build this is, and who is playing what.
#pragma once

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

namespace glyph {

class Label;

// A tap shows or hides the debug controls, for the rest of the run.
class BuildText : public Component, public PressHandler {
public:
    static void Describe(ComponentTable<BuildText>& table);

    void OnPointerClick(const PointerEvent&) override { s_displayDebugButton = !s_displayDebugButton; }

    // The shipped text "BuildData", trimmed. Empty when it is missing or blank.
    static std::string ReadBuildNumber();
    static bool GetIsShowingDebugControls() { return s_displayDebugButton; }

private:
    void OnStart() override { m_buildNoText = ReadBuildNumber(); }
    void OnUpdate() override;

    static inline bool s_displayDebugButton = false;
    Handle<Label> m_text;
    std::string m_buildNoText;
    std::vector<Handle<Node>> m_debugObjects;
};

// On a label: whether the save is kept in the cloud.
class DebugText : public Component {
private:
    void OnUpdate() override;
};

} // namespace glyph
