// Makes the game the program that the desktop opens its links with, as installing it does on a phone: an entry in the
// user's applications folder names the game's own command and its link scheme, and the desktop is told to choose it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace glyph {

class LinkHandler {
public:
    // Starts a program, given as its words, without waiting for it.
    using Runner = std::function<void(const std::vector<std::string>& command)>;

    static constexpr std::string_view SCHEME = "glyphtumble";
    static constexpr std::string_view ENTRY_NAME = "glyph-tumble.desktop";

    // Under XDG_DATA_HOME, or the home folder's.
    static std::filesystem::path GetApplicationsFolder();

    // The command is the game as it is being run, to which the link is added. The entry is written, and the desktop
    // told, only when it differs from the one there, so that a player's own choice of handler stands between runs of
    // the same game. A failure is logged: the game plays without it.
    static void Install(const std::filesystem::path& applications, const std::vector<std::string>& command,
                        const Runner& run);

    // With no shell, so that no word of the command is ever read as more than one.
    static void RunInBackground(const std::vector<std::string>& command);

    // Quoted as the desktop reads an entry's command. Throws std::invalid_argument on a word that cannot be written.
    static std::string QuoteCommand(const std::vector<std::string>& command);
};

} // namespace glyph
