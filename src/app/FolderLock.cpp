/*
 * Makes the folder, opens it and holds an exclusive flock on the descriptor, which stays open as
 * long as the object lives because closing it gives up the lock.
 */
#include "app/FolderLock.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

namespace glyph {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Making files in a folder needs both rights, and the read-only open below tests neither.
    const bool isWritable = !error && access(folder.c_str(), W_OK | X_OK) == 0;
    // Close-on-exec keeps a program started by the game from inheriting the descriptor and holding
    // the lock after the game ends.
    m_descriptor = isWritable ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (m_descriptor < 0)
        throw std::runtime_error(fmt::format("The data folder {} cannot be written to ({})", folder.string(),
                                             error ? error.message() : std::strerror(errno)));

    // A file system that has no locks is no reason not to play.
    if (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // The destructor does not run when the constructor throws.
        close(m_descriptor);
        throw std::runtime_error(fmt::format("Another copy of the game is using the data folder {}", folder.string()));
    }
}

FolderLock::~FolderLock() {
    close(m_descriptor);
}

} // namespace glyph
