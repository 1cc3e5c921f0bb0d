// Plays notes on the sound font, into one stereo bus for each volume group. One thread at a time.
#pragma once

#include "engine/audio/AudioFormat.h"
#include "engine/audio/SoundBank.h"

#include <array>
#include <memory>
#include <span>

namespace glyph {

class Synthesizer {
public:
    // FluidSynth's own block, and so the finest timing that notes can have.
    static constexpr size_t BLOCK_FRAMES = 64;

    struct Bus {
        std::array<float, BLOCK_FRAMES> m_left;
        std::array<float, BLOCK_FRAMES> m_right;
    };

    // Names a note. Once its channel has gone to a later note, it names nothing.
    struct Voice {
        int m_channel;
        uint64_t m_serial;
    };

    struct Tone {
        float m_decibels = 0;
        float m_semitones = 0;
    };

    // Takes some 50 ms. Throws AssetError.
    Synthesizer(const std::filesystem::path& soundFont, size_t groupCount);
    ~Synthesizer();

    Voice Start(size_t group, const Instrument& instrument, int key, float pan, Tone tone);
    void Adjust(Voice voice, Tone tone);
    // Lets the note die away as its instrument does.
    void Release(Voice voice);
    // Ends it as fast as can be done without a click.
    void Cut(Voice voice);

    // Ends every note and echo at once.
    void Silence();

    // The next block of every group.
    std::span<const Bus> Render();

private:
    struct Fluid;
    struct Channel {
        uint64_t m_serial = 0;
        bool m_isHeld = false;
    };

    int TakeChannel(size_t group);
    bool GetIsCurrent(Voice voice) const { return m_channels[voice.m_channel].m_serial == voice.m_serial; }

    std::unique_ptr<Fluid> m_fluid;
    // Every note has a MIDI channel to itself, so that it can be bent and faded alone.
    std::vector<Channel> m_channels;
    uint64_t m_lastSerial = 0;
    std::vector<Bus> m_buses;
    std::vector<float*> m_dryOutputs;
    std::vector<float*> m_effectOutputs;
};

} // namespace glyph
