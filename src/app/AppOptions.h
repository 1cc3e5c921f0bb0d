// What the command line says about one run of the game.
#pragma once

#include <glm/vec2.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace glyph {

class Arguments;

struct AppOptions {
    // Reads --data-dir, --size, --server, --server-ca, --account and --seed. Throws UsageError.
    static AppOptions Read(const Arguments& arguments);
    // "414x736". Throws UsageError.
    static glm::ivec2 ParseSize(std::string_view text);
    // Under the user's data folder, in a directory of our own, since the error map is kept beside it.
    static std::filesystem::path GetUsualDataFolder();

    // Empty when none was named.
    std::filesystem::path m_dataFolder;
    glm::ivec2 m_size{414, 736};
    // With none, the game runs a server of its own.
    std::optional<std::string> m_serverUrl;
    // The authorities whose certificates it may show, in place of those that the system trusts. Empty for those.
    std::filesystem::path m_serverAuthorities;
    // Empty for the account that is kept in the data folder.
    std::filesystem::path m_accountFile;
    // An invitation or a game, to open once the menu is up. Empty for none.
    std::string m_link;
    // For the general random source, which otherwise differs from run to run.
    std::optional<uint64_t> m_seed;
    // How long the server may keep a request waiting before it is given up. Empty for the transport's own.
    std::optional<std::chrono::seconds> m_serverSilence;
    // Whether to use the machine's loudspeaker and rumble. A scripted run does not.
    bool m_usesDevices = true;
};

} // namespace glyph
