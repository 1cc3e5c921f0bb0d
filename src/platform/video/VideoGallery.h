// Where finished videos are kept for the player: on the desktop, a folder for each album under their videos folder.
#pragma once

#include <filesystem>
#include <string_view>

namespace glyph {

class VideoGallery {
public:
    // The one that the desktop's settings name, or else ~/Videos.
    static std::filesystem::path GetUsersVideosFolder();

    explicit VideoGallery(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    // Gives the copy's path. Throws, leaving no part of a copy. Any thread may call it.
    std::filesystem::path Save(const std::filesystem::path& video, std::string_view album) const;

private:
    std::filesystem::path m_folder;
};

} // namespace glyph
