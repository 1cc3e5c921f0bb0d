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

    DesktopSharing(std::filesystem::path folder, Desktop desktop);

    bool Share(const SharePayload& payload) override;
    bool CopyToClipboard(const std::string& text) override;

private:
    bool ShareFiles(const std::vector<std::filesystem::path>& files);

    std::filesystem::path m_folder;
    Desktop m_desktop;
};

} // namespace glyph
