/*
 * Walks bits 15 down to 0, adding ■ for a set bit and _ for a clear one.
 */
#include "rules/words/StateWord.h"

namespace glyph {

std::string CharToMask(char16_t unit) {
    std::string picture;
    for (int bit = 15; bit >= 0; --bit)
        picture += unit >> bit & 1 ? "■" : "_";
    return picture;
}

} // namespace glyph
