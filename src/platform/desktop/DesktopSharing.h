// Sharing on a desktop, which has no share sheet: a text goes on the clipboard, and files into a folder that is opened.
#pragma once

#include "platform/Sharing.h"

#include <functional>

namespace glyph {

class DesktopSharing final : public Sharing {
public:
    // Each says whether it could.
    struct Desktop {
        // Without `opensFolders`, no file manager is ever started.
        static Desktop GetReal(bool opensFolders);

        std::function<bool(const std::string& text)> m_setClipboard;
        std::function<bool(const std::string& fileUrl)> m_openFolder;
    };

    // The game's own files, which lie in its data folder beside `folder`, are copied into `folder`; a file kept
    // elsewhere, such as a video in the player's videos, is shared where it is. Folders under `home` are named from
    // there.
    DesktopSharing(std::filesystem::path folder, Desktop desktop, std::filesystem::path home = GetHomeFolder());

    static std::filesystem::path GetHomeFolder();

    bool Share(const SharePayload& payload) override;
    bool CopyToClipboard(const std::string& text) override;

private:
    bool ShareFiles(const std::vector<std::filesystem::path>& files);
    // Where the files already are, when that is one folder the game does not write in; else empty.
    std::filesystem::path FindFolderToShareIn(const std::vector<std::filesystem::path>& files) const;
    // As the player knows it: "~/Videos" rather than the whole path.
    std::string GetShownName(const std::filesystem::path& folder) const;

    std::filesystem::path m_folder;
    Desktop m_desktop;
    std::filesystem::path m_home;
};

} // namespace glyph
