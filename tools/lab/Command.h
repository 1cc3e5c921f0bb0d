// The commands of glyph-lab. Each has a file of its own, and registers itself there with one static Command.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

// Has the command's usage printed after the reason.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What follows the command's name: "--name value" pairs and plain operands. Every getter throws UsageError.
class Arguments {
public:
    explicit Arguments(const std::vector<std::string>& words);

    const std::string& GetOperand(size_t index) const;
    const std::string& GetText(const std::string& option) const;
    std::optional<std::string> FindText(const std::string& option) const;
    int64_t GetNumber(const std::string& option) const;

private:
    std::vector<std::string> m_operands;
    std::map<std::string, std::string> m_options;
};

class Command {
public:
    // The command fails by throwing.
    Command(std::string_view name, std::string_view usage, std::function<void(const Arguments&)> run);

    // Returns the program's exit status.
    static int Run(std::vector<std::string> words);

private:
    std::string_view m_usage;
    std::function<void(const Arguments&)> m_run;
};

} // namespace glyph
