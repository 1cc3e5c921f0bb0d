/*
 * Drives AudioSystem with a bank loaded from the JSON below and judges what comes out. Most tests
 * open no device: time passes only in Update, and a tap collects the mix into a Recording that
 * reports the strongest key and the loudness. Later tests cover handles that outlive the system, a
 * device, a missing sound font and the messages for faulty events.
 */
#include "engine/audio/AudioSystem.h"

#include "core/Assets.h"
#include "core/Workers.h"
#include "engine/audio/SoundBank.h"
#include "support/LogCapture.h"
#include "support/Recording.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Bounds for loudness and peaks in decibels: below SILENT counts as nothing heard, above AUDIBLE
// as clearly sounding.
constexpr double SILENT = -70;
constexpr double AUDIBLE = -40;

constexpr std::string_view PROJECT = R"({
  "soundFont": "/usr/share/sounds/sf2/TimGM6mb.sf2", "groups": ["effects", "music"], "parameters": ["Chord", "Height"],
  "chords": {"C": "C E G", "Bb": "Bb D F"}, "instruments": {"ocarina": {"preset": 79, "release": -3}}})";

// The tests count on these lengths. TWO_NOTES has three steps of 0.5 seconds, so G5 starts at 1
// and the event is over at 1.5. DRONE loops, so it plays until it is stopped.
constexpr std::string_view EVENTS = R"({
  "TWO_NOTES": {"layers": [{"on": "ocarina", "play": "C5 - G5", "step": 0.5}]},
  "DRONE": {"group": "music", "loop": true, "layers": [{"on": "ocarina", "play": "0", "above": "C5", "legato": true,
    "when": [{"parameter": "Height", "to": 5}], "vary": [{"parameter": "Height", "from": 0, "to": 2, "tones": 2}]}]},
  "DIN": {"db": 18, "layers": [{"on": "ocarina", "play": "0+1+2+3+4+5", "hold": 1}]}})";

SoundBank LoadBank(std::string_view events = EVENTS) {
    const TemporaryFolder folder;
    folder.Write("project.json", PROJECT);
    folder.Write("events/test.json", events);
    return SoundBank::Load(folder.GetPath());
}

class Audio : public testing::Test {
protected:
    // Lets the last change settle, and then listens.
    Recording Listen(double settle = 0.15, double seconds = 0.25) {
        m_audio.Update(settle);
        // Drops what the tap gathered while settling, so that only the second Update is judged.
        m_heard = {};
        m_audio.Update(seconds);
        return m_heard;
    }

    SoundInstance Play(std::string_view event) {
        SoundInstance sound = m_audio.CreateInstance(event);
        sound.Start();
        return sound;
    }

    AudioSystem m_audio{LoadBank()};
    Recording m_heard;
    // Declared last, so it is dropped first: its callback writes to m_heard, which must still
    // exist.
    Connection m_tap = m_audio.AddTap([this](std::span<const float> mix) { m_heard.Append(mix); });
};

TEST_F(Audio, NotesFollowTheChordAndOtherParameters) {
    const SoundInstance drone = Play("DRONE");
    EXPECT_EQ(Listen().GetStrongestKey(), ParseKey("C5"));
    // Chord numbers wrap round, so -1 picks the last of the two, Bb, whose lowest tone from C5 up
    // is D5.
    m_audio.SetGlobalParameter("Chord", -1);
    EXPECT_EQ(Listen().GetStrongestKey(), ParseKey("D5"));
    // Height counts only up to 2 in the vary range, which adds two tones: from D5 past F5 to Bb5.
    drone.SetParameter("Height", 4);
    EXPECT_EQ(Listen().GetStrongestKey(), ParseKey("Bb5"));
    // The sound's own value goes before the global one, and 2 wraps to the chord C: two tones
    // above C5 is G5.
    drone.SetParameter("Chord", 2);
    EXPECT_EQ(Listen().GetStrongestKey(), ParseKey("G5"));
    // Above 5 the layer's condition fails, so it falls silent, but the event itself plays on.
    drone.SetParameter("Height", 6);
    EXPECT_LT(Listen(2).GetLoudness(), SILENT);
    EXPECT_TRUE(drone.GetIsPlaying());
}

