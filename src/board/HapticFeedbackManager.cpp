/*
 * Turns moments on the board into pulses for the device. Every shake goes through Vibrate, which
 * drops it if haptics are off or not started, and logs an exception instead of passing it on to
 * the game. The player's choice is read from the preferences at the start and saved whenever it is
 * set.
 */
#include "board/HapticFeedbackManager.h"

#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "platform/Haptics.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr int FEATHER_MILLISECONDS = 5;
constexpr int FEATHER_AMOUNT = 30;
constexpr int MATCH_MILLISECONDS = 18;
constexpr int MATCH_AMOUNT = 150;
constexpr std::string_view MATCH_ENVELOPE = "0: 0.4, 0.2: 1 out, 1: 0 smooth";

} // namespace

HapticFeedbackManager& HapticFeedbackManager::Instance() {
    static HapticFeedbackManager instance;
    return instance;
}

void HapticFeedbackManager::Start(Haptics& haptics, PlayerPrefs& prefs) {
    m_haptics = &haptics;
    m_prefs = &prefs;
    // On if nothing was saved. Any saved number but 1 means off.
    m_hapticsEnabled = prefs.GetInt(HAPTICS_ENABLED_KEY, 1) == 1;
}

void HapticFeedbackManager::SetAreHapticsEnabled(bool enabled) {
    m_hapticsEnabled = enabled;
    // Before the start the choice is held in memory alone, and Start then replaces it with the
    // saved one.
    if (m_prefs) {
        m_prefs->SetInt(HAPTICS_ENABLED_KEY, enabled);
        m_prefs->Save();
    }
}

template <class Call>
void HapticFeedbackManager::Vibrate(Call call) const {
    if (!m_hapticsEnabled || !m_haptics)
        return;
    try {
        call(*m_haptics);
    } catch (const std::exception& error) {
        Log::Error("HapticFeedbackManager.Shake(): {}", error.what());
    }
}

void HapticFeedbackManager::FeatherShake() const {
    Shake(FEATHER_MILLISECONDS, FEATHER_AMOUNT);
}

void HapticFeedbackManager::MatchShake() const {
    static const Curve envelope = Curve::Parse(MATCH_ENVELOPE);
    Shake(MATCH_MILLISECONDS, MATCH_AMOUNT, envelope);
}

void HapticFeedbackManager::Shake(int milliseconds, int amount) const {
    Vibrate([&](Haptics& haptics) { haptics.Shake(Haptics::Pulse{milliseconds, amount}); });
}

void HapticFeedbackManager::Shake(int milliseconds, int amount, const Curve& curve) const {
    std::vector<Haptics::Pulse> waveform;
    // The curve is sampled at the beginning of each millisecond, so 18 of them end at 17/18 and
    // not at 1. A length of zero or less gives an empty waveform.
    for (int i = 0; i < milliseconds; ++i) {
        const float strength = curve.Evaluate(static_cast<float>(i) / static_cast<float>(milliseconds));
        // A strength of 0.4 with an amount of 150 gives 60. A strength of 0 gives 1, as the clamp
        // keeps each pulse at 1 or above.
        waveform.push_back({1, static_cast<int>(std::clamp<float>(strength * amount, 1, Haptics::MAX_AMPLITUDE))});
    }
    Vibrate([&](Haptics& haptics) { haptics.Shake(waveform); });
}

} // namespace glyph
