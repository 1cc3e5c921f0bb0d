// The remote configuration, and what follows from it: the split tests, and whether this client is out of date.
#pragma once

#include "core/Enum.h"
#include "platform/RemoteConfig.h"
#include "rules/modes/GameMode.h"

namespace glyph {

class OnlineManager;

NAMED_ENUM(SplitTest, NONE = 0, INTRO_SHORTENED = 1, END_SHOP_LEFT = 2, END_FORCED_SHOP = 4, OBJECTIVE_SKIP_ENABLED = 8,
           OBJECTIVE_SKIP_AD = 16);

// In the save of a player who started after the split tests began. It is a remote key too.
constexpr std::string_view TUTORIAL_SPLIT_KEY = "CondensedTutorialSplit";

class RemoteSettings {
public:
    explicit RemoteSettings(OnlineManager& hub) : m_hub(hub) {}

    // A failure is logged, and leaves the values as they were.
    Routine Fetch();
    std::optional<std::string> GetRemoteConfigValue(std::string_view key) const;

    // The SplitTest flags together.
    int GetSplit() const;
    bool GetIsInSplit(SplitTest split) const { return (GetSplit() & static_cast<int>(split)) != 0; }
    static bool GetIsXpSplit(GameMode gameMode) { return !GetIsCoopMode(gameMode); }

    // Copies the remote version numbers to the save, where they hold while the server is out of reach.
    void StoreApiVersions();
    bool GetIsAppUpgradeRequired() const;
    bool GetIsAppUpgradeAvailable() const;

private:
    OnlineManager& m_hub;
    RemoteConfig::Values m_remoteConfig{{"Initial Value", "Testing!"}};
};

} // namespace glyph
