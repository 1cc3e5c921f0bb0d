// Plays notes on the sound font, into one stereo bus for each volume group. One thread at a time.
//
// Blocks are asked for one at a time, and rendered together as late as they can be: when a note is about to change, or
// when they are taken. A run of blocks with nothing changed between them costs less rendered at once, and sounds the
// same, sample for sample.
//
// Every group's reverb is rendered at every block, though the group be silent for minutes: it sways its delays on a
// cycle of a second, and one paused there and taken up again would meet the next note at another point of the cycle,
// and echo it otherwise. Nor can a silent group be left out by giving each group a FluidSynth of its own: a note's
// first block depends on the notes that came before it in the same FluidSynth, whatever their group.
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
    // The most blocks that are asked for before they are taken. FluidSynth renders up to six at once just as it does
    // one by one; eight at once came out otherwise in a first rendering.
    static constexpr size_t MAX_BLOCKS = 4;

    struct Bus {
        std::array<float, BLOCK_FRAMES * MAX_BLOCKS> m_left;
        std::array<float, BLOCK_FRAMES * MAX_BLOCKS> m_right;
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

    // Asks for the next block of every group, no more than MAX_BLOCKS times between takings.
    void AskForBlock();
    // The blocks asked for since the last taking, one after another in each group's bus.
    std::span<const Bus> TakeBlocks();

private:
    struct Fluid;
    struct Channel {
        uint64_t m_serial = 0;
        bool m_isHeld = false;
    };

    // Before any change to what is playing: the blocks asked for so far come before it.
    void RenderAskedBlocks();
    // Where FluidSynth is to add the next rendering: from this frame of each bus on.
    void PointOutputs(size_t frame);
    int TakeChannel(size_t group);
    bool GetIsCurrent(Voice voice) const { return m_channels[voice.m_channel].m_serial == voice.m_serial; }

    std::unique_ptr<Fluid> m_fluid;
    // Every note has a MIDI channel to itself, so that it can be bent and faded alone.
    std::vector<Channel> m_channels;
    uint64_t m_lastSerial = 0;
    std::vector<Bus> m_buses;
    size_t m_askedBlocks = 0;
    size_t m_renderedBlocks = 0;
    // For each group its left and right, as FluidSynth takes them; null for an effect that is not heard.
    std::vector<float*> m_dryOutputs;
    std::vector<float*> m_effectOutputs;
};

} // namespace glyph
