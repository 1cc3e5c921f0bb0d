// Keeps a second copy of the game out of a data folder. The system lifts the lock however the process ends.
#pragma once

#include <filesystem>

namespace glyph {

class FolderLock {
public:
    // Makes the folder if need be. Throws std::runtime_error, with one line for the player, when it cannot be written
    // to or is in use.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_descriptor;
};

} // namespace glyph
