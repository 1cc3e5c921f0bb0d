/*
 * Checks an address against a short list of schemes, then hands it to the opener set for the
 * process or, with none set, to SDL.
 */
#include "platform/Links.h"

#include "core/Log.h"
#include "core/Strings.h"

#include <SDL.h>

#include <algorithm>

namespace glyph {
namespace {

Links::Opener s_opener;

bool GetIsSafe(std::string_view url) {
    const std::string lower = ToLower(url);
    return (lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:")) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
}

} // namespace

bool Links::OpenUrl(std::string_view url) {
    if (!GetIsSafe(Trim(url))) {
        Log::Warning("A link was not opened: it is no web or mail address");
        return false;
    }
    std::string address;
    // Inner spaces are escaped and outer ones dropped: " mailto:a b " becomes "mailto:a%20b".
    for (const char byte : Trim(url))
        address += byte == ' ' ? "%20" : std::string(1, byte);

    // SDL hands the address to the desktop's opener as one argument, on no command line.
    const bool isOpened = s_opener ? s_opener(address) : SDL_OpenURL(address.c_str()) == 0;
    if (!isOpened)
        Log::Warning("No program would open a link");
    return isOpened;
}

void Links::SetOpener(Opener opener) {
    s_opener = std::move(opener);
}

} // namespace glyph
