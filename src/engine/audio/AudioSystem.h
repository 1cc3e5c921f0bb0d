// The engine's sound: instances of a bank's events, global parameters, volume groups and a tap on the master mix. Main
// thread only. With no device it still keeps time, so a game behaves the same whether or not it can be heard.
#pragma once

#include "core/Future.h"
#include "core/Signal.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/SoundInstance.h"

#include <functional>
#include <optional>
#include <span>

namespace glyph {

class AudioDevice;
class Synthesizer;
struct SoundBank;

// The volume group over all the others.
constexpr std::string_view MASTER_VCA = "vca:/MASTER";

class AudioSystem {
public:
    // Is given the master mix as interleaved stereo samples.
    using Tap = std::function<void(std::span<const float>)>;

    explicit AudioSystem(SoundBank bank);
    ~AudioSystem();

    // Returns at once. The instruments load on a worker, and a later Update opens the device if there is one.
    void OpenDevice();
    bool GetHasDevice() const { return m_device != nullptr; }

    // While the game is away, as when its window is minimised, nothing sounds and no time passes for the sounds: each
    // takes up where it was. Nor is any music rendered, which would keep a core busy.
    void SetIsSuspended(bool isSuspended);
    bool GetIsSuspended() const { return m_isSuspended; }

    // Once a frame. With no device this is the clock of the sounds, and renders that much for any tap.
    void Update(double realSeconds);

    // Not yet started. Empty, with an error logged, when the bank has no such event.
    SoundInstance CreateInstance(std::string_view event);
    const SoundBank& GetBank() const;

    void SetGlobalParameter(std::string_view name, float value);
    std::optional<float> GetGlobalParameter(std::string_view name) const;

    // From 0 to 1.
    void SetVolume(std::string_view group, float volume);
    float GetVolume(std::string_view group) const;

    // The tap runs on the device's thread, or inside Update when there is none. Dropping the connection waits for a
    // call in progress and there are no more after it, so the tap itself must not drop it.
    [[nodiscard]] Connection AddTap(Tap tap);

private:
    struct Taps;
    // A failure comes back as its text, copied on the worker, and not as the exception: the standard library counts an
    // exception's owners where the race detector cannot see, so one freed on the worker after the main thread read it
    // would be reported.
    struct Loaded {
        std::shared_ptr<Synthesizer> m_synthesizer;
        std::string m_failure;
    };

    void LoadSynthesizer();
    void TakeSynthesizer();
    void Render(std::span<float> samples);

    std::shared_ptr<Mixer> m_mixer;
    std::shared_ptr<Taps> m_taps;
    std::optional<Future<Loaded>> m_loading;
    std::shared_ptr<Synthesizer> m_synthesizer;
    bool m_isLoadRequested = false;
    bool m_wantsDevice = false;
    bool m_isSuspended = false;
    // The part of a frame that the last Update left over.
    double m_framesOwed = 0;
    // Last, so that its thread ends before anything that it uses.
    std::unique_ptr<AudioDevice> m_device;
};

} // namespace glyph
