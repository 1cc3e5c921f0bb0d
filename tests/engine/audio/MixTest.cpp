// The mix, sample for sample. The digests were taken from the mixer as it rendered every block alone, so a way of
// rendering that saves work must still give exactly these samples.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SoundBank.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <bit>

namespace glyph {
namespace {

constexpr std::string_view PROJECT = R"({
  "soundFont": "/usr/share/sounds/sf2/TimGM6mb.sf2", "groups": ["effects", "music"], "parameters": ["Chord", "Busy"],
  "chords": {"F": "F A C E", "G": "G Bb D F", "A": "A C E G"},
  "instruments": {"pad": {"preset": 89, "velocity": 60, "reverb": 0.35, "attack": 0.5},
                  "harp": {"preset": 46, "velocity": 75, "reverb": 0.28},
                  "bells": {"preset": 9, "velocity": 90, "db": 18, "reverb": 0.25}}})";

// Music much like the game's: held chords under a picked line that comes and goes with a parameter, and effects that
// ring out through their own group's reverb.
constexpr std::string_view EVENTS = R"({
  "MUSIC": {"group": "music", "loop": true, "layers": [
    {"on": "pad", "play": "R1+R2+R3", "above": "D3", "step": 0.4, "legato": true},
    {"on": "harp", "play": "0 . 2? . 3 . . 4|2|.? / 1 . 3? . 5|4 . . .", "above": "C4", "step": 0.2, "hold": 1.4,
     "when": [{"parameter": "Busy", "from": 1}]}]},
  "PING": {"layers": [{"on": "harp", "play": "C6 E6 G6", "step": 0.07}]},
  "CRASH": {"db": 6, "layers": [{"on": "bells", "play": "0+1+2+3", "above": "C4", "hold": 1}]}})";

uint64_t Digest(std::span<const float> samples) {
    uint64_t digest = 14695981039346656037u;
    for (const float sample : samples) {
        digest ^= std::bit_cast<uint32_t>(sample);
        digest *= 1099511628211u;
    }
    return digest;
}

class Mix : public testing::Test {
protected:
    Mix() {
        const TemporaryFolder folder;
        folder.Write("project.json", PROJECT);
        folder.Write("events/test.json", EVENTS);
        m_audio.emplace(SoundBank::Load(folder.GetPath()));
        Listen();
        m_music = Play("MUSIC");
    }

    void Listen() {
        m_tap = m_audio->AddTap(
            [this](std::span<const float> mix) { m_heard.insert(m_heard.end(), mix.begin(), mix.end()); });
    }

    SoundInstance Play(std::string_view event) {
        SoundInstance sound = m_audio->CreateInstance(event);
        sound.Start();
        return sound;
    }

    // In frames of the game's length, with now and then one that leaves part of a block over.
    void Pass(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame)
            m_audio->Update(frame % 7 == 3 ? 0.0123 : 1.0 / 60);
    }

    uint64_t TakeDigest() { return Digest(std::exchange(m_heard, {})); }

    std::optional<AudioSystem> m_audio;
    std::vector<float> m_heard;
    Connection m_tap;
    SoundInstance m_music;
};

TEST_F(Mix, EverySampleIsAsItWas) {
    std::vector<std::pair<std::string, uint64_t>> heard;
    const auto check = [&](std::string what) { heard.emplace_back(std::move(what), TakeDigest()); };

    m_audio->SetGlobalParameter("Busy", 1);
    for (int chord = 0; chord < 4; ++chord) {
        m_music.SetParameter("Chord", static_cast<float>(chord));
        Play("PING");
        Pass(1.5);
    }
    check("music and effects");

    m_audio->SetVolume("music", 0.3f);
    Pass(0.5);
    m_audio->SetVolume(MASTER_VCA, 0.6f);
    m_audio->SetVolume("music", 1);
    Play("PING").SetVolume(0.5f);
    Pass(1);
    m_audio->SetVolume(MASTER_VCA, 1);
    Pass(1);
    check("volumes gliding");

    for (int i = 0; i < 12; ++i)
        Play("CRASH");
    Pass(3);
    EXPECT_FLOAT_EQ(std::ranges::max(m_heard, {}, [](float sample) { return std::abs(sample); }), Mixer::CEILING);
    check("the limiter");

    m_music.SetPaused(true);
    Pass(0.5);
    m_music.SetPaused(false);
    m_audio->SetGlobalParameter("Busy", 0);
    Pass(1);
    m_music.Stop();
    Pass(1);
    m_tap = {};
    m_music.Start();
    Pass(1);
    Listen();
    Play("PING");
    Pass(2);
    check("pausing, stopping, and silence while nobody listens");

    EXPECT_THAT(heard, testing::ElementsAre(
                           testing::Pair("music and effects", 15874130095744637722u),
                           testing::Pair("volumes gliding", 12375223538071968756u),
                           testing::Pair("the limiter", 7856114226075651175u),
                           testing::Pair("pausing, stopping, and silence while nobody listens", 2352304993630514104u)));
}

// A group that has fallen silent still renders its reverb, which sways on a cycle of its own: paused there and taken up
// again, it would echo the next effect otherwise.
TEST_F(Mix, AnEffectAfterALongSilenceIsAsItWas) {
    Pass(3.4);
    Play("PING");
    Pass(9.1);
    Play("PING");
    Pass(2);
    EXPECT_EQ(TakeDigest(), 16599320116244281373u);
}

} // namespace
} // namespace glyph
