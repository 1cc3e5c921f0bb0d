#include "ui/framework/ScreenManager.h"

#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/framework/LoadScreen.h"
#include "ui/framework/NavigationButtons.h"

namespace glyph {
namespace {

constexpr std::string_view OPAQUE_KEY = "Opaque";

// Going back never brings these up again.
bool GetIsPassing(ScreenType type) {
    return type == ScreenType::LOAD || type == ScreenType::NEW_TURN;
}

} // namespace

REGISTER_COMPONENT(ScreenManager);

void ScreenManager::Describe(ComponentTable<ScreenManager>& table) {
    table.Inherit<ScreenRegistry>()
        .OptionalRef("fade", &ScreenManager::m_fadeOutAnimator)
        .Operation("ToggleMenu", &ScreenManager::ToggleMenu)
        .Operation("HideMenu", &ScreenManager::HideMenu)
        .Operation("ToggleDictionaryScreen", &ScreenManager::ToggleDictionaryScreen);
}

ScreenManager& ScreenManager::CreateInstance() {
    return Exists() ? Instance() : Instantiate<ScreenManager>("ScreenManager", World::Get().GetPersistentScene());
}

void ScreenManager::OnCreate() {
    Instance().AddScreens(GetNode());
    // One that came with a later scene only contributes its screens.
    SetEnabled(Find() == this);
}

void ScreenManager::OnUpdate() {
    if (m_activeScreen && !m_activeScreen->GetNode().GetIsActiveInHierarchy())
        m_activeScreen = nullptr;
    if (Input::GetKeyDown(Key::ESCAPE))
        PressBackKey();

    while (!m_elementsToDisplay.empty()) {
        const auto [screen, hideOtherScreens] = m_elementsToDisplay.front();
        m_elementsToDisplay.pop_front();
        if (!screen)
            continue;
        if (hideOtherScreens)
            DismissAllBut(screen);
        ShowScreen(*screen);
    }
}

void ScreenManager::PressBackKey() {
    if (const auto* overlay = GetScreen<glyph::LoadScreen>(); overlay && overlay->GetIsInLoadState())
        return;
    if (m_fadeOutAnimator && m_fadeOutAnimator->GetBool(OPAQUE_KEY))
        return;

    auto buttons = GetNode().GetComponentsInChildren<HardwareBackButton>();
    std::erase_if(buttons, [](const HardwareBackButton* button) {
        const auto* screen = button->GetNode().GetComponentInParent<UIScreen>();
        return !button->GetIsActiveAndEnabled() || (screen && screen->GetIsDismissing());
    });
    if (!buttons.empty()) {
        Input::ConsumeKey(Key::ESCAPE);
        buttons.back()->Toggle();
    }
}

// One that is there already shows at once; one that has to be made waits for the next frame.
UIScreen* ScreenManager::LoadAndDisplayScreen(std::string_view name, bool hideOtherScreens) {
    if (UIScreen* registered = GetUIScreen(name)) {
        DisplayScreen(*registered, hideOtherScreens);
        return registered;
    }
    return Enqueue(LoadScreen(name), hideOtherScreens);
}

UIScreen* ScreenManager::Enqueue(UIScreen* screen, bool hideOtherScreens) {
    if (screen) {
        MakeWayFor(*screen, hideOtherScreens);
        m_elementsToDisplay.push_back({screen, hideOtherScreens});
    }
    return screen;
}

void ScreenManager::DisplayScreen(UIScreen& screen, bool hideOtherScreens) {
    MakeWayFor(screen, hideOtherScreens);
    ShowScreen(screen);
}

UIScreen* ScreenManager::DisplayScreen(ScreenType type, bool hideOtherScreens) {
    UIScreen* screen = FindScreen(type);
    if (screen)
        DisplayScreen(*screen, hideOtherScreens);
    return screen;
}

void ScreenManager::MakeWayFor(UIScreen& screen, bool hideOtherScreens) {
    const bool wasShowing = screen.GetIsShowing();
    auto dismissed = hideOtherScreens ? DismissAllBut(&screen) : std::vector<Handle<UIScreen>>();
    // Going forward to the screen that led here is a way back too, and must not make the two lead to each other.
    const bool isReturning = std::ranges::any_of(dismissed, [&screen](const UIScreen* other) {
        return std::ranges::count(other->m_cameFrom, &screen, &Handle<UIScreen>::Get) > 0;
    });
    if (!wasShowing && !isReturning)
        screen.m_cameFrom = std::move(dismissed);
}

// Gives the screens that were showing and no longer are.
std::vector<Handle<UIScreen>> ScreenManager::DismissAllBut(const UIScreen* kept) {
    std::vector<Handle<UIScreen>> dismissed;
    for (UIScreen* screen : GetScreens()) {
        if (screen == kept || !screen->GetIsDismissible() || !screen->GetNode().GetIsActive())
            continue;
        const bool wasShowing = screen->GetIsShowing();
        screen->OnLoseFocus();
        if (wasShowing && !screen->GetIsShowing() && !GetIsPassing(screen->GetScreenType()))
            dismissed.emplace_back(screen);
    }
    return dismissed;
}

void ScreenManager::ShowScreen(UIScreen& screen) {
    screen.GetNode().SetParent(*m_screenParent);
    // Before the focus, which may itself move on to another screen.
    m_activeScreen = screen;
    screen.OnFocus();
    SortElements();
}

void ScreenManager::DisplayPiece(UIPiece* piece) {
    if (!piece)
        return;
    piece->Reset();
    piece->GetNode().SetActive(true);
    SortElements();
}

void ScreenManager::HideScreen(UIScreen* screen) {
    if (!screen)
        return;
    screen->OnLoseFocus();
    if (m_activeScreen == screen)
        m_activeScreen = nullptr;
}

void ScreenManager::HideAllButLoadScreen() {
    DismissAllBut(FindScreen(ScreenType::LOAD));
    for (UIScreen* screen : GetScreens())
        screen->m_cameFrom.clear();
}

void ScreenManager::ReturnFrom(UIScreen& screen) {
    HideScreen(&screen);
    for (UIScreen* previous : std::exchange(screen.m_cameFrom, {})) {
        if (previous)
            ShowScreen(*previous);
    }
    const auto canBeUsed = [](const UIScreen* other) {
        return other->GetIsShowing() && other->GetScreenType() != ScreenType::HUD;
    };
    if (std::ranges::none_of(GetScreens(), canBeUsed))
        m_stranded.Emit();
}

bool ScreenManager::GetIsActive(ScreenType type) const {
    const UIScreen* screen = FindScreen(type);
    return screen && screen->GetNode().GetIsActive();
}

void ScreenManager::ToggleMenu() {
    if (GetIsDisplayingScreen(ScreenType::LAST_TURN_REPLAY) || GetIsDisplayingScreen(ScreenType::END))
        return;
    if (GetIsActive(ScreenType::PAUSE))
        return HideMenu();
    DisplayScreen(ScreenType::PAUSE);
    m_pauseRequested.Emit(true);
}

void ScreenManager::HideMenu() {
    HideScreen(ScreenType::PAUSE);
    HideScreen(ScreenType::DICTIONARY);
    m_pauseRequested.Emit(false);
}

void ScreenManager::ToggleDictionaryScreen() {
    UIScreen* dictionary = FindScreen(ScreenType::DICTIONARY);
    if (dictionary && dictionary->GetIsShowing())
        ReturnFrom(*dictionary);
    else
        DisplayScreen(ScreenType::DICTIONARY);
}

void ScreenManager::SetIsFaded(bool isFaded) {
    Log::Info("m_fadeOutAnimator faded: {}", isFaded);
    if (m_fadeOutAnimator)
        m_fadeOutAnimator->SetBool(OPAQUE_KEY, isFaded);
}

} // namespace glyph
