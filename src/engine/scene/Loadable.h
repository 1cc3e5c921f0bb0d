// Something that goes on loading after it is made, such as a screen or a game's view, which a scene load waits for.
#pragma once

namespace glyph {

class ILoadable {
public:
    virtual bool GetIsLoaded() const = 0;

protected:
    ~ILoadable() = default;
};

} // namespace glyph
