/*
 * Puts a payload's text on the clipboard and makes its files reachable in one folder, telling the
 * player the outcome through notices. The clipboard and the file manager are reached through two
 * callbacks, so the rest of the class does not depend on SDL. Files are shared from the folder
 * they already lie in if it qualifies, and are otherwise copied into the sharing folder first;
 * both ways end in the same opening and notice.
 */
#include "platform/desktop/DesktopSharing.h"

#include "core/Log.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace glyph {
namespace {

namespace fs = std::filesystem;

std::string ToFileUrl(const fs::path& path) {
    std::string url = "file://";
    for (const unsigned char byte : fs::absolute(path).generic_string()) {
        const bool isPlain = std::isalnum(byte) || std::string_view("/-._").find(byte) != std::string_view::npos;
        url += isPlain ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return url;
}

// Compares the paths as text, without touching the disk. From /home/a, the folder /home/a/Videos
// is "Videos" and counts as within, while /home/b is "../b" and does not. The folder itself gives
// "." and counts too.
bool GetIsWithin(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

DesktopSharing::Desktop DesktopSharing::Desktop::GetReal(bool opensFolders) {
    return {[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
            [opensFolders](const std::string& url) { return opensFolders && SDL_OpenURL(url.c_str()) == 0; }};
}

// Both paths are made absolute and normal so that they can be compared with others as text. An
// empty home stays empty, which GetShownName takes to mean that no path is shortened.
DesktopSharing::DesktopSharing(fs::path folder, Desktop desktop, fs::path home)
    : m_folder(fs::absolute(folder).lexically_normal()), m_desktop(std::move(desktop)),
      m_home(home.empty() ? home : fs::absolute(home).lexically_normal()) {}

fs::path DesktopSharing::GetHomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::path();
}

bool DesktopSharing::Share(const SharePayload& payload) {
    const bool hasText = !payload.m_text.empty();
    const bool isCopied = hasText && CopyToClipboard(payload.m_text);
    // Files are shared even when the clipboard failed, but the result is then false. Without a
    // text both sides of the comparison are false, so the files alone decide.
    return payload.m_files.empty() ? isCopied : ShareFiles(payload.m_files) && isCopied == hasText;
}

bool DesktopSharing::CopyToClipboard(const std::string& text) {
    const bool isCopied = m_desktop.m_setClipboard(text);
    m_notice.Emit(isCopied ? "Copied to the clipboard" : "The clipboard is not available");
    return isCopied;
}

fs::path DesktopSharing::FindFolderToShareIn(const std::vector<fs::path>& files) const {
    const fs::path gamesFolder = m_folder.parent_path();
    fs::path shared;
    for (const fs::path& file : files) {
        const fs::path folder = fs::absolute(file).lexically_normal().parent_path();
        // One unfit file sends the whole set to be copied. With m_folder at /data/Shared, a file
        // directly in /data does so, as does a second file from another folder than the first.
        if (folder == gamesFolder || (!shared.empty() && folder != shared) || !fs::is_regular_file(file))
            return {};
        shared = folder;
    }
    return shared;
}

std::string DesktopSharing::GetShownName(const fs::path& folder) const {
    return !m_home.empty() && GetIsWithin(folder, m_home) ? (fs::path("~") / folder.lexically_relative(m_home)).string()
                                                          : folder.string();
}

// The game's own files are copied, since it deletes or rewrites them while the player is still sending them.
bool DesktopSharing::ShareFiles(const std::vector<fs::path>& files) {
    fs::path folder = FindFolderToShareIn(files);
    if (folder.empty()) {
        folder = m_folder;
        try {
            fs::create_directories(m_folder);
            for (const fs::path& file : files)
                fs::copy_file(file, m_folder / file.filename(), fs::copy_options::overwrite_existing);
        } catch (const fs::filesystem_error& error) {
            Log::Warning("Could not share: {}", error.what());
            m_notice.Emit("The files could not be shared");
            return false;
        }
    }
    // The desktop says it has opened a folder as soon as it has asked a file manager to, so the player is always told
    // where the files are.
    m_desktop.m_openFolder(ToFileUrl(folder));
    m_notice.Emit(fmt::format("Ready to share in {}", GetShownName(folder)));
    return true;
}

} // namespace glyph
