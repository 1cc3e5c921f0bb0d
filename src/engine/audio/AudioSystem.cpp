/*
 * Loads the synthesizer on a worker, and from Update opens a device whose thread then pulls sound
 * through Render. With no device, Update moves the mixer on itself, by rendering for the taps or
 * by skipping. The mixer is shared with the device's thread, so changes to it are made under its
 * lock, while the tap list has a separate one.
 */
#include "engine/audio/AudioSystem.h"

#include "core/Log.h"
#include "core/Workers.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace glyph {
namespace {

// Needs no lock, since it only finds where a fader is; the caller locks before changing one. An
// unknown group gives null.
Mixer::Fader* FindFader(Mixer& mixer, std::string_view group) {
    if (group == MASTER_VCA)
        return &mixer.GetMasterFader();
    if (const auto index = mixer.GetStage().m_bank.FindGroup(group))
        return &mixer.GetGroupFader(*index);
    Log::Error("There is no volume group {}", group);
    return nullptr;
}

} // namespace

// With a lock of their own, so that a slow tap does not hold up the game's sound calls.
struct AudioSystem::Taps {
    std::mutex m_mutex;
    std::list<Tap> m_list;
};

AudioSystem::AudioSystem(SoundBank bank)
    : m_mixer(std::make_shared<Mixer>(std::move(bank))), m_taps(std::make_shared<Taps>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::OpenDevice() {
    // Only a wish: Update opens the device once the synthesizer is there.
    m_wantsDevice = !m_device;
    LoadSynthesizer();
}

void AudioSystem::LoadSynthesizer() {
    // OpenDevice and AddTap both come here, and the first call alone starts the load. A failed
    // load is not tried again.
    if (std::exchange(m_isLoadRequested, true))
        return;
    m_loading = Workers::Run([font = GetBank().m_soundFont, groupCount = GetBank().m_groups.size()]() -> Loaded {
        try {
            return {std::make_shared<Synthesizer>(font, groupCount)};
        } catch (const std::exception& error) {
            return {nullptr, error.what()};
        }
    });
}

void AudioSystem::TakeSynthesizer() {
    // Emptying m_loading means the result is taken once. After a failure m_synthesizer stays null,
    // so Update opens no device and keeps time by skipping.
    Loaded loaded = std::exchange(m_loading, std::nullopt)->Get();
    if (!loaded.m_failure.empty())
        Log::Error("Playing without sound: {}", loaded.m_failure);
    m_synthesizer = std::move(loaded.m_synthesizer);
}

void AudioSystem::Update(double realSeconds) {
    // Only this thread changes the list, and a tap must miss nothing, so it is worth waiting for the instruments.
    const bool isTapped = !m_taps->m_list.empty();
    if (m_loading && (isTapped || m_loading->GetIsDone()))
        TakeSynthesizer();
    // The wish is tested second, so it is not used up while the synthesizer is still missing. It
    // is dropped even if opening fails, which leaves one attempt for each OpenDevice.
    if (m_synthesizer && std::exchange(m_wantsDevice, false)) {
        m_device = AudioDevice::Open([this](std::span<float> samples) { Render(samples); });
        // Open starts the device running, so a suspension that came earlier has to be applied
        // again.
        if (m_device)
            m_device->SetPaused(m_isSuspended);
    }
    // An open device is the clock, and moving the mixer here as well would count the time twice.
    if (m_device || m_isSuspended)
        return;

    if (m_synthesizer && isTapped) {
        double frames = 0;
        // Whole frames are rendered and the fraction is carried over. Two updates of 0.0101 s are
        // 484.8 frames each: the first renders 484 and owes 0.8, the second has 485.6 and renders
        // 485.
        m_framesOwed = std::modf(m_framesOwed + realSeconds * AUDIO_SAMPLE_RATE, &frames);
        std::vector<float> samples(static_cast<size_t>(frames) * AUDIO_CHANNELS);
        Render(samples);
    } else {
        const auto lock = m_mixer->Lock();
        m_mixer->Skip(realSeconds);
    }
}

void AudioSystem::SetIsSuspended(bool isSuspended) {
    m_isSuspended = isSuspended;
    if (m_device)
        m_device->SetPaused(isSuspended);
}

// Both callers make sure of m_synthesizer first: the device opens only once it is set, and Update
// tests it.
void AudioSystem::Render(std::span<float> samples) {
    {
        const auto lock = m_mixer->Lock();
        m_mixer->Render(*m_synthesizer, samples);
    }
    const std::scoped_lock lock(m_taps->m_mutex);
    for (const Tap& tap : m_taps->m_list)
        tap(samples);
}

SoundInstance AudioSystem::CreateInstance(std::string_view event) {
    const auto found = GetBank().m_events.find(event);
    if (found == GetBank().m_events.end()) {
        Log::Error("There is no sound event {}", event);
        return {};
    }
    return {m_mixer, std::make_shared<Playback>(m_mixer->GetStage(), found->second)};
}

const SoundBank& AudioSystem::GetBank() const {
    return m_mixer->GetStage().m_bank;
}

void AudioSystem::SetGlobalParameter(std::string_view name, float value) {
    // NaN and infinity are dropped, because playbacks round parameters to whole numbers, as when
    // choosing a chord.
    if (const auto parameter = m_mixer->FindParameter(name); parameter && std::isfinite(value)) {
        const auto lock = m_mixer->Lock();
        m_mixer->GetStage().m_globals[*parameter] = value;
    }
}

std::optional<float> AudioSystem::GetGlobalParameter(std::string_view name) const {
    const auto parameter = GetBank().FindParameter(name);
    return parameter ? std::optional(m_mixer->GetStage().m_globals[*parameter]) : std::nullopt;
}

void AudioSystem::SetVolume(std::string_view group, float volume) {
    if (Mixer::Fader* fader = FindFader(*m_mixer, group)) {
        const auto lock = m_mixer->Lock();
        // Written so that NaN, which fails the comparison, becomes 0 as negative volumes do.
        fader->m_volume = volume > 0 ? std::min(volume, 1.0f) : 0;
    }
}

float AudioSystem::GetVolume(std::string_view group) const {
    const Mixer::Fader* fader = FindFader(*m_mixer, group);
    return fader ? fader->m_volume : 0;
}

Connection AudioSystem::AddTap(Tap tap) {
    LoadSynthesizer();
    const std::scoped_lock lock(m_taps->m_mutex);
    // A list, so that this iterator outlives the adding and removing of other taps.
    const auto entry = m_taps->m_list.insert(m_taps->m_list.end(), std::move(tap));
    // The connection shares ownership of the taps, so it can be dropped after the AudioSystem is
    // gone.
    return {&*entry, [taps = m_taps, entry](void*) {
                const std::scoped_lock removing(taps->m_mutex);
                taps->m_list.erase(entry);
            }};
}

} // namespace glyph
