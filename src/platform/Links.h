// Opening an address in the player's browser or mail program. Addresses come from servers and other players too, so
// every link in the game goes through here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace glyph {

class Links {
public:
    // Says whether it could.
    using Opener = std::function<bool(const std::string& url)>;

    // Only http, https and mailto addresses are opened. False, with a warning, for any other and when it fails.
    static bool OpenUrl(std::string_view url);

    // For runs that must not start a browser. An empty one brings back the desktop's.
    static void SetOpener(Opener opener);
};

} // namespace glyph
