// What a client sends to commit a save, and data that no compression makes smaller.
#pragma once

#include "core/Json.h"
#include "core/Secrets.h"

#include <algorithm>
#include <random>

namespace glyph {

// What the game stores of a player who has played a while.
constexpr size_t REAL_SAVE_SIZE = 9 << 10;

inline Json::Object Save(std::string_view name, std::string data, Json::Array replaces = {}) {
    return {{"name", name},
            {"description", "Glyph Tumble Level: 3"},
            {"playedTime", 60},
            {"replaces", std::move(replaces)},
            {"data", std::move(data)}};
}

// Base64 of random bytes, which compress to nothing less. A genuine player's thread and an attack's each draw their
// own.
inline std::string GetNoise(size_t base64Size) {
    thread_local std::mt19937 random(std::random_device{}());
    std::string bytes(base64Size / 4 * 3, '\0');
    std::ranges::generate(bytes, [] { return static_cast<char>(random()); });
    return EncodeBase64(bytes);
}

} // namespace glyph
