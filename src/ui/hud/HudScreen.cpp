/*
 * Runs the drawer of tabs that stands over a game. Tabs join through RegisterHudTab, which sorts
 * them and gives each its place; SelectTab and DismissTabs then mark the current tab and play the
 * drawer's animator, whose state decides whether the drawer counts as open. The two completion
 * operations bound in Describe finish the work: one tells the current tab that it is on display,
 * the other runs the callbacks that waited for the drawer to close. Every update also measures the
 * board and passes the row's drop on to the tabs.
 */
#include "ui/hud/HudScreen.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/framework/ScreenFit.h"
#include "ui/hud/HudTab.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

// SelectTab plays this state and GetIsDisplayingTabs tests for it. If the two named different
// states, DismissTabs would take an open drawer for a shut one and skip the closing animation.
constexpr std::string_view OPEN_STATE = "Open";

} // namespace

REGISTER_COMPONENT(HudScreen);

void HudScreen::Describe(ComponentTable<HudScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("display", &HudScreen::m_gameHudDisplay)
        .Ref("dictionary", &HudScreen::m_dictionaryButton)
        .Ref("hints", &HudScreen::m_hintsButton)
        .Ref("hudRect", &HudScreen::m_hudXform)
        .Ref("drawer", &HudScreen::m_tabAnimator)
        .Operation("OnTabsAnimateInComplete", &HudScreen::OnTabsAnimateInComplete)
        .Operation("OnTabsAnimateOutComplete", &HudScreen::OnTabsAnimateOutComplete);
}

// The upgrade is read at each focus, so one gained while the screen already has focus shows its
// button at the next.
void HudScreen::OnFocus() {
    UIScreen::OnFocus();
    m_dictionaryButton->SetActive(PlayerProgress::Instance().m_wallet.GetUpgradeLevel(UpgradeType::DICTIONARY) > 0);
}

void HudScreen::OnUpdate() {
    m_gameHudDisplay->SetActive(GameStateManager::Exists());
    // Measured afresh each time, since the display can turn and the rows can move. An unchanged
    // drop costs little, as HudTab::SetRowDrop stops before touching the sheet's layout.
    const float drop = GetTabRowDrop();
    for (HudTab* tab : m_hudTabs) {
        if (tab)
            tab->SetRowDrop(drop);
    }
}

// On a tall screen a co-op game fills the top with the partner's plate, so the buttons stand lower, at the left end of
// the gap between the partner's hand and the shared row, with the sheets over the partner's side as before.
float HudScreen::GetTabRowDrop() const {
    const AnimatedState* view = FindRunningGame();
    if (!view || !view->GetState().GetIsCoopMode() || World::Get().GetDisplay().GetIsLandscape() ||
        !Camera::GetMain() || !ScreenFit::Exists())
        return 0;
    const CardGroupVisualizer* shared = view->GetSharedGroupVisualizer();
    const CardGroupVisualizer* partner = nullptr;
    // The highest row other than the shared one is taken for the partner's; the player's own hand
    // stands lower and loses the comparison.
    for (const CardGroupVisualizer* row : view->GetVisualizers()) {
        if (row && row != shared &&
            (!partner || row->GetNode().GetWorldPosition().y > partner->GetNode().GetWorldPosition().y))
            partner = row;
    }
    if (!shared || !partner)
        return 0;
    // The gap runs from the lower edge of the partner's row to the upper edge of the shared one.
    const float gapTop = ScreenFit::WorldToScreenPos(partner->GetWorldBounds().m_min).y;
    const float gapBottom = ScreenFit::WorldToScreenPos(shared->GetWorldBounds().GetMax()).y;
    const float drawerTop = m_tabAnimator->GetNode().GetWorldBounds().GetMax().y;
    // Centres a button in the gap. With the drawer's top at 1800, the gap from 1500 down to 1300
    // and a scale of 2, the middle is 1400, which is 200 units down; less half a button, the drop
    // is 175. A negative result becomes 0, so the buttons never rise above the drawer's edge.
    const float drop = (drawerTop - (gapTop + gapBottom) / 2) / ScreenFit::Instance().GetScreenScale() - TAB_HEIGHT / 2;
    return std::max(drop, 0.0f);
}

void HudScreen::Cleanup() {
    // The list is emptied before the first tab is destroyed, so nothing that runs during the
    // destruction finds a half-destroyed list.
    for (HudTab* tab : std::exchange(m_hudTabs, {})) {
        if (tab)
            tab->GetNode().Destroy();
    }
    m_currentTab = nullptr;
    m_animatingOutTabs = false;
    // Waiting callbacks are dropped without being run.
    m_onCloseCallbacks.clear();
    m_tabAnimator->Play("Closed");
}

