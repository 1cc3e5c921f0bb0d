// The network that serves rewarded video adverts. It announces everything on the main thread.
#pragma once

#include "core/Signal.h"

#include <optional>
#include <string>
#include <string_view>

namespace glyph {

struct AdImpression {
    std::string m_platform;
    std::string m_network;
    std::string m_instanceName;
    std::string m_adUnit;
    // In US dollars.
    std::optional<double> m_revenue;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // It has no adverts until it has been told. Without consent the player is treated as a child.
    virtual void Initialize(bool hasConsent) = 0;
    // Whose adverts these are, for the network's own reports and rewards.
    virtual void SetUserId(std::string_view userId) = 0;
    // An advert that is playing holds still while the app is paused.
    virtual void SetPaused(bool isPaused) = 0;

    virtual bool GetIsAvailable() const = 0;
    virtual bool GetIsCapped(std::string_view placement) const = 0;
    // An advert takes the app's focus while it plays.
    virtual void ShowRewardedVideo(std::string_view placement) = 0;

    Signal<> m_rewarded;
    Signal<> m_closed;
    Signal<const std::string&> m_failedToShow;
    Signal<const AdImpression&> m_impression;
};

} // namespace glyph
