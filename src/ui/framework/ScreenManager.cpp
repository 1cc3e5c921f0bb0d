/*
 * Requests to show a screen take one of two paths. Both first go through MakeWayFor, which
 * dismisses the others and notes them in the screen's m_cameFrom; then either ShowScreen runs at
 * once, or the request waits in m_elementsToDisplay for OnUpdate. ReturnFrom reads m_cameFrom to
 * go back. ShowScreen ends by sorting the elements, and the back key relies on that order to find
 * the front-most button.
 */
#include "ui/framework/ScreenManager.h"

#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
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
        .OptionalRef("bezelOffset", &ScreenManager::m_bezelOffset)
        .OptionalRef("runCount", &ScreenManager::m_runCountText)
        .OptionalRef("debugLog", &ScreenManager::m_textText)
        .Field("isUsingBezelDisplay", &ScreenManager::m_isUsingBezelDisplay)
        .Field("isUsingTallDisplay", &ScreenManager::m_isUsingTallDisplay)
        .Operation("ToggleMenu", &ScreenManager::ToggleMenu)
        .Operation("HideMenu", &ScreenManager::HideMenu)
        .Operation("ToggleDictionaryScreen", &ScreenManager::ToggleDictionaryScreen);
}

ScreenManager& ScreenManager::CreateInstance() {
    return Exists() ? Instance() : Instantiate<ScreenManager>("ScreenManager", World::Get().GetPersistentScene());
}

void ScreenManager::OnCreate() {
    // Instance may be another manager than this one, so the screens are handed over before this
    // one is switched off.
    Instance().AddScreens(GetNode());
    // One that came with a later scene only contributes its screens.
    SetEnabled(Find() == this);
}

void ScreenManager::OnUpdate() {
    // A screen can be deactivated without HideScreen, for instance at the end of its dismissal.
    // Forgetting it here lets ShouldShowPauseScreen become true again.
    if (m_activeScreen && !m_activeScreen->GetNode().GetIsActiveInHierarchy())
        m_activeScreen = nullptr;
    if (Input::GetKeyDown(Key::ESCAPE))
        PressBackKey();
    if (m_runCountText && PlayerProgress::GetExists())
        m_runCountText->SetText(fmt::format("Run Count: {}", PlayerProgress::Instance().m_save.GetInt(GAMES_COUNT)));

    while (!m_elementsToDisplay.empty()) {
        // The request is copied and removed before the screen is shown, since its focus may queue
        // another. The loop then shows that one in the same update.
        const auto [screen, hideOtherScreens] = m_elementsToDisplay.front();
        m_elementsToDisplay.pop_front();
        // The handle is empty if the screen was destroyed while it waited.
        if (!screen)
            continue;
        // The others were dismissed when this was queued, but more may have appeared since. If A
        // and B are both queued in one frame, A is shown first and dismissed again here for B. The
        // result is dropped, so B does not lead back to A.
        if (hideOtherScreens)
            DismissAllBut(screen);
        ShowScreen(*screen);
    }
}

void ScreenManager::PressBackKey() {
    if (const auto* overlay = GetScreen<glyph::LoadScreen>(); overlay && overlay->GetIsInLoadState())
        return;
    // A display that is faded out ignores the key too, just as the waiting overlay does.
    if (m_fadeOutAnimator && m_fadeOutAnimator->GetBool(OPAQUE_KEY))
        return;

    auto buttons = GetNode().GetComponentsInChildren<HardwareBackButton>();
    // A screen on its way out is still active, so its button has to be passed over for the key to
    // reach the screen behind it.
    std::erase_if(buttons, [](const HardwareBackButton* button) {
        const auto* screen = button->GetNode().GetComponentInParent<UIScreen>();
        return !button->GetIsActiveAndEnabled() || (screen && screen->GetIsDismissing());
    });
    if (!buttons.empty()) {
        // Consumed before the click, so that whatever the click sets off does not act on the same
        // press.
        Input::ConsumeKey(Key::ESCAPE);
        // The buttons come in the order of the hierarchy, which is also the drawing order, so the
        // last is in front.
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
        // The others go now, not when the request is served, so the queued screen's m_cameFrom is
        // already filled in when the caller gets it.
        MakeWayFor(*screen, hideOtherScreens);
        m_elementsToDisplay.push_back({screen, hideOtherScreens});
    }
    return screen;
}

void ScreenManager::DisplayScreen(UIScreen& screen, bool hideOtherScreens) {
    MakeWayFor(screen, hideOtherScreens);
    ShowScreen(screen);
}

// Every screen of the type is shown, as a later scene may have brought one of its own.
UIScreen* ScreenManager::DisplayScreen(ScreenType type, bool hideOtherScreens) {
    std::vector<UIScreen*> screens = GetScreens();
    std::erase_if(screens, [type](const UIScreen* screen) { return screen->GetScreenType() != type; });
    // The registry adds screens without looking for repeats. This keeps the first mention of each
    // and removes the later ones, so that none gets its focus twice.
    for (auto duplicate = screens.begin(); duplicate != screens.end(); ++duplicate)
        screens.erase(std::remove(std::next(duplicate), screens.end(), *duplicate), screens.end());
    if (screens.empty())
        return nullptr;
    // Once, before any of them is shown. Done for each in turn, it would dismiss the one just
    // shown.
    MakeWayFor(*screens.front(), hideOtherScreens);
    for (UIScreen* screen : screens)
        ShowScreen(*screen);
    return screens.back();
}