float HudScreen::GetHudHeight() const {
    return (m_hudXform ? m_hudXform : m_gameHudDisplay)->GetSize().y;
}

float HudScreen::GetHudHeightShare() const {
    const float screenHeight = ScreenFit::Exists() ? ScreenFit::Instance().GetRect().m_size.y : GetNode().GetSize().y;
    return Clamp01(GetHudHeight() / std::max(screenHeight, 1.0f));
}

void HudScreen::RegisterHudTab(HudTab& tab) {
    // Registering a tab twice leaves one entry. Empty handles go too, because the sort and the
    // numbering below use every entry without a test.
    std::erase_if(m_hudTabs, [&tab](const HudTab* other) { return !other || other == &tab; });
    m_hudTabs.emplace_back(tab);
    tab.GetNode().SetParent(m_tabAnimator->GetNode());
    // The sort is not stable, so tabs of equal priority may stand in either order.
    std::ranges::sort(m_hudTabs, {}, [](const HudTab* entry) { return entry->GetTabPriority(); });
    for (int index = 0; HudTab * entry : m_hudTabs)
        entry->SetTabIndex(index++);
    // Selects the same tab again so that the newcomer is told whether it is selected.
    SetCurrentTab(m_currentTab);
}

void HudScreen::UnregisterHudTab(HudTab& tab) {
    std::erase_if(m_hudTabs, [&tab](const HudTab* other) { return other == &tab; });
    tab.GetNode().Destroy();
}

void HudScreen::SelectTab(HudTab& tab, bool force) {
    // After a dismissal there is no current tab, so pressing the same button while the drawer
    // closes opens it again.
    if (!force && m_currentTab == &tab)
        return DismissTabs();
    SetCurrentTab(&tab);
    // Moving from one tab to another in an open drawer makes no sound.
    if (!GetIsDisplayingTabs())
        SfxManager::Instance().PlaySound(Sfx::DRAWER_OPEN);
    // Cancels a closing under way, so that sheets follow the selection again. Callbacks already
    // queued stay queued until a closing completes.
    m_animatingOutTabs = false;
    m_tabAnimator->Play(OPEN_STATE);
}

void HudScreen::DismissTabs(std::function<void()> onClosed) {
    // Read before anything is played, since playing the closing state would change the answer.
    const bool wasOpen = GetIsDisplayingTabs();
    SetCurrentTab(nullptr);
    if (wasOpen) {
        SfxManager::Instance().PlaySound(Sfx::DRAWER_CLOSE);
        m_animatingOutTabs = true;
        m_tabAnimator->Restart("Closing");
    }
    // The callback waits only if this call started the closing; otherwise it runs before
    // DismissTabs returns.
    if (onClosed && wasOpen)
        m_onCloseCallbacks.push_back(std::move(onClosed));
    else if (onClosed)
        onClosed();
}

// Leaves the animator alone, so GetIsDisplayingTabs can still be true afterwards.
void HudScreen::HideAllTabs() {
    for (HudTab* tab : m_hudTabs) {
        if (tab)
            tab->Hide();
    }
    m_currentTab = nullptr;
}

HudTab* HudScreen::GetCurrentTab() const {
    return m_currentTab;
}

bool HudScreen::GetIsDisplayingTabs() const {
    return m_tabAnimator->GetIsInState(OPEN_STATE);
}

void HudScreen::SetCurrentTab(HudTab* current) {
    m_currentTab = current;
    for (HudTab* tab : m_hudTabs) {
        if (tab)
            tab->SetSelected(tab == current);
    }
}

void HudScreen::OnTabsAnimateInComplete() {
    // The tab may have been dismissed before the drawer finished opening.
    if (m_currentTab)
        m_currentTab->OnDisplay();
}

// By place, as work may ask for more.
void HudScreen::OnTabsAnimateOutComplete() {
    // The size is read again on every pass, so a callback that queues another has it run in this
    // same loop. Each one is copied before it runs, because a push could move the vector's storage
    // from under it.
    for (size_t index = 0; index < m_onCloseCallbacks.size(); ++index)
        Log::Guard("Closing the drawer", std::function(m_onCloseCallbacks[index]));
    // Cleared after the loop, so GetIsAnimatingOut is still true while the callbacks run.
    m_onCloseCallbacks.clear();
    m_animatingOutTabs = false;
}

} // namespace glyph
