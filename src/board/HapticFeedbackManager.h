// The board's vibrations, and the player's choice to have them. Until it is started it vibrates nothing.
#pragma once

#include "engine/math/Curve.h"

namespace glyph {

class Haptics;
class PlayerPrefs;

class HapticFeedbackManager {
public:
    static HapticFeedbackManager& Instance();

    void Start(Haptics& haptics, PlayerPrefs& prefs);
    // Lets go of both.
    void Stop() { *this = {}; }

    bool GetAreHapticsEnabled() const { return m_hapticsEnabled; }
    void SetAreHapticsEnabled(bool enabled);
    void ToggleHaptics() { SetAreHapticsEnabled(!m_hapticsEnabled); }

    // A light tick: a card is picked up, or lands without making a word.
    void FeatherShake() const;
    // A shaped buzz: the board shows a word.
    void MatchShake() const;
    void Shake(int milliseconds, int amount) const;
    // In steps of a millisecond, whose strength follows the curve from 0 to 1.
    void Shake(int milliseconds, int amount, const Curve& curve) const;

private:
    template <class Call>
    void Vibrate(Call call) const;

    Haptics* m_haptics = nullptr;
    PlayerPrefs* m_prefs = nullptr;
    bool m_hapticsEnabled = true;
};

} // namespace glyph
