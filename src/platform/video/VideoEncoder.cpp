#include "platform/video/VideoEncoder.h"

#include "core/Assets.h"

#include <dlfcn.h>

namespace glyph {

std::unique_ptr<VideoEncoder> VideoEncoder::Open(const std::string& path, const VideoSettings& settings) {
    // It is never unloaded, so the encoders that it makes stay good.
    void* module = dlopen(Assets::GetPath("../lib/glyph-video.so").c_str(), RTLD_LAZY | RTLD_LOCAL);
    void* create = module ? dlsym(module, "CreateVideoEncoder") : nullptr;
    if (!create)
        throw std::runtime_error(dlerror());
    return std::unique_ptr<VideoEncoder>(
        reinterpret_cast<decltype(&CreateVideoEncoder)>(create)(path.c_str(), settings));
}

} // namespace glyph
