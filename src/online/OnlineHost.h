// What the hub needs of the interface above it: the overlay that covers a request, and the game being played.
#pragma once

#include <memory>
#include <string_view>

namespace glyph {

struct GameLoadingData;

class OnlineHost {
public:
    virtual ~OnlineHost() = default;

    virtual void DisplayLoadScreen() = 0;
    virtual void CloseLoadScreen() = 0;
    // Stays up until the player dismisses it.
    virtual void DisplayLoadError(std::string_view error) = 0;
    virtual bool GetIsLoadScreenActive() const = 0;

    // The game being played, or else the last one. Null before the first.
    virtual std::shared_ptr<GameLoadingData> GetCachedGameData() const = 0;
};

} // namespace glyph
