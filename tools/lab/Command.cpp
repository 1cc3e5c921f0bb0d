/*
 * Keeps the commands by name and runs the one that the first word asks for. Commands enter
 * themselves in a shared map as they are constructed, and Run looks there, hands over the
 * remaining words and turns exceptions into exit statuses.
 */
#include "Command.h"

#include <fmt/core.h>

namespace glyph {
namespace {

// Differs from EXIT_FAILURE, so that a caller can tell a wrong call from a command that failed.
constexpr int EXIT_USAGE = 2;

std::map<std::string_view, const Command*>& GetCommands() {
    // Local to the function, so that it exists as soon as the first static Command registers,
    // whichever file is initialised first.
    static std::map<std::string_view, const Command*> commands;
    return commands;
}

} // namespace

Command::Command(std::string_view name, std::string_view usage, std::function<void(const Arguments&)> run)
    : m_usage(usage), m_run(std::move(run)) {
    // The map keeps the address and a view of the name, so both must last as long as commands can
    // be run. A second command of the same name would replace the first.
    GetCommands()[name] = this;
}

int Command::Run(std::vector<std::string> words) {
    const auto found = words.empty() ? GetCommands().end() : GetCommands().find(words.front());
    if (found == GetCommands().end()) {
        for (const auto& [name, command] : GetCommands())
            fmt::print(stderr, "usage: glyph-lab {} {}\n", name, command->m_usage);
        return EXIT_USAGE;
    }
    const auto& [name, command] = *found;
    // The command gets only what follows its name.
    words.erase(words.begin());
    try {
        command->m_run(Arguments(words));
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        // Must stand before the general handler, which would otherwise take usage errors too.
        fmt::print(stderr, "{}\nusage: glyph-lab {} {}\n", error.what(), name, command->m_usage);
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "glyph-lab {}: {}\n", name, error.what());
        return EXIT_FAILURE;
    }
}

} // namespace glyph
