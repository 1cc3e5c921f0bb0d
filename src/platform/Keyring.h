// The system's secure storage, for the one password that the game keeps.
#pragma once

#include "core/Future.h"

#include <string>

namespace glyph {

class Keyring {
public:
    virtual ~Keyring() = default;

    // False when the system cannot keep it, and then nothing does.
    virtual Future<bool> StorePassword(std::string password) = 0;
    // Empty when there is none.
    virtual Future<std::string> LoadPassword() = 0;
};

} // namespace glyph