TEST_F(Audio, APausedSoundKeepsItsPlace) {
    const SoundInstance sound = Play("TWO_NOTES");
    m_audio.Update(0.9);
    sound.SetPaused(true);
    // These two seconds would carry the event past its end if a pause let its time run.
    EXPECT_LT(Listen(2).GetLoudness(), SILENT);
    sound.SetPaused(false);
    // Resumes at 0.9, so after settling it listens from 1.05, just inside G5.
    EXPECT_EQ(Listen().GetStrongestKey(), ParseKey("G5"));
    m_audio.Update(1);
    EXPECT_EQ(sound.GetPlaybackState(), PlaybackState::STOPPED);
    sound.Start();
    EXPECT_EQ(Listen().GetStrongestKey(), ParseKey("C5"));
}

TEST_F(Audio, WhileSuspendedNothingSoundsAndNoTimePasses) {
    const SoundInstance sound = Play("TWO_NOTES");
    m_audio.Update(0.1);
    m_audio.SetIsSuspended(true);
    EXPECT_TRUE(Listen(5).m_mono.empty());
    m_audio.SetIsSuspended(false);
    // Only 0.1 seconds had passed before the suspension, so C5 is still sounding; the five
    // suspended seconds count for nothing.
    EXPECT_EQ(Listen(0.1).GetStrongestKey(), ParseKey("C5"));
    EXPECT_EQ(Listen(0.5).GetStrongestKey(), ParseKey("G5"));
}

TEST_F(Audio, StoppingFadesOrCuts) {
    const SoundInstance drone = Play("DRONE");
    const double full = Listen().GetLoudness();
    drone.Stop();
    const double fading = Listen(0.1, 0.1).GetLoudness();
    EXPECT_EQ(drone.GetPlaybackState(), PlaybackState::STOPPING);
    // Shortly after Stop the sound must be quieter but not gone, which sets a fade apart from both
    // a cut and no change.
    EXPECT_THAT(full - fading, testing::AllOf(testing::Gt(3), testing::Lt(15)));
    EXPECT_LT(Listen(2).GetLoudness(), SILENT);

    drone.Start();
    EXPECT_NEAR(Listen().GetLoudness(), full, 2);
    drone.Stop(StopMode::IMMEDIATE);
    EXPECT_EQ(drone.GetPlaybackState(), PlaybackState::STOPPED);
    EXPECT_LT(Listen(0.05).GetLoudness(), full - 15);
}

TEST_F(Audio, EachVolumeGovernsItsOwnSounds) {
    m_audio.SetVolume("effects", 0);
    Play("TWO_NOTES");
    // Listens from the first sample, since a volume of 0 must also silence the start of a sound.
    EXPECT_LT(Listen(0).GetPeak(), SILENT);
    Play("DRONE");
    const double full = Listen().GetLoudness();
    EXPECT_GT(full, AUDIBLE);
    m_audio.SetVolume("music", 0.5f);
    m_audio.SetVolume(MASTER_VCA, 0.5f);
    // Group and master volumes multiply, and each half takes off about 6 dB, hence 12.
    EXPECT_NEAR(Listen().GetLoudness(), full - 12, 1.5);
}

TEST_F(Audio, NoPileOfSoundsClips) {
    for (int i = 0; i < 40; ++i)
        Play("DIN");
    // The peak has to reach 0.9 as well as stay there: a lower one would mean that the pile never
    // met the limit.
    EXPECT_NEAR(Listen(0, 0.5).m_greatestSample, 0.9, 0.001);
}

TEST_F(Audio, ATapGetsEveryFrameUntilItIsDropped) {
    const SoundInstance sound = Play("TWO_NOTES");
    for (int frame = 0; frame < 70; ++frame)
        m_audio.Update(1.0 / 70);
    // Seventy frames make one second, so rounding in each frame must not add up to more than one
    // sample.
    EXPECT_NEAR(m_heard.m_mono.size(), AUDIO_SAMPLE_RATE, 1);

    m_tap.reset();
    // Without a tap nothing is collected, but time still passes, and the event ends unheard.
    EXPECT_TRUE(Listen(1).m_mono.empty());
    EXPECT_FALSE(sound.GetIsPlaying());
    m_tap = m_audio.AddTap([this](std::span<const float> mix) { m_heard.Append(mix); });
    // A new tap starts with the present and gets nothing held back from the time when none was
    // there.
    EXPECT_LT(Listen(0).GetLoudness(), SILENT);
}

