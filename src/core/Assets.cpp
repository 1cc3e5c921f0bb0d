/*
 * Locates the game's shipped files under one root, and reads them whole or lists them. Read and
 * List both take their paths from GetPath, which works out the root once.
 */
#include "core/Assets.h"

#include <fmt/core.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace glyph {

namespace fs = std::filesystem;

AssetError::AssetError(const fs::path& file, int line, std::string_view reason)
    : std::runtime_error(line > 0 ? fmt::format("{}:{}: {}", file.string(), line, reason)
                                  : fmt::format("{}: {}", file.string(), reason)) {}

fs::path Assets::GetPath(const fs::path& name) {
    // A program at /opt/game/bin/glyph gives /opt/game/assets: one parent_path drops the file
    // name, the other the folder.
    static const fs::path root = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets";
    return root / name;
}

std::string Assets::Read(const fs::path& name) {
    const std::ifstream file(GetPath(name), std::ios::binary);
    if (!file)
        throw AssetError(GetPath(name), 0, "cannot be read");
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

std::vector<fs::path> Assets::List(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code missing;
    // With the error code given, a folder that cannot be opened yields an empty list.
    for (const auto& entry : fs::recursive_directory_iterator(GetPath(folder), missing)) {
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

} // namespace glyph
