/*
 * Reads insets and rectangles from text by way of ParseFloats, which refuses other counts of
 * numbers.
 */
#include "engine/math/Rect.h"

#include "engine/math/ParseValue.h"

namespace glyph {

Insets Insets::Parse(std::string_view text) {
    const auto n = ParseFloats(text, {1, 2, 4});
    // The remainder reuses numbers: 4 and 8 give top 4, right 8, bottom 4, left 8.
    return {n[0], n[1 % n.size()], n[2 % n.size()], n[3 % n.size()]};
}

Rect Rect::Parse(std::string_view text) {
    const auto n = ParseFloats(text, {4});
    return {{n[0], n[1]}, {n[2], n[3]}};
}

} // namespace glyph
