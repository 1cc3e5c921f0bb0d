// What the player has agreed to, which follows from their answer to the age question.
#pragma once

#include "core/Signal.h"

namespace glyph {

class AnalyticsManager;
class SaveGameManager;

class Consent {
public:
    static constexpr int AGE_OF_CONSENT = 16;

    Consent(SaveGameManager& save, AnalyticsManager& analytics) : m_save(save), m_analytics(analytics) {}

    // Says whether that age consents.
    bool OnAgeSubmitted(int age);
    // At the start of every later run: passes the stored answers on.
    void ApplyStored();

    bool GetAbleToConsent() const;
    void SetAbleToConsent(bool isAble);
    // Follows the consent to analytics until it is set.
    bool GetAdsConsented() const;
    void SetAdConsent(bool isConsenting);

    // For the advert network, which starts when it is first told.
    Signal<bool> m_onAdConsent;

private:
    SaveGameManager& m_save;
    AnalyticsManager& m_analytics;
};

} // namespace glyph
