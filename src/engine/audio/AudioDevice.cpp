#include "engine/audio/AudioDevice.h"

#include "core/Log.h"
#include "engine/audio/AudioFormat.h"

#include <SDL.h>

namespace glyph {
namespace {

// About 21 ms. A tap's sound waits for the next buffer, and on a phone it would still come well within what the
// output itself lags. Each buffer wakes the device's thread, and the music's state has mostly gone cold by then, so
// half as many frames would cost a still screen some half a point of a core more.
constexpr Uint16 BUFFER_FRAMES = 1024;

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(Source source) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        std::unique_ptr<AudioDevice> device(new AudioDevice(std::move(source)));
        const SDL_AudioSpec format{
            .freq = AUDIO_SAMPLE_RATE,
            .format = AUDIO_F32SYS,
            .channels = AUDIO_CHANNELS,
            .samples = BUFFER_FRAMES,
            .callback =
                [](void* self, Uint8* bytes, int size) {
                    static_cast<AudioDevice*>(self)->m_source({reinterpret_cast<float*>(bytes), size / sizeof(float)});
                },
            .userdata = device.get(),
        };
        device->m_id = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
        if (device->m_id != 0) {
            device->SetPaused(false);
            return device;
        }
    }
    Log::Info("Playing without sound: {}", SDL_GetError());
    return nullptr;
}

void AudioDevice::SetPaused(bool paused) {
    SDL_PauseAudioDevice(m_id, paused ? 1 : 0);
}

AudioDevice::~AudioDevice() {
    SDL_CloseAudioDevice(m_id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace glyph
