/*
 * Sorts command-line words into operands and options, and throws UsageError where a lookup or
 * check fails. The constructor knows only the switches, so an unknown option still takes a value,
 * and is refused only when RefuseAllBut is called.
 */
#include "core/Arguments.h"

#include "core/Strings.h"

#include <algorithm>

namespace glyph {

Arguments::Arguments(const std::vector<std::string>& words, Names switches) {
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (!word.starts_with("--"))
            m_operands.push_back(word);
        else if (std::ranges::count(switches, word) > 0)
            m_options[word] = "";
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

void Arguments::RefuseAllBut(Names options, size_t operands) const {
    for (const auto& [option, value] : m_options) {
        if (std::ranges::count(options, option) == 0)
            throw UsageError("there is no option " + option);
    }
    // Only an upper limit; too few operands show up in GetOperand. With a limit of 1, the words "a
    // b" are refused naming "b".
    if (m_operands.size() > operands)
        throw UsageError(m_operands[operands] + " is not expected");
}

} // namespace glyph
