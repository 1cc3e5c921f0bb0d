#include "Command.h"

#include "core/Strings.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr int EXIT_USAGE = 2;

std::map<std::string_view, const Command*>& GetCommands() {
    static std::map<std::string_view, const Command*> commands;
    return commands;
}

} // namespace

Arguments::Arguments(const std::vector<std::string>& words) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!word.starts_with("--"))
            m_operands.push_back(word);
        else if (++i < words.size())
            m_options[word] = words[i];
        else
            throw UsageError(word + " needs a value");
    }
}

const std::string& Arguments::GetOperand(size_t index) const {
    if (index >= m_operands.size())
        throw UsageError("an argument is missing");
    return m_operands[index];
}

const std::string& Arguments::GetText(const std::string& option) const {
    if (!m_options.contains(option))
        throw UsageError(option + " is missing");
    return m_options.at(option);
}

std::optional<std::string> Arguments::FindText(const std::string& option) const {
    return m_options.contains(option) ? std::optional(m_options.at(option)) : std::nullopt;
}

int64_t Arguments::GetNumber(const std::string& option) const {
    const auto number = ParseNumber<int64_t>(GetText(option));
    if (!number)
        throw UsageError(option + " needs a whole number");
    return *number;
}

Command::Command(std::string_view name, std::string_view usage, std::function<void(const Arguments&)> run)
    : m_usage(usage), m_run(std::move(run)) {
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
    words.erase(words.begin());
    try {
        command->m_run(Arguments(words));
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        fmt::print(stderr, "{}\nusage: glyph-lab {} {}\n", error.what(), name, command->m_usage);
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "glyph-lab {}: {}\n", name, error.what());
        return EXIT_FAILURE;
    }
}

} // namespace glyph
