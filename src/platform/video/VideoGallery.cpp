/*
 * Finds the user's videos folder from the desktop's settings, and copies finished videos into an
 * album's folder below the gallery's own.
 */
#include "platform/video/VideoGallery.h"

#include <fstream>

namespace glyph {
namespace {

namespace fs = std::filesystem;

// A variable that is set but empty counts as not set.
fs::path GetFolderVariable(const char* name, const fs::path& otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? value : otherwise;
}

} // namespace

fs::path VideoGallery::GetUsersVideosFolder() {
    static constexpr std::string_view SETTING = "XDG_VIDEOS_DIR=\"";
    static constexpr std::string_view HOME = "$HOME/";
    const fs::path home = GetFolderVariable("HOME", ".");
    std::ifstream settings(GetFolderVariable("XDG_CONFIG_HOME", home / ".config") / "user-dirs.dirs");
    for (std::string line; std::getline(settings, line);) {
        if (!line.starts_with(SETTING) || !line.ends_with('"'))
            continue;
        // Takes what stands between the quotes: XDG_VIDEOS_DIR="$HOME/Films" gives $HOME/Films,
        // and then Films under home. An absolute folder replaces home when the paths are joined.
        const std::string folder = line.substr(SETTING.size(), line.size() - SETTING.size() - 1);
        return home / (folder.starts_with(HOME) ? folder.substr(HOME.size()) : folder);
    }
    return home / "Videos";
}

fs::path VideoGallery::Save(const fs::path& video, std::string_view album) const {
    const fs::path copy = m_folder / album / video.filename();
    try {
        fs::create_directories(copy.parent_path());
        fs::copy_file(video, copy, fs::copy_options::overwrite_existing);
    } catch (const fs::filesystem_error&) {
        std::error_code ignored;
        // The error code keeps a failed removal from throwing in place of the error that is passed
        // on.
        fs::remove(copy, ignored);
        throw;
    }
    return copy;
}

} // namespace glyph
