/*
 * Holds the fetched configuration as text by key, and reads split tests and version limits from
 * it. The splits are worked out afresh at each call, so a new fetch shows at once. The upgrade
 * checks read the save instead, and see fetched versions only after StoreApiVersions has run.
 */
#include "online/RemoteSettings.h"

#include "core/Log.h"
#include "core/Strings.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

constexpr std::chrono::hours CACHE_EXPIRATION{18};

constexpr std::string_view MIN_API_VERSION_KEY = "minApiVersion";
constexpr std::string_view CURRENT_API_VERSION_KEY = "currentApiVersion";
constexpr std::string_view PLATFORM_SUFFIX = "_Android";

struct SplitRule {
    std::string_view m_key;
    std::string_view m_value;
    SplitTest m_split;
};

// No rule gives OBJECTIVE_SKIP_AD, so skipping a mission is always free.
constexpr SplitRule SPLIT_RULES[] = {{TUTORIAL_SPLIT_KEY, "REWORKED_INTRO_V2", SplitTest::INTRO_SHORTENED},
                                     {"ShopButtonSplit", "ShopButtonFirst", SplitTest::END_SHOP_LEFT},
                                     {"ShopForcedSplit", "ShopForcedSplit", SplitTest::END_FORCED_SHOP}};

} // namespace

Routine RemoteSettings::Fetch() {
    try {
        // If the fetch throws, the assignment never happens and the earlier values stay.
        m_remoteConfig = co_await m_hub.m_platform.m_remoteConfig.Fetch(CACHE_EXPIRATION);
    } catch (const std::exception& error) {
        Log::Warning("Fetching the remote configuration failed: {}", error.what());
    }
}

std::optional<std::string> RemoteSettings::GetRemoteConfigValue(std::string_view key) const {
    const auto found = m_remoteConfig.find(key);
    return found != m_remoteConfig.end() ? std::optional(found->second) : std::nullopt;
}

int RemoteSettings::GetSplit() const {
    // A save without the key is in no split at all, whatever the remote values say.
    if (!m_hub.m_progress.m_save.HasKey(TUTORIAL_SPLIT_KEY))
        return 0;
    int split = static_cast<int>(SplitTest::OBJECTIVE_SKIP_ENABLED);
    for (const SplitRule& rule : SPLIT_RULES) {
        // A missing value matches no rule. Matches for the tutorial and the forced shop give 8 | 1
        // | 4 = 13.
        if (GetRemoteConfigValue(rule.m_key) == rule.m_value)
            split |= static_cast<int>(rule.m_split);
    }
    return split;
}

void RemoteSettings::StoreApiVersions() {
    for (const std::string_view key : {MIN_API_VERSION_KEY, CURRENT_API_VERSION_KEY}) {
        // Reads "minApiVersion_Android" but saves under "minApiVersion". Text that does not parse
        // leaves the saved number alone.
        const auto text = GetRemoteConfigValue(std::string(key).append(PLATFORM_SUFFIX));
        if (const auto version = ParseNumber<int>(text.value_or("")))
            m_hub.m_progress.m_save.SetInt(key, *version);
    }
}

bool RemoteSettings::GetIsAppUpgradeRequired() const {
    // The minimum itself still passes: with a minimum of 5, client 4 must upgrade and client 5
    // need not.
    return CLIENT_API_VERSION < m_hub.m_progress.m_save.GetInt(MIN_API_VERSION_KEY);
}

bool RemoteSettings::GetIsAppUpgradeAvailable() const {
    return CLIENT_API_VERSION < m_hub.m_progress.m_save.GetInt(CURRENT_API_VERSION_KEY);
}

} // namespace glyph
