/*
 * Turns an age into three answers, of which the save holds the one on adverts and the one on being
 * able to consent, while AnalyticsManager takes the third. An age of 16 gives yes to all, 15 gives
 * no.
 */
#include "progress/save/Consent.h"

#include "progress/analytics/AnalyticsManager.h"
#include "progress/save/SaveKeys.h"

namespace glyph {

bool Consent::OnAgeSubmitted(int age) {
    const bool isConsenting = age >= AGE_OF_CONSENT;
    SetAdConsent(isConsenting);
    SetAbleToConsent(isConsenting);
    m_analytics.SetAnalyticsConsent(isConsenting);
    return isConsenting;
}

void Consent::ApplyStored() {
    m_analytics.SetAnalyticsConsent(m_analytics.GetAnalyticsConsented());
    // This stores the answer as well as announcing it, so one that was only following analytics is
    // fixed from here on.
    SetAdConsent(GetAdsConsented());
}

bool Consent::GetAbleToConsent() const {
    return m_save.GetInt(ABLE_TO_CONSENT_KEY) > 0;
}

void Consent::SetAbleToConsent(bool isAble) {
    m_save.SetInt(ABLE_TO_CONSENT_KEY, isAble);
    m_save.Save();
}

bool Consent::GetAdsConsented() const {
    return m_save.GetInt(AD_CONSENT_KEY, m_analytics.GetAnalyticsConsented()) > 0;
}

void Consent::SetAdConsent(bool isConsenting) {
    m_onAdConsent.Emit(isConsenting);
    m_save.SetInt(AD_CONSENT_KEY, isConsenting);
    m_save.Save();
}

} // namespace glyph
