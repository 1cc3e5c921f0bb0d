// The sources of the feed. Each knows one kind of content, and keeps its rows in the list.
#pragma once

#include "ui/feed/FeedEntry.h"
#include "ui/framework/UIElement.h"

namespace glyph {

// A component of the feed screen's node.
class FeedSubscriber : public Component, public INotifiable {
public:
    virtual void Refresh(FeedList& feed) = 0;
    // The list stays pulled open meanwhile.
    virtual bool GetIsRefreshing() const { return false; }
    int GetNotificationCount() override { return 0; }
};

// A new player's first steps, each shown once the one before is done.
class ProgressionFeed : public FeedSubscriber {
    void Refresh(FeedList& feed) override;
};

class ShopFeed : public FeedSubscriber {
    void Refresh(FeedList& feed) override;
};

class SingleplayerFeed : public FeedSubscriber {
    void Refresh(FeedList& feed) override;
};

class MultiplayerGamesFeed : public FeedSubscriber {
public:
    void Refresh(FeedList& feed) override;
    bool GetIsRefreshing() const override { return m_downloadingData; }
    int GetNotificationCount() override;
    // The server's answer to GetGamesList.
    void OnGamesListRequest(bool success, const std::string& data);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void GetGamesList();

    // Empty until the feed has been opened.
    Handle<FeedList> m_feed;
    bool m_downloadingData = false;
    bool m_downloadQueued = false;
};

} // namespace glyph
