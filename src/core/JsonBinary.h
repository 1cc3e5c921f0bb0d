// The compact binary form of a JSON document, which backups and cloud saves are kept in. Each value is a tag byte and
// its content; counts are 32-bit, numbers are doubles, and texts have a length in 7-bit groups. All is little-endian.
#pragma once

#include "core/Json.h"

namespace glyph {

// A save holds about a hundred. The limit keeps a few bytes of input from claiming gigabytes of memory.
constexpr int MAX_BINARY_JSON_VALUES = 10'000;

// The form has no dates, so one is written as its number of milliseconds.
std::string WriteBinaryJson(const Json& json);

// Throws JsonError. A whole number comes back as an integer, and one that is not finite as 0.
Json ReadBinaryJson(std::string_view bytes);

} // namespace glyph
