#include "app/BootSequence.h"

#include "app/LoadManager.h"
#include "board/looks/PreviewRenderer.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "online/RemoteSettings.h"
#include "platform/Processor.h"
#include "progress/PlayerProgress.h"
#include "rules/words/WordManager.h"
#include "ui/framework/ScreenManager.h"
#include "ui/highlights/HighlightStateDisplay.h"

#include <algorithm>

namespace glyph {
namespace {

// The share of the count that is done once the player is signed in.
constexpr float SIGNED_IN_AMOUNT = 0.8f;

} // namespace

REGISTER_COMPONENT(BootSequence);

void BootSequence::Describe(ComponentTable<BootSequence>& table) {
    table.Ref("loadText", &BootSequence::m_loadText);
}

void BootSequence::Run(Routine signIn) {
    StartRoutine(Boot(std::move(signIn)));
}

void BootSequence::OnSocialLoadCallback(bool success) {
    Log::Info("AnalyticsInitializer.OnSocialLoadCallback called, success: {}", success ? "True" : "False");
    m_socialLoaded = true;
}

void BootSequence::SetLoadText(std::string_view text) {
    if (m_loadText)
        m_loadText->SetText(text);
}

void BootSequence::SetLoadAmount(float fraction) {
    SetLoadText(fmt::format("{}% Loaded", RoundToLong(fraction * 100)));
}

Routine BootSequence::Boot(Routine signIn) {
    SetLoadAmount(0);
    WordManager::LoadWordsList();
    // Two waits, so that one frame has been drawn before the screens are built.
    co_await NextFrame();
    co_await NextFrame();
    ScreenManager& screens = ScreenManager::CreateInstance();
    LoadManager::Instance().Connect(screens);

    // Run apart, so that a failure in it does not end this routine.
    const RoutineHandle signingIn = StartRoutine(std::move(signIn));
    co_await signingIn;
    if (!m_socialLoaded)
        OnSocialLoadCallback(false);
    PlayerProgress& progress = PlayerProgress::Instance();
    // A sign-in that ended before it reached the save leaves the one on this device, which is all there is.
    if (!progress.m_save.GetHasFinishedLoadingSave())
        progress.m_save.Initialize();
    progress.m_analytics.StartSession();
    PreviewRenderer::Get().SetIsFastDevice(GetIsFastDevice());

    // Those the last run filmed, if it was closed in a game, go as the menu first loads.
    HighlightStateDisplay::CleanupVideos();

    if (!progress.m_analytics.GetHasConsentKey()) {
        Log::Info("Setting tutorial split key, so we use our remote config value");
        progress.m_save.SetInt(TUTORIAL_SPLIT_KEY, 1);
        // The intro asks the age, and loads the menu when it is over. The loading display lies under it until then,
        // and would lie over the menu and every game after: this node outlives scenes.
        screens.DisplayScreen(ScreenType::INTRO_SCREEN);
        co_await WaitUntil([] { return World::Get().GetActiveScene().GetName() == LoadManager::MENU_SCENE; });
        GetNode().Destroy();
        co_return;
    }
    progress.m_consent.ApplyStored();
    co_await LoadMenu();
    GetNode().Destroy();
}

Routine BootSequence::LoadMenu() {
    const auto load = World::Get().LoadSceneAsync(std::string(LoadManager::MENU_SCENE), LoadSceneMode::SINGLE);
    // Held back until the count is done, so that the menu starts on a full label.
    load->m_allowActivation = false;
    while (load->m_progress < SceneLoad::READY) {
        SetLoadAmount(SIGNED_IN_AMOUNT + (1 - SIGNED_IN_AMOUNT) * std::clamp(load->m_progress, 0.0f, 1.0f));
        co_await NextFrame();
    }
    SetLoadAmount(1);
    Log::Info("Finished loading save!");
    load->m_allowActivation = true;
    // Nothing in the menu moves in the frame that builds it, which takes long enough to make a jump of it.
    Time::SetScale(0);
    while (load->m_progress < 1)
        co_await NextFrame();
    Time::SetScale(1);
    co_await NextFrame();
    LoadManager::Instance().OnLoadedMenu();
}

} // namespace glyph
