// A picture in main memory: what a PNG file holds, and what is read back from the screen.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace glyph {

// Red, green, blue and alpha, a byte each.
using Pixel = glm::vec<4, uint8_t>;

struct Bitmap {
    explicit Bitmap(glm::ivec2 size = {}) : m_size(size), m_pixels(static_cast<size_t>(size.x) * size.y) {}

    // Throws AssetError.
    static Bitmap Load(const std::filesystem::path& file);
    // Throws std::runtime_error.
    void SavePng(const std::filesystem::path& file) const;

    // Counted from the bottom left, as everything on screen is.
    Pixel GetPixel(int x, int y) const { return m_pixels.at(static_cast<size_t>(m_size.y - 1 - y) * m_size.x + x); }

    void FlipRows();

    glm::ivec2 m_size;
    // The top row first.
    std::vector<Pixel> m_pixels;
};

} // namespace glyph
