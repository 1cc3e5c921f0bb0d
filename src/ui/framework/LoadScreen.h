// The one overlay that covers the interface while something loads, and that shows a failure until it is acknowledged.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class Label;

class LoadScreen : public UIScreen {
public:
    static void Describe(ComponentTable<LoadScreen>& table);

    LoadScreen() : UIScreen(ScreenType::LOAD) {}

    void OnFocus() override;
    void OnLoseFocus() override;

    // Success closes the overlay. A failure shows the text, literally, whether or not the overlay was showing; the
    // callback runs when the player dismisses it.
    void SetLoadState(bool succeeded, std::string_view error = {}, std::function<void()> callback = {});
    void Dismiss();
    // Waiting, with nothing for the player to do.
    bool GetIsInLoadState() const { return GetNode().GetIsActiveInHierarchy() && m_inLoadState; }

private:
    Handle<Label> m_errorText;
    bool m_inLoadState = false;
    std::function<void()> m_callback;
};

} // namespace glyph
