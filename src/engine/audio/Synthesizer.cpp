/*
 * Drives FluidSynth so that every note has a MIDI channel of its own and every volume group a
 * stereo bus. Start takes a channel and returns a Voice, whose serial number lets Adjust, Release
 * and Cut ignore notes that have since lost their channel. AskForBlock only counts; the sound is
 * made in RenderAskedBlocks, which must run before anything that alters the notes, or blocks
 * already asked for would be heard with the change. TakeBlocks renders what is left and starts the
 * buses afresh.
 */
#include "engine/audio/Synthesizer.h"

#include "core/Assets.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>

namespace glyph {
namespace {

// Shared among the groups: with 4 groups, each can have 32 notes at once.
constexpr int CHANNEL_COUNT = 128;
constexpr int CENTS_PER_OCTAVE = 1200;
// Release lengths are offset in cents of a doubling, so twelve octaves down makes the release 4096
// times shorter.
constexpr float CUT_RELEASE = -12 * CENTS_PER_OCTAVE;
// A note can only be attenuated, so the synthesizer runs this much too loud and every note is turned down by as much.
constexpr float HEADROOM_DECIBELS = 20;
// The headroom as a factor: 20 decibels are 10^(20/20) = 10. Change the two together, or the
// loudness of everything shifts.
constexpr double GAIN = 10;
constexpr int DYING_BLOCKS = 32;

// FluidSynth would otherwise probe every audio driver, and write to standard error, though it only fills our buffers.
void QuietenLibrary() {
    // The list ends at its null, so this registers no drivers at all.
    const char* noDrivers[] = {nullptr};
    fluid_audio_driver_register(noDrivers);
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

} // namespace

struct Synthesizer::Fluid {
    // Must be declared before the synth, which uses the settings: members are destroyed in reverse
    // order, so the synth goes first.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> m_settings{new_fluid_settings(),
                                                                                   delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> m_synth{nullptr, delete_fluid_synth};
    int m_font = 0;

