/*
 * Turns picture files into four-byte pixels and back into PNG through the stb libraries, and turns
 * their failures into exceptions. Rows are handed over in stored order, so a picture held bottom
 * row first needs FlipRows before SavePng.
 */
#include "engine/render/Bitmap.h"

#include "core/Assets.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>

namespace glyph {

Bitmap Bitmap::Load(const std::filesystem::path& file) {
    glm::ivec2 size;
    // The 4 asks for four channels whatever the file holds, so the copy below matches Pixel.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &size.x, &size.y, nullptr, 4),
                                                           stbi_image_free);
    if (!pixels)
        throw AssetError(file, 0, stbi_failure_reason());
    Bitmap bitmap(size);
    std::memcpy(static_cast<void*>(bitmap.m_pixels.data()), pixels.get(), bitmap.m_pixels.size() * sizeof(Pixel));
    return bitmap;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    std::ofstream stream(file, std::ios::binary);
    const auto write = [](void* to, void* bytes, int count) {
        static_cast<std::ofstream*>(to)->write(static_cast<const char*>(bytes), count);
    };
    // The callback cannot report a failed write, so the flush also catches a file that did not
    // open.
    if (!stbi_write_png_to_func(write, &stream, m_size.x, m_size.y, 4, m_pixels.data(), 0) || !stream.flush())
        throw std::runtime_error(file.string() + ": cannot be written");
}

void Bitmap::FlipRows() {
    const auto row = [this](int y) { return m_pixels.begin() + static_cast<ptrdiff_t>(y) * m_size.x; };
    // Stops at half: of 5 rows, 0 and 4 swap, 1 and 3 swap, and 2 stays.
    for (int y = 0; y < m_size.y / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(m_size.y - 1 - y));
}

} // namespace glyph
