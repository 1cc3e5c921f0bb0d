// The home feed: what there is to do next, as rows that its sources keep up to date.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class FeedList;
class FeedSubscriber;
class Label;
class UIRefreshControl;

class FeedScreen : public UIScreen, public INotifiable {
public:
    static void Describe(ComponentTable<FeedScreen>& table);

    FeedScreen() : UIScreen(ScreenType::FEED) {}

    void OnFocus() override;
    void Refresh();
    int GetNotificationCount() override;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Handle<FeedList> m_currentFeed;
    Handle<UIRefreshControl> m_refreshControl;
    Handle<Label> m_refreshText;
    // The online hub's latest log lines, while the debug controls are shown.
    Handle<Label> m_debugText;
    std::vector<FeedSubscriber*> m_subscribers;
};

} // namespace glyph
