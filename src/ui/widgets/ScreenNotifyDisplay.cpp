/*
 * Asks the target screen for its count at every update, and shows the badge with that number while
 * it is above 0. FindTarget caches the screen and its INotifiable side, so the registry is
 * searched again only when the cache no longer holds.
 */
#include "ui/widgets/ScreenNotifyDisplay.h"

#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {
namespace {

constexpr int MAX_SHOWN_COUNT = 9;

} // namespace

REGISTER_COMPONENT(ScreenNotifyDisplay);

void ScreenNotifyDisplay::Describe(ComponentTable<ScreenNotifyDisplay>& table) {
    table.Field("screen", &ScreenNotifyDisplay::m_target)
        .Ref("badge", &ScreenNotifyDisplay::m_notificationVisual)
        .Ref("badgeCount", &ScreenNotifyDisplay::m_countText);
}

INotifiable* ScreenNotifyDisplay::FindTarget() const {
    ScreenManager& registry = ScreenManager::Instance();
    // A new registry or a screen that has gone voids the cache. A screen not found is looked for
    // again at the next call.
    if (!m_targetScreen || m_targetRegistry.Get() != &registry) {
        m_targetRegistry = &registry;
        m_targetScreen = registry.FindScreen(m_target);
        // Null when the screen isn't an INotifiable, which then counts as 0.
        m_targetNotifiable = dynamic_cast<INotifiable*>(m_targetScreen.Get());
    }
    return m_targetScreen ? m_targetNotifiable : nullptr;
}

int ScreenNotifyDisplay::GetNotificationCount() const {
    const SaveGameManager& save = PlayerProgress::Instance().m_save;
    INotifiable* notifiable = FindTarget();
    if (!notifiable || !save.GetHasFinishedLoadingSave())
        return 0;
    const int count = notifiable->GetNotificationCount();
    // The multiplayer screen counts 1 until its key is in the save, but a real count wins: 0
    // becomes 1, and 3 stays 3.
    const bool isUnvisited = m_target == ScreenType::MULTIPLAYER && !save.HasKey(OPENED_GAMES_LIST_KEY);
    return count == 0 && isUnvisited ? 1 : count;
}

void ScreenNotifyDisplay::OnUpdate() {
    const int count = GetNotificationCount();
    m_notificationVisual->SetActive(count > 0);
    // 9 reads "9", and 10 reads "9+".
    m_countText->SetText(count > MAX_SHOWN_COUNT ? fmt::format("{}+", MAX_SHOWN_COUNT) : std::to_string(count));
}

} // namespace glyph
