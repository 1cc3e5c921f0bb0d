/*
 * Changes the engine's time scale and keeps a preferred one in the save. SetTimeScale does the
 * work for the multiplied and the preferred speed, while ResetTimeScale goes straight to the
 * engine, with no saving and no HUD animation.
 */
#include "board/game/TimeManager.h"

#include "board/game/BoardHud.h"
#include "board/game/GameStateManager.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

SaveGameManager& GetSave() {
    return GameStateManager::Instance().GetProgress().m_save;
}

// Applied on writing and on reading: 0.5 becomes 1, and 6.25 becomes 5.
float ClampPreferredTime(float timeScale) {
    return std::clamp(timeScale, 1.0f, TimeManager::MAX_PREFERRED_TIME);
}

} // namespace

REGISTER_COMPONENT(TimeManager);

void TimeManager::ResetTimeScale() {
    Time::SetScale(1);
}

void TimeManager::SetTimeScale(float time, bool savePreference) {
    if (savePreference)
        SavePreferredTime(time);
    Time::SetScale(time);
    if (time != 1)
        GameStateManager::Instance().GetHud().PlaySpeedupAnim();
}

// Builds on the current scale, so two presses of 2.5 run at 6.25, though no more than 5 is saved.
void TimeManager::MultiplyTimeBy(float time, bool savePreference) {
    SetTimeScale(Time::GetScale() * time, savePreference);
}

void TimeManager::SavePreferredTime(float timeScale) {
    GetSave().SetFloat(PREFERRED_TIME_KEY, ClampPreferredTime(timeScale));
}

// Without a saved value the speed is 1, which plays no speed-up animation. The value is not
// written back.
void TimeManager::SetAsPreferredTime() {
    SetTimeScale(ClampPreferredTime(GetSave().GetFloat(PREFERRED_TIME_KEY, 1)), false);
}

} // namespace glyph
