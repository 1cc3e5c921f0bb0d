// A program's command line: "--name value" pairs, switches and plain operands.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

// Has the program's usage printed after the reason.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Everything here throws UsageError.
class Arguments {
public:
    using Names = std::initializer_list<std::string_view>;

    // The switches are the options that take no value.
    explicit Arguments(const std::vector<std::string>& words, Names switches = {});

    size_t GetOperandCount() const { return m_operands.size(); }
    const std::string& GetOperand(size_t index) const;
    bool Has(const std::string& option) const { return m_options.contains(option); }
    const std::string& GetText(const std::string& option) const;
    std::optional<std::string> FindText(const std::string& option) const;
    int64_t GetNumber(const std::string& option) const;

    void RefuseAllBut(Names options, size_t operands) const;

private:
    std::vector<std::string> m_operands;
    std::map<std::string, std::string> m_options;
};

} // namespace glyph
