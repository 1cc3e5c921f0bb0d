/*
 * Cleans, joins, compares and checks texts, working on bytes rather than on whole characters. The
 * functions are independent of each other and keep no state.
 */
#include "core/TextFunctions.h"

#include "core/Strings.h"

namespace glyph {

bool GetIsBlank(std::string_view text) {
    return Trim(text).empty();
}

std::string StripHTML(std::string_view text) {
    std::string plain;
    for (size_t position = 0; position < text.size(); ++position) {
        // A tag must close before the line ends. "a<b>c" becomes "ac", while the "<" in "1 < 2"
        // has no partner and is kept.
        const size_t end = text[position] == '<' ? text.find_first_of(">\n", position) : text.npos;
        if (end != text.npos && text[end] == '>')
            position = end;
        else
            plain += text[position];
    }
    return plain;
}

std::string UrlCombine(std::string_view first, std::string_view second) {
    if (first.empty() || second.empty())
        return std::string(first.empty() ? second : first);
    constexpr std::string_view SLASHES = "/\\";
    // When the first part is all slashes, npos + 1 wraps to 0 and leaves it empty, so "/" and "b"
    // give "/b".
    first = first.substr(0, first.find_last_not_of(SLASHES) + 1);
    second.remove_prefix(std::min(second.find_first_not_of(SLASHES), second.size()));
    return fmt::format("{}/{}", first, second);
}

std::optional<TextOverlap> GetOverlappingString(std::string_view first, std::string_view second) {
    std::optional<TextOverlap> longest;
    for (size_t i = 0; i < first.size(); ++i) {
        for (size_t j = 0; j < second.size(); ++j) {
            const std::string_view rest = first.substr(i);
            const std::string_view run(rest.begin(), std::ranges::mismatch(rest, second.substr(j)).in1);
            // Being strictly longer keeps the earliest of equal runs, and stops an empty run from
            // counting as a match. "xabc" and "abcy" give "abc" at 1 and 0.
            if (run.size() > (longest ? longest->m_text.size() : 0))
                longest = {std::string(run), static_cast<int>(i), static_cast<int>(j)};
        }
    }
    return longest;
}

std::array<int, 26> GetRepeatedCharacters(std::string_view text) {
    std::array<int, 26> counts{};
    for (const char letter : text) {
        if (letter >= 'A' && letter <= 'Z')
            ++counts[letter - 'A'];
    }
    return counts;
}

std::string GetDifferenceOfStrings(std::string a, std::string b) {
    // Runs backwards, so that an erasure does not shift the characters still to be visited.
    // "hello" and "help" shrink to "lo" and "p", and "lo" is returned.
    for (size_t position = a.size(); position-- > 0;) {
        if (const size_t twin = b.rfind(a[position]); twin != b.npos) {
            a.erase(position, 1);
            b.erase(twin, 1);
        }
    }
    return a.size() > b.size() ? a : b;
}

bool ContainsUncommonUnicodeCharacters(std::string_view text) {
    return std::ranges::any_of(text, [](char character) {
        // Each byte of a multi-byte character falls outside both ranges, whether char is signed or
        // not.
        const bool isCommon = (character >= ' ' && character <= '~') || (character >= '\t' && character <= '\r');
        return !isCommon || character == '\\' || character == '|';
    });
}

bool GetIsSafeID(std::string_view id) {
    constexpr std::string_view ALLOWED = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
    return !id.empty() && id.find_first_not_of(ALLOWED) == id.npos;
}

} // namespace glyph
