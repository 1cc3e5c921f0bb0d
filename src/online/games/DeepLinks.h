// Links into the game: "Game/Coop/<user id>", "MatchmadeGame/Coop/<matchmade id>" and "Invite/FriendLink/<invitation>".
// One that comes before the player is signed in waits, until a newer one takes its place.
#pragma once

#include <string>
#include <string_view>

namespace glyph {

class OnlineManager;

class DeepLinks {
public:
    explicit DeepLinks(OnlineManager& hub) : m_hub(hub) {}

    void OnDeeplinkOpened(std::string link);
    // A shared invitation's address. The same one twice running is opened once.
    void OnDynamicLink(std::string_view url);
    // Either kind, as given on the command line.
    void OpenLink(std::string link);

    void Update();

    // A link as the log shows it: what it opens, and none of the players' ids that it carries, since the log goes with
    // a request for help. An invitation's own id names no player, and is kept.
    static std::string GetLinkForLog(std::string_view link);

private:
    bool GetCanOpen() const;
    void Open(const std::string& link);

    OnlineManager& m_hub;
    std::string m_cachedDeepLink;
    std::string m_lastDynamicLink;
};

} // namespace glyph