void ScreenManager::MakeWayFor(UIScreen& screen, bool hideOtherScreens) {
    const bool wasShowing = screen.GetIsShowing();
    auto dismissed = hideOtherScreens ? DismissAllBut(&screen) : std::vector<Handle<UIScreen>>();
    // Going forward to the screen that led here is a way back too, and must not make the two lead to each other.
    const bool isReturning = std::ranges::any_of(dismissed, [&screen](const UIScreen* other) {
        // If A led to B, B's list holds A. When B now displays A, B is dismissed and A is found in
        // its list, so A keeps its older list instead of gaining B.
        return std::ranges::count(other->m_cameFrom, &screen, &Handle<UIScreen>::Get) > 0;
    });
    // Displaying a screen that is already showing keeps its way back. One newly displayed over the
    // others gets an empty list, as nothing was dismissed for it.
    if (!wasShowing && !isReturning)
        screen.m_cameFrom = std::move(dismissed);
}

// Gives the screens that were showing and no longer are.
std::vector<Handle<UIScreen>> ScreenManager::DismissAllBut(const UIScreen* kept) {
    std::vector<Handle<UIScreen>> dismissed;
    for (UIScreen* screen : GetScreens()) {
        if (screen == kept || !screen->GetIsDismissible() || !screen->GetNode().GetIsActive())
            continue;
        // Taken before the focus is lost, to tell a screen that closes now from one that was
        // already closing. A screen that is still showing afterwards has not given way, and is not
        // listed either.
        const bool wasShowing = screen->GetIsShowing();
        screen->OnLoseFocus();
        if (wasShowing && !screen->GetIsShowing() && !GetIsPassing(screen->GetScreenType()))
            dismissed.emplace_back(screen);
    }
    return dismissed;
}

void ScreenManager::ShowScreen(UIScreen& screen) {
    // A screen from a later scene may hang elsewhere, and SortElements orders only the children of
    // this parent.
    screen.GetNode().SetParent(*m_screenParent);
    // Before the focus, which may itself move on to another screen.
    m_activeScreen = screen;
    screen.OnFocus();
    // After the focus, because SortElements passes over inactive nodes.
    SortElements();
    AddOffsetToScreen(screen);
}

// The content within the screen's safe area moves below the bezel; a backdrop outside it keeps the whole display.
void ScreenManager::AddOffsetToScreen(UIScreen& screen) {
    // Each screen is moved once. A second pass would nest another offset inside the first and
    // lower the content again.
    if (!m_isUsingBezelDisplay || !m_bezelOffset ||
        std::ranges::count(m_offsetScreens, &screen, &Handle<UIScreen>::Get) > 0)
        return;
    Node& safeArea = screen.ApplySafeArea();
    // Copied before the new child is added, or the loop below would try to put that child under
    // itself.
    const std::vector<Node*> content = safeArea.GetChildren();
    Node& offset = safeArea.AddChild("OffsetChild");
    offset.SetAnchors(Vec2(0), Vec2(1));
    // With the pivot at the bottom, the whole reduction comes off the top: a bezel of 30 in an
    // area of 736 leaves 706, with the lower edge unmoved.
    offset.SetPivot({0.5f, 0});
    offset.SetSizeDelta({0, -m_bezelOffset->GetSize().y});
    for (Node* child : content)
        child->SetParent(offset);
    m_offsetScreens.emplace_back(screen);
}

void ScreenManager::SetText(std::string_view text) {
    Log::Info("{}", text);
    if (!m_textText)
        return;
    m_textText->SetText(fmt::format("{}{}\n", m_textText->GetText(), text));
    // Last among its siblings, so that it draws over them: of five children it takes index 4.
    m_textText->GetNode().SetSiblingIndex(static_cast<int>(m_textText->GetNode().GetParent()->GetChildren().size()) -
                                          1);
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
    // Compared only now, as losing focus may have made another screen the active one, which must
    // stay.
    if (m_activeScreen == screen)
        m_activeScreen = nullptr;
}

void ScreenManager::HideAllButLoadScreen() {
    // Without a load screen this passes null, and then no screen is spared.
    DismissAllBut(FindScreen(ScreenType::LOAD));
    // The ways back go as well, so that a later ReturnFrom does not bring up a screen from before.
    for (UIScreen* screen : GetScreens())
        screen->m_cameFrom.clear();
}

void ScreenManager::ReturnFrom(UIScreen& screen) {
    HideScreen(&screen);
    // The list is taken out first, so it is used once and a focus that changes m_cameFrom cannot
    // disturb the loop. ShowScreen, unlike DisplayScreen, lets all of them come back side by side.
    for (UIScreen* previous : std::exchange(screen.m_cameFrom, {})) {
        if (previous)
            ShowScreen(*previous);
    }
    const auto canBeUsed = [](const UIScreen* other) {
        return other->GetIsShowing() && other->GetScreenType() != ScreenType::HUD;
    };
    // The HUD alone does not count as something to use.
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
    // HideScreen, not ReturnFrom, so the screens that these two replaced are not shown again from
    // here.
    HideScreen(ScreenType::PAUSE);
    HideScreen(ScreenType::DICTIONARY);
    m_pauseRequested.Emit(false);
}

void ScreenManager::ToggleDictionaryScreen() {
    UIScreen* dictionary = FindScreen(ScreenType::DICTIONARY);
    // Opened from the pause menu, the dictionary leads back to it; ReturnFrom shows what the
    // dictionary dismissed.
    if (dictionary && dictionary->GetIsShowing())
        ReturnFrom(*dictionary);
    else
        DisplayScreen(ScreenType::DICTIONARY);
}

void ScreenManager::SetIsFaded(bool isFaded) {
    Log::Info("m_fadeOutAnimator faded: {}", isFaded);
    // PressBackKey reads this same flag, so the back key is blocked from this call on, not from
    // the end of the fade.
    if (m_fadeOutAnimator)
        m_fadeOutAnimator->SetBool(OPAQUE_KEY, isFaded);
}

} // namespace glyph
