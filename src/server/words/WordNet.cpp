#include "server/words/WordNet.h"

#include "core/Assets.h"
#include "core/OrderedMap.h"
#include "core/Strings.h"

#include <fmt/core.h>

#include <fstream>

namespace glyph {
namespace {

constexpr size_t MAX_SENSES_OF_A_FORM = 4;
// The usage domains "ethnic slur", "disparagement" and "obscenity", as a sense points at them.
constexpr std::string_view OFFENSIVE_POINTERS[] = {";u 06718862 n", ";u 06717170 n", ";u 07124340 n"};

struct Ending {
    std::string_view m_inflected;
    std::string_view m_base;
};

constexpr Ending NOUN_ENDINGS[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                                   {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Ending VERB_ENDINGS[] = {{"s", ""},  {"ies", "y"}, {"es", ""}, {"ed", "e"},
                                   {"ed", ""}, {"ing", "e"}, {"ing", ""}};
constexpr Ending ADJECTIVE_ENDINGS[] = {{"er", "e"}, {"er", ""}, {"est", "e"}, {"est", ""}};

struct WordClass {
    std::string_view m_fileName;
    std::string_view m_partOfSpeech;
    std::span<const Ending> m_endings;
};

constexpr WordClass WORD_CLASSES[] = {{"noun", "noun", NOUN_ENDINGS},
                                      {"verb", "verb", VERB_ENDINGS},
                                      {"adj", "adjective", ADJECTIVE_ENDINGS},
                                      {"adv", "adverb"}};

class SortedFile {
public:
    explicit SortedFile(const std::string& name)
        : m_path(Assets::GetPath("wordnet") / name), m_file(m_path, std::ios::binary) {
        if (!m_file)
            throw AssetError(m_path, 0, "cannot be read");
    }

    std::string ReadLineAt(uintmax_t offset) {
        m_file.clear();
        m_file.seekg(static_cast<std::streamoff>(offset));
        return ReadNextLine();
    }

    // The line whose first field is the key. Empty when there is none.
    std::string Find(const std::string& key) {
        const std::string start = key + ' ';
        uintmax_t low = 0;
        for (uintmax_t high = std::filesystem::file_size(m_path); low < high;) {
            const uintmax_t middle = std::midpoint(low, high);
            if (const std::string line = ReadLineFrom(middle); !line.empty() && line < start)
                low = middle + 1;
            else
                high = middle;
        }
        const std::string line = ReadLineFrom(low);
        return line.starts_with(start) ? line : "";
    }

private:
    std::string ReadNextLine() {
        std::string line;
        std::getline(m_file, line);
        return line;
    }

    // The first whole line that starts there or later.
    std::string ReadLineFrom(uintmax_t offset) {
        if (offset == 0)
            return ReadLineAt(0);
        ReadLineAt(offset - 1);
        return ReadNextLine();
    }

    std::filesystem::path m_path;
    std::ifstream m_file;
};

OrderedSet<std::string> GetBaseForms(const std::string& word, const WordClass& wordClass) {
    OrderedSet<std::string> forms{word};
    const std::string irregular = SortedFile(fmt::format("{}.exc", wordClass.m_fileName)).Find(word);
    for (const std::string_view form : Split(irregular))
        forms.insert(std::string(form));
    for (const auto& [inflected, base] : wordClass.m_endings) {
        // Otherwise BED would be the past of BE, and BOSS the plural of BOS.
        if (irregular.empty() && word.ends_with(inflected) && word.size() > inflected.size() + 1 &&
            !word.ends_with("ss"))
            forms.insert(word.substr(0, word.size() - inflected.size()).append(base));
    }
    return forms;
}

// The word list quotes a word `so', as typewriters did.
std::string WithTypesetQuotes(std::string_view text) {
    std::string typeset;
    bool isQuoting = false;
    for (size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        const bool endsWord = index + 1 == text.size() || !std::isalpha(static_cast<unsigned char>(text[index + 1]));
        if (character == '`') {
            typeset += "\u2018";
            isQuoting = true;
        } else if (character == '\'' && isQuoting && endsWord) {
            typeset += "\u2019";
            isQuoting = false;
        } else {
            typeset += character;
        }
    }
    return typeset;
}

// A line is the sense's words and pointers, then: | definition; "example"; "example"
std::optional<WordSense> ReadSense(std::string_view line, const std::string& form, const WordClass& wordClass) {
    const size_t bar = line.find('|');
    const std::string_view head = line.substr(0, bar);
    const auto holds = [&](std::string_view text) { return head.find(text) != head.npos; };
    // A name or an abbreviation is listed with capitals.
    const bool isCommonWord = holds(' ' + form + ' ') || holds(' ' + form + '(');
    if (bar == line.npos || !isCommonWord || std::ranges::any_of(OFFENSIVE_POINTERS, holds))
        return std::nullopt;

    const auto pieces = Split(line.substr(bar + 1), '"');
    WordSense sense{form, wordClass.m_partOfSpeech, WithTypesetQuotes(pieces.at(0))};
    sense.m_definition.erase(sense.m_definition.find_last_not_of(";: ") + 1);
    for (size_t index = 1; index < pieces.size(); index += 2) {
        // The examples are shared by all the sense's words.
        if (pieces[index].find(form) != std::string_view::npos)
            sense.m_examples.push_back(WithTypesetQuotes(pieces[index]));
    }
    return sense;
}

struct Entry {
    // How many of its senses have been met in real texts.
    int m_commonness = 0;
    std::vector<WordSense> m_senses;
};

// An index line ends in that number and then the offsets of the senses, whose count is its third field.
Entry ReadEntry(const std::string& form, const WordClass& wordClass) {
    const std::string line = SortedFile(fmt::format("index.{}", wordClass.m_fileName)).Find(form);
    if (line.empty())
        return {};
    const auto fields = Split(line);
    const size_t firstOffset = fields.size() - ParseNumber<size_t>(fields.at(2)).value();
    Entry entry{ParseNumber<int>(fields.at(firstOffset - 1)).value()};

    SortedFile data(fmt::format("data.{}", wordClass.m_fileName));
    for (size_t index = firstOffset; index < fields.size() && entry.m_senses.size() < MAX_SENSES_OF_A_FORM; ++index) {
        if (auto sense = ReadSense(data.ReadLineAt(ParseNumber<uintmax_t>(fields[index]).value()), form, wordClass))
            entry.m_senses.push_back(std::move(*sense));
    }
    return entry;
}

} // namespace

std::vector<WordSense> LookUpWord(std::string_view word) {
    std::vector<Entry> entries;
    for (const WordClass& wordClass : WORD_CLASSES) {
        for (const std::string& form : GetBaseForms(ToLower(word), wordClass))
            entries.push_back(ReadEntry(form, wordClass));
    }
    std::ranges::stable_sort(entries, std::greater(), &Entry::m_commonness);
    std::vector<WordSense> senses;
    for (Entry& entry : entries)
        std::ranges::move(entry.m_senses, std::back_inserter(senses));
    return senses;
}

} // namespace glyph
