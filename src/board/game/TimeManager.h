// The speed of the running game, and the speed at which the player likes to watch matches.
#pragma once

#include "engine/scene/MonoSingleton.h"

namespace glyph {

class TimeManager : public MonoSingleton<TimeManager> {
public:
    // Made on first use, as it may be.
    bool SendSingletonDidNotExistError() const override { return false; }

    static constexpr std::string_view PREFERRED_TIME_KEY = "PreferredTime";
    static constexpr float MAX_PREFERRED_TIME = 5;
    // One press of fast-forward, and the speed of a rewind.
    static constexpr float FAST_TIME = 2.5f;

    void ResetTimeScale();
    void SetTimeScale(float time, bool savePreference);
    void MultiplyTimeBy(float time, bool savePreference);
    void SavePreferredTime(float timeScale);
    void SetAsPreferredTime();

private:
    void OnDestroy() override { ResetTimeScale(); }
};

} // namespace glyph
