/*
 * Checks which waveforms reach the motor: a recording Haptics takes the device's place, so that a
 * test can start the manager on it, ask for a shake and read back the pulses.
 */
#include "board/HapticFeedbackManager.h"
#include "core/DataFolder.h"
#include "core/PlayerPrefs.h"
#include "platform/desktop/RumbleHaptics.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using Pulse = Haptics::Pulse;
using testing::ElementsAre;
using testing::IsEmpty;

struct RecordingHaptics final : Haptics {
    void Shake(std::span<const Pulse> waveform) override { m_felt.assign(waveform.begin(), waveform.end()); }

    std::vector<Pulse> m_felt;
};

class Vibration : public testing::Test {
protected:
    // The folder comes first, since the data is built on its path and the prefs on the data.
    TemporaryFolder m_folder;
    DataFolder m_data{m_folder.GetPath()};
    PlayerPrefs m_prefs{m_data};
    RecordingHaptics m_motor;
    HapticFeedbackManager m_manager;
};

TEST_F(Vibration, FollowsThePlayersChoice) {
    m_prefs.SetInt("HapticsEnabled", 0);
    m_manager.Start(m_motor, m_prefs);
    m_manager.FeatherShake();
    m_manager.MatchShake();
    EXPECT_THAT(m_motor.m_felt, IsEmpty());

    m_manager.ToggleHaptics();
    m_manager.FeatherShake();
    EXPECT_THAT(m_motor.m_felt, ElementsAre(Pulse{5, 30}));
    // Read through new prefs on the same data, so the choice was stored and not merely remembered.
    EXPECT_EQ(PlayerPrefs(m_data).GetInt("HapticsEnabled"), 1);
}

TEST_F(Vibration, ACurveIsHeldWithinTheMotorsRange) {
    m_manager.Start(m_motor, m_prefs);
    // Four samples a quarter apart: half of 151 becomes 75, twice 151 is held at 255, and nothing
    // or less is raised to 1.
    m_manager.Shake(4, 151, Curve::Parse("0: 0, 0.25: 0.5, 0.5: 2, 1: -3"));
    EXPECT_THAT(m_motor.m_felt, ElementsAre(Pulse{1, 1}, Pulse{1, 75}, Pulse{1, 255}, Pulse{1, 1}));
    m_manager.MatchShake();
    EXPECT_EQ(m_motor.m_felt.size(), 18u);
}

TEST_F(Vibration, HavingNoMotorIsNoError) {
    const LogCapture log;
    RumbleHaptics rumble;
    m_manager.Start(rumble, m_prefs);
    m_manager.MatchShake();
    EXPECT_THAT(log.GetErrors(), IsEmpty());
}

} // namespace
} // namespace glyph
