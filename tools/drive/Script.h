// Scripts, and the commands that they are written in. A feature adds its own commands in a file of its own, with one
// static Command each.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

class Driver;

// What follows a command's name. Every getter throws when the line lacks what is asked for.
class Line {
public:
    Line(std::string_view text, std::filesystem::path folder);

    // All of it, so that a lone text needs no quotes.
    std::string GetRest() const;
    // Double quotes hold a word with spaces together.
    const std::string& GetWord(size_t index) const;
    size_t GetWordCount() const { return m_words.size(); }
    float GetNumber(size_t index) const;
    // A file named from the script's own folder.
    std::filesystem::path GetPath(size_t index) const { return m_folder / GetWord(index); }

private:
    std::string m_text;
    std::vector<std::string> m_words;
    std::filesystem::path m_folder;
};

class Command {
public:
    using Action = std::function<void(Driver&, const Line&)>;

    // The usage is the command's name and its arguments. The action fails by throwing.
    Command(std::string_view usage, std::string_view help, Action action);

    static void PrintAll();
    static void Run(Driver& driver, std::string_view line, const std::filesystem::path& folder);

private:
    std::string_view m_usage;
    std::string_view m_help;
    Action m_action;
};

// "-" is standard input. A failure is thrown with the file and the line in front.
void RunScript(Driver& driver, const std::filesystem::path& file);

} // namespace glyph
