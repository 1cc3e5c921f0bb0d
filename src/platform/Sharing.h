// Handing a text, a link or some files to someone outside the game. The app offers it as Service<Sharing>.
#pragma once

#include "core/Signal.h"

#include <filesystem>
#include <string>
#include <vector>

namespace glyph {

struct SharePayload {
    // A message or a link.
    std::string m_text;
    std::vector<std::filesystem::path> m_files;
};

// Neither operation throws, and the caller need not tell the player how it went.
class Sharing {
public:
    virtual ~Sharing() = default;

    virtual bool Share(const SharePayload& payload) = 0;
    virtual bool CopyToClipboard(const std::string& text) = 0;

    // What happened, as plain text for the player, where the platform has no share sheet to show it.
    Signal<std::string_view> m_notice;
};

} // namespace glyph
