/*
 * Runs the home feed by passing its list to the subscribers found under its node, then sorting
 * what they added. Gaining focus starts the refresh control, and OnUpdate ends the refreshing once
 * no subscriber is still busy.
 */
#include "ui/feed/FeedScreen.h"

#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "online/OnlineManager.h"
#include "ui/feed/FeedSubscribers.h"
#include "ui/notifications/BuildText.h"
#include "ui/widgets/UIRefreshControl.h"

namespace glyph {

REGISTER_COMPONENT(FeedScreen);

void FeedScreen::Describe(ComponentTable<FeedScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("feed", &FeedScreen::m_currentFeed)
        .Ref("refreshControl", &FeedScreen::m_refreshControl)
        .Ref("status", &FeedScreen::m_refreshText)
        .OptionalRef("debugText", &FeedScreen::m_debugText)
        .Operation("Refresh", &FeedScreen::Refresh);
}

void FeedScreen::OnCreate() {
    m_subscribers = GetNode().GetComponentsInChildren<FeedSubscriber>();
}

void FeedScreen::OnFocus() {
    UIScreen::OnFocus();
    m_refreshControl->Refresh();
}

// Sorting comes last so that new rows get their place and colour. A subscriber whose rows arrive
// later has to sort the list itself.
void FeedScreen::Refresh() {
    for (FeedSubscriber* subscriber : m_subscribers)
        subscriber->Refresh(*m_currentFeed);
    m_currentFeed->SortFeed();
}

void FeedScreen::OnUpdate() {
    if (m_refreshControl->GetIsRefreshing() && std::ranges::none_of(m_subscribers, &FeedSubscriber::GetIsRefreshing))
        m_refreshControl->EndRefreshing(false);
    m_refreshControl->ShowStatus(*m_refreshText, std::nullopt, "Release to Refresh");
    if (m_debugText) {
        // The hub's existence is checked before Instance is used below. Its text is escaped
        // because the label reads markup, and log lines may contain characters that mean something
        // there.
        const bool isShown = BuildText::GetIsShowingDebugControls() && OnlineManager::GetExists();
        m_debugText->GetNode().SetActive(isShown);
        if (isShown)
            m_debugText->SetText(EscapeMarkup(OnlineManager::Instance().GetDebugText()));
    }
}

// Subscribers that do not override the count add 0.
int FeedScreen::GetNotificationCount() {
    int count = 0;
    for (FeedSubscriber* subscriber : m_subscribers)
        count += subscriber->GetNotificationCount();
    return count;
}

} // namespace glyph
