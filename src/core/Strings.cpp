/*
 * Trims, splits and changes the case of texts byte by byte. Trim and Split return views into the
 * caller's text, which must outlive them.
 */
#include "core/Strings.h"

#include <algorithm>

namespace glyph {
namespace {

constexpr std::string_view WHITE_SPACE = " \t\r\n";

std::string ShiftLetters(std::string_view text, char fromA, char toA) {
    std::string result(text);
    for (char& c : result) {
        // The bytes of multi-byte UTF-8 characters lie outside both letter ranges, so they pass
        // through unchanged.
        if (c >= fromA && c < fromA + 26)
            c = static_cast<char>(c - fromA + toA);
    }
    return result;
}

} // namespace

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    const auto separators = separator == ' ' ? WHITE_SPACE : std::string_view(&separator, 1);
    std::vector<std::string_view> pieces;
    for (size_t start = 0; start < text.size();) {
        const auto end = std::min(text.find_first_of(separators, start), text.size());
        // Trimming comes before the test, so "a, ,b" split at commas gives "a" and "b".
        if (const auto piece = Trim(text.substr(start, end - start)); !piece.empty())
            pieces.push_back(piece);
        // Past the last piece this exceeds the text's size, which ends the loop.
        start = end + 1;
    }
    return pieces;
}

std::string ToUpper(std::string_view text) {
    return ShiftLetters(text, 'a', 'A');
}

std::string ToLower(std::string_view text) {
    return ShiftLetters(text, 'A', 'a');
}

} // namespace glyph