TEST(AudioSystem, HandlesAndTapsMayOutliveIt) {
    const LogCapture log;
    SoundInstance sound;
    Connection tap;
    {
        AudioSystem audio(LoadBank());
        tap = audio.AddTap([](auto) {});
        EXPECT_FALSE(audio.CreateInstance("NOTHING"));
        sound = audio.CreateInstance("DRONE");
        sound.Start();
        audio.Update(0.1);
    }
    // The system is gone by now, so these calls must do nothing and log nothing; the one error is
    // from the unknown event.
    sound.Start();
    sound.SetParameter("Height", 1);
    EXPECT_FALSE(sound.GetIsPlaying());
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("NOTHING")));
}

TEST(AudioSystem, PlaysOnADeviceAndKeepsTimeWithoutOne) {
    for (const bool hasDevice : {true, false}) {
        // Has to be set before OpenDevice, as SDL reads it when it starts its audio.
        setenv("SDL_AUDIODRIVER", hasDevice ? "dummy" : "none-such", 1);
        const LogCapture log;
        AudioSystem audio(LoadBank());
        const SoundInstance sound = audio.CreateInstance("TWO_NOTES");
        audio.OpenDevice();
        // Lets the work on other threads finish, so that the answer of GetHasDevice is settled.
        Workers::WaitUntilIdle();
        sound.Start();
        audio.Update(5);
        ASSERT_EQ(audio.GetHasDevice(), hasDevice);
        // Update(5) outlasts the event's 1.5 seconds. With a device that time is not counted, so
        // the sound still plays; without one, Update moves it to its end.
        EXPECT_EQ(sound.GetIsPlaying(), hasDevice);
        EXPECT_THAT(log.GetErrors(), testing::IsEmpty());
        if (hasDevice) {
            const Promise<std::thread::id> heard;
            const Connection tap = audio.AddTap([&](auto) { heard.Resolve(std::this_thread::get_id()); });
            // With a device open, taps are called on another thread, so what they touch must allow
            // for that. Get waits for the first call.
            EXPECT_NE(heard.GetFuture().Get(), std::this_thread::get_id());
        }
    }
}

TEST(AudioSystem, GoesOnInSilenceWithoutItsSoundFont) {
    const LogCapture log;
    SoundBank bank = LoadBank();
    bank.m_soundFont = "missing.sf2";
    AudioSystem audio(bank);
    const Connection tap = audio.AddTap([](auto) { FAIL(); });
    const SoundInstance sound = audio.CreateInstance("TWO_NOTES");
    sound.Start();
    audio.Update(1);
    // The second Update takes the event past its end and shows that the missing font is logged
    // once, not in every frame.
    audio.Update(1);
    EXPECT_FALSE(sound.GetIsPlaying());
    EXPECT_THAT(log.GetErrors(), ElementsAre(HasSubstr("missing.sf2")));
}

TEST(SoundBank, NamesTheLineOfAMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"on": "kazoo", "play": "0"})", "kazoo"},
        {R"({"on": "ocarina", "play": "0 H4"})", "H4"},
        {R"({"on": "ocarina", "play": "- 0"})", "\"-\""},
        {R"({"on": "ocarina", "play": "0", "above": "C99"})", "C99"},
        {R"({"on": "ocarina", "play": "0", "step": 0})", "too short"},
        {R"({"on": "ocarina", "play": "0", "when": [{"parameter": "Width"}]})", "Width"},
        {R"({"on": "ocarina", "play": "0", "vary": [{"parameter": "Height", "from": 1}]})", "rising range"}};
    for (const auto& [layer, reason] : cases) {
        EXPECT_THAT([&] { LoadBank(std::string("{\"BAD\": {\"layers\": [\n") + layer + "]}}"); },
                    testing::ThrowsMessage<AssetError>(testing::AllOf(HasSubstr("test.json:2"), HasSubstr(reason))));
    }
}

} // namespace
} // namespace glyph
