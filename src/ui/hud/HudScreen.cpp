#include "ui/hud/HudScreen.h"

#include "board/game/GameStateManager.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "ui/hud/HudTab.h"

namespace glyph {
namespace {

constexpr std::string_view OPEN_STATE = "Open";

} // namespace

REGISTER_COMPONENT(HudScreen);

void HudScreen::Describe(ComponentTable<HudScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("display", &HudScreen::m_gameHudDisplay)
        .Ref("dictionary", &HudScreen::m_dictionaryButton)
        .Ref("hints", &HudScreen::m_hintsButton)
        .Ref("topBar", &HudScreen::m_topBar)
        .Ref("drawer", &HudScreen::m_tabAnimator)
        .Operation("OnTabsAnimateInComplete", &HudScreen::OnTabsAnimateInComplete)
        .Operation("OnTabsAnimateOutComplete", &HudScreen::OnTabsAnimateOutComplete);
}

void HudScreen::OnFocus() {
    UIScreen::OnFocus();
    m_dictionaryButton->SetActive(PlayerProgress::Instance().m_wallet.GetUpgradeLevel(UpgradeType::DICTIONARY) > 0);
}

void HudScreen::OnUpdate() {
    m_gameHudDisplay->SetActive(GameStateManager::Exists());
}

void HudScreen::Cleanup() {
    for (HudTab* tab : std::exchange(m_hudTabs, {})) {
        if (tab)
            tab->GetNode().Destroy();
    }
    m_currentTab = nullptr;
    m_animatingOutTabs = false;
    m_onCloseCallbacks.clear();
    m_tabAnimator->Play("Closed");
}

// Down to the lowest of the top bar and every tab's button and open sheet.
float HudScreen::GetHudHeightShare() const {
    const Rect screen = GetNode().GetWorldBounds();
    float lowest = m_topBar->GetWorldBounds().m_min.y;
    for (const HudTab* tab : m_hudTabs) {
        for (const Node* piece : {tab ? tab->GetTabButton() : nullptr, tab ? tab->GetVisuals() : nullptr}) {
            if (piece && piece->GetIsActiveInHierarchy() && !piece->GetWorldBounds().Intersect(screen).GetIsEmpty())
                lowest = std::min(lowest, piece->GetWorldBounds().m_min.y);
        }
    }
    return Clamp01((screen.GetMax().y - lowest) / std::max(screen.m_size.y, 1.0f));
}

void HudScreen::RegisterHudTab(HudTab& tab) {
    std::erase_if(m_hudTabs, [&tab](const HudTab* other) { return !other || other == &tab; });
    m_hudTabs.emplace_back(tab);
    tab.GetNode().SetParent(m_tabAnimator->GetNode());
    std::ranges::sort(m_hudTabs, {}, [](const HudTab* entry) { return entry->GetTabPriority(); });
    for (int index = 0; HudTab * entry : m_hudTabs)
        entry->SetTabIndex(index++);
    SetCurrentTab(m_currentTab);
}

void HudScreen::UnregisterHudTab(HudTab& tab) {
    std::erase_if(m_hudTabs, [&tab](const HudTab* other) { return other == &tab; });
    tab.GetNode().Destroy();
}

void HudScreen::SelectTab(HudTab& tab, bool force) {
    if (!force && m_currentTab == &tab)
        return DismissTabs();
    SetCurrentTab(&tab);
    if (!GetIsDisplayingTabs())
        SfxManager::Instance().PlaySound(Sfx::DRAWER_OPEN);
    m_animatingOutTabs = false;
    m_tabAnimator->Play(OPEN_STATE);
}

void HudScreen::DismissTabs(std::function<void()> onClosed) {
    const bool wasOpen = GetIsDisplayingTabs();
    SetCurrentTab(nullptr);
    if (wasOpen) {
        SfxManager::Instance().PlaySound(Sfx::DRAWER_CLOSE);
        m_animatingOutTabs = true;
        m_tabAnimator->Restart("Closing");
    }
    if (onClosed && wasOpen)
        m_onCloseCallbacks.push_back(std::move(onClosed));
    else if (onClosed)
        onClosed();
}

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
    if (m_currentTab)
        m_currentTab->OnDisplay();
}

void HudScreen::OnTabsAnimateOutComplete() {
    m_animatingOutTabs = false;
    for (const auto& callback : std::exchange(m_onCloseCallbacks, {}))
        Log::Guard("Closing the drawer", callback);
}

} // namespace glyph
