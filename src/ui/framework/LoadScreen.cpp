#include "ui/framework/LoadScreen.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {

REGISTER_COMPONENT(LoadScreen);

void LoadScreen::Describe(ComponentTable<LoadScreen>& table) {
    table.Inherit<UIScreen>().Ref("message", &LoadScreen::m_errorText).Operation("Dismiss", &LoadScreen::Dismiss);
}

void LoadScreen::OnFocus() {
    m_errorText->SetText("Loading");
    m_inLoadState = true;
    UIScreen::OnFocus();
    GetAnimator()->Play("LoadScreenWaiting");
}

void LoadScreen::OnLoseFocus() {
    m_callback = nullptr;
    m_inLoadState = false;
    UIScreen::OnLoseFocus();
}

void LoadScreen::SetLoadState(bool succeeded, std::string_view error, std::function<void()> callback) {
    if (succeeded)
        return OnLoseFocus();
    UIScreen::OnFocus();
    ScreenManager::Instance().SortElements();
    // The load state stays as it was: a failure shown over a wait holds the back key until its own control closes it.
    m_callback = std::move(callback);
    m_errorText->SetText(EscapeMarkup(error));
    GetAnimator()->Restart("LoadScreenError");
}

// The callback runs while the overlay still shows; a copy, so that it may set another.
void LoadScreen::Dismiss() {
    if (const auto callback = m_callback)
        callback();
    OnLoseFocus();
}

} // namespace glyph
