/*
 * Turns lines of text into calls of registered commands. Each Command enters itself in a shared
 * map as it is constructed; RunScript passes a script's lines to Command::Run, which looks up the
 * first word and gives the rest to the action as a Line. Failures travel as exceptions, and each
 * script they pass through adds its file and line.
 */
#include "Script.h"

#include "Driver.h"
#include "engine/math/ParseValue.h"

#include <fstream>
#include <iomanip>
#include <iostream>

namespace glyph {
namespace {

// The map is made on first use, because static Commands in other files may be constructed before
// this file's own statics.
std::map<std::string_view, const Command*>& GetCommands() {
    static std::map<std::string_view, const Command*> commands;
    return commands;
}

const Command RUN("run SCRIPT", "runs another script",
                  [](Driver& driver, const Line& line) { RunScript(driver, line.GetPath(0)); });

} // namespace

Line::Line(std::string_view text, std::filesystem::path folder) : m_text(Trim(text)), m_folder(std::move(folder)) {
    std::istringstream stream(m_text);
    for (std::string word; stream >> std::quoted(word);)
        m_words.push_back(word);
}

// Several words come back as written, quotes included; a single word comes back without its
// quotes.
std::string Line::GetRest() const {
    return m_words.size() > 1 ? m_text : GetWord(0);
}

const std::string& Line::GetWord(size_t index) const {
    if (index >= m_words.size())
        throw std::runtime_error("an argument is missing");
    return m_words[index];
}

float Line::GetNumber(size_t index) const {
    return ParseValue<float>(GetWord(index));
}

Command::Command(std::string_view usage, std::string_view help, Action action)
    : m_usage(usage), m_help(help), m_action(std::move(action)) {
    // The map keeps a view of the usage and a pointer to this object, so both must outlive it, as
    // string literals and static Commands do.
    GetCommands()[usage.substr(0, usage.find(' '))] = this;
}

void Command::PrintAll() {
    for (const auto& [name, command] : GetCommands())
        fmt::print("  {:<28} {}\n", command->m_usage, command->m_help);
}

void Command::Run(Driver& driver, std::string_view line, const std::filesystem::path& folder) {
    const std::string_view name = line.substr(0, line.find(' '));
    const auto command = GetCommands().find(name);
    if (command == GetCommands().end())
        throw std::runtime_error(fmt::format("there is no command {}", name));
    command->second->m_action(driver, Line(line.substr(name.size()), folder));
    driver.FailOnLoggedErrors();
}

void RunScript(Driver& driver, const std::filesystem::path& file) {
    std::ifstream opened(file);
    if (file != "-" && !opened)
        throw std::runtime_error(file.string() + " cannot be read");
    std::istream& stream = file == "-" ? std::cin : opened;

    std::string text;
    for (int number = 1; std::getline(stream, text); ++number) {
        try {
            // For standard input the folder comes out as the current directory.
            if (const auto line = Trim(text); !line.empty() && !line.starts_with('#'))
                Command::Run(driver, line, std::filesystem::absolute(file).parent_path());
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), number, error.what()));
        }
    }
}

} // namespace glyph
