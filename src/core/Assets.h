// The read-only files that ship with the game, and the error that a bad one gives.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

class AssetError : public std::runtime_error {
public:
    // Reads "file:line: reason". A line of 0 is left out.
    AssetError(const std::filesystem::path& file, int line, std::string_view reason);
};

// Names are relative to the assets folder beside the program's own folder; an absolute path stands as it is.
class Assets {
public:
    static std::filesystem::path GetPath(const std::filesystem::path& name);

    // Throws AssetError.
    static std::string Read(const std::filesystem::path& name);

    // The files with that extension (".xml") anywhere under a folder, sorted.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view extension);
};

} // namespace glyph