    // The offset is added to what the sound font gives, in the generator's own units, and stays
    // with the channel until it is set again.
    void Set(int channel, fluid_gen_type generator, float offset) {
        fluid_synth_set_gen(m_synth.get(), channel, generator, offset);
    }
};

Synthesizer::Synthesizer(const std::filesystem::path& soundFont, size_t groupCount)
    : m_channels(CHANNEL_COUNT), m_buses(groupCount) {
    static std::once_flag quietened;
    // Driver registration is global to the library and has to come before the first settings are
    // made.
    std::call_once(quietened, QuietenLibrary);

    m_fluid = std::make_unique<Fluid>();
    fluid_settings_t* settings = m_fluid->m_settings.get();
    // FluidSynth sends MIDI channel c to output c modulo this count, which is the mapping that
    // TakeChannel follows.
    for (const char* name : {"synth.audio-channels", "synth.audio-groups", "synth.effects-groups"})
        fluid_settings_setint(settings, name, static_cast<int>(groupCount));
    // With its own locking off, FluidSynth depends on callers to keep to one thread at a time.
    for (const char* name : {"synth.threadsafe-api", "synth.chorus.active", "synth.lock-memory"})
        fluid_settings_setint(settings, name, 0);
    fluid_settings_setint(settings, "synth.midi-channels", CHANNEL_COUNT);
    fluid_settings_setnum(settings, "synth.sample-rate", AUDIO_SAMPLE_RATE);
    fluid_settings_setnum(settings, "synth.gain", GAIN);
    // A middling room with soft walls.
    fluid_settings_setnum(settings, "synth.reverb.room-size", 0.6);
    fluid_settings_setnum(settings, "synth.reverb.damp", 0.5);
    fluid_settings_setnum(settings, "synth.reverb.width", 1);
    fluid_settings_setnum(settings, "synth.reverb.level", 0.6);

    m_fluid->m_synth.reset(new_fluid_synth(settings));
    const std::filesystem::path file = Assets::GetPath(soundFont);
    // The order matters: the synth must exist before a font is loaded into it. The final 0 leaves
    // presets alone, as Start selects one for each note.
    if (!m_fluid->m_synth || !fluid_is_soundfont(file.c_str()) ||
        (m_fluid->m_font = fluid_synth_sfload(m_fluid->m_synth.get(), file.c_str(), 0)) == FLUID_FAILED)
        throw AssetError(file, 0, "cannot be loaded as a sound font");

    m_dryOutputs.resize(m_buses.size() * AUDIO_CHANNELS);
    // Each group has its reverb first and then its chorus, which is off: its silence is not mixed in.
    m_effectOutputs.resize(m_buses.size() * fluid_synth_count_effects_channels(m_fluid->m_synth.get()) *
                           AUDIO_CHANNELS);
}

// A group's reverb goes into its own bus, so that its volume governs the echo too.
void Synthesizer::PointOutputs(size_t frame) {
    // With 3 groups and 2 effects there are 12 pointers, 4 for each group. Slots 0 and 1 take the
    // reverb, while 2 and 3 stay null and FluidSynth skips them.
    const size_t effectsEach = m_effectOutputs.size() / m_buses.size();
    for (size_t group = 0; group < m_buses.size(); ++group) {
        for (const size_t side : {0, 1}) {
            float* output = (side == 0 ? m_buses[group].m_left : m_buses[group].m_right).data() + frame;
            m_dryOutputs[group * AUDIO_CHANNELS + side] = output;
            m_effectOutputs[group * effectsEach + side] = output;
        }
    }
}

Synthesizer::~Synthesizer() = default;

// Channels are dealt round the groups. The oldest that has been released is the least likely to be still heard.
int Synthesizer::TakeChannel(size_t group) {
    // False sorts before true, so released channels win over held ones, and lower serials over
    // higher. An unused channel has serial 0 and comes first; if all are held, the oldest note
    // loses its channel.
    const auto rank = [&](size_t channel) {
        return std::pair(m_channels[channel].m_isHeld, m_channels[channel].m_serial);
    };
    size_t best = group;
    // With 3 groups, group 1 looks at channels 1, 4, 7 and so on.
    for (size_t channel = group; channel < m_channels.size(); channel += m_buses.size()) {
        if (rank(channel) < rank(best))
            best = channel;
    }
    // The new serial is what makes the previous note's Voice stale.
    m_channels[best] = {++m_lastSerial, true};
    fluid_synth_all_sounds_off(m_fluid->m_synth.get(), static_cast<int>(best));
    return static_cast<int>(best);
}

Synthesizer::Voice Synthesizer::Start(size_t group, const Instrument& instrument, int key, float pan, Tone tone) {
    RenderAskedBlocks();
    const int channel = TakeChannel(group);
    const Voice voice{channel, m_lastSerial};
    fluid_synth_program_select(m_fluid->m_synth.get(), channel, m_fluid->m_font, instrument.m_bank,
                               instrument.m_preset);
    // Every offset is set anew, since the channel keeps those of its last note: after a Cut, the
    // release would still be CUT_RELEASE. Pan runs from -500 to 500, so 0.5 becomes 250.
    m_fluid->Set(channel, GEN_PAN, pan * 500);
    m_fluid->Set(channel, GEN_REVERBSEND, instrument.m_reverb * 1000);
    m_fluid->Set(channel, GEN_FILTERFC, instrument.m_brightness * CENTS_PER_OCTAVE);
    m_fluid->Set(channel, GEN_VOLENVATTACK, instrument.m_attack * CENTS_PER_OCTAVE);
    m_fluid->Set(channel, GEN_VOLENVRELEASE, instrument.m_release * CENTS_PER_OCTAVE);
    // Before the note begins, so that its first block already has the right loudness and pitch.
    Adjust(voice, tone);
    fluid_synth_noteon(m_fluid->m_synth.get(), channel, key, instrument.m_velocity);
    return voice;
}

void Synthesizer::Adjust(Voice voice, Tone tone) {
    if (!GetIsCurrent(voice))
        return;
    RenderAskedBlocks();
    // In tenths of a decibel: a tone of 0 gives 200, which cancels the gain, and one of -6 gives
    // 260.
    m_fluid->Set(voice.m_channel, GEN_ATTENUATION, (HEADROOM_DECIBELS - tone.m_decibels) * 10);
    m_fluid->Set(voice.m_channel, GEN_FINETUNE, tone.m_semitones * 100);
}

void Synthesizer::Release(Voice voice) {
    // The exchange makes a second release do nothing, and marks the channel as one that
    // TakeChannel may prefer.
    if (GetIsCurrent(voice) && std::exchange(m_channels[voice.m_channel].m_isHeld, false)) {
        RenderAskedBlocks();
        fluid_synth_all_notes_off(m_fluid->m_synth.get(), voice.m_channel);
    }
}

void Synthesizer::Cut(Voice voice) {
    if (GetIsCurrent(voice)) {
        RenderAskedBlocks();
        // The release is shortened first, so that the note already dies quickly when Release lets
        // it go.
        m_fluid->Set(voice.m_channel, GEN_VOLENVRELEASE, CUT_RELEASE);
    }
    Release(voice);
}

void Synthesizer::Silence() {
    // Renders what is pending and drops it, which also frees the whole of the buses for the loop
    // below.
    TakeBlocks();
    // Serials go back to 0 while m_lastSerial runs on, so no Voice handed out earlier matches a
    // channel again.
    std::ranges::fill(m_channels, Channel{});
    // The first reset only makes the notes die quickly; the second clears the echo of that.
    fluid_synth_system_reset(m_fluid->m_synth.get());
    for (int block = 0; block < DYING_BLOCKS; ++block) {
        // Taken one at a time, because 32 blocks would not fit in a bus.
        AskForBlock();
        TakeBlocks();
    }
    fluid_synth_system_reset(m_fluid->m_synth.get());
}

void Synthesizer::AskForBlock() {
    ++m_askedBlocks;
}

void Synthesizer::RenderAskedBlocks() {
    if (m_askedBlocks == 0)
        return;
    // FluidSynth adds to what the buses hold.
    const size_t start = m_renderedBlocks * BLOCK_FRAMES;
    // With 2 blocks rendered and 1 more asked for, this clears and fills frames 128 to 191.
    // Nothing here checks the end of the bus at 256 frames; the limit on AskForBlock keeps within
    // it.
    const size_t frames = m_askedBlocks * BLOCK_FRAMES;
    for (Bus& bus : m_buses) {
        std::fill_n(bus.m_left.begin() + start, frames, 0.0f);
        std::fill_n(bus.m_right.begin() + start, frames, 0.0f);
    }
    PointOutputs(start);
    fluid_synth_process(m_fluid->m_synth.get(), static_cast<int>(frames), static_cast<int>(m_effectOutputs.size()),
                        m_effectOutputs.data(), static_cast<int>(m_dryOutputs.size()), m_dryOutputs.data());
    m_renderedBlocks += std::exchange(m_askedBlocks, 0);
}

std::span<const Synthesizer::Bus> Synthesizer::TakeBlocks() {
    RenderAskedBlocks();
    // Only the position goes back. The samples stay until the next rendering overwrites them, so
    // they must be used before then.
    m_renderedBlocks = 0;
    return m_buses;
}

} // namespace glyph
