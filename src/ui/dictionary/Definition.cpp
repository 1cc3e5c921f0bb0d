/*
 * Turns a dictionary's JSON answer into one Definition. ReadDefinition parses the answer, has the
 * entries filtered and ranked, and returns the first that yields something: an entry with a text
 * of its own is read as a sense, any other is searched through its meanings. Members are read
 * through helpers that answer a wrong kind with an empty value, so an odd member leaves a gap
 * instead of failing the whole reading.
 */
#include "ui/dictionary/Definition.h"

#include "core/Strings.h"
#include "core/TextFunctions.h"
#include "engine/text/Markup.h"

#include <fmt/format.h>

namespace glyph {
namespace {

constexpr std::string_view TEXT_KEY = "text";
constexpr std::string_view OFFENSIVE_PHRASES[] = {"disparaging term", "offensive term",  "ethnic slur",
                                                  "highly offensive", "derogatory name", "a chinaman"};

// Servers differ, so a member of the wrong kind reads as empty.
std::string GetString(const Json& value) {
    return value.GetIsString() ? value.AsString() : "";
}

std::span<const Json> GetList(const Json& value) {
    return value.GetIsArray() ? std::span<const Json>(value.AsArray()) : std::span<const Json>();
}

Json GetFirst(const Json& value) {
    // An empty list and a value that is no list both give an empty Json, which GetString then
    // reads as "".
    return GetList(value).empty() ? Json() : GetList(value).front();
}

std::string Plain(const Json& value) {
    // HTML tags go first, then what is left is escaped, so that the label shows it literally.
    return EscapeMarkup(StripHTML(GetString(value)));
}

bool GetIsOffensive(const Json& definition) {
    // The phrases are lower case and matched anywhere in the text, so the text is lowered first.
    // Tags are stripped because "offensive <i>term</i>" would otherwise slip through.
    const std::string text = ToLower(StripHTML(GetString(definition)));
    return std::ranges::any_of(OFFENSIVE_PHRASES, [&text](auto phrase) { return text.find(phrase) != text.npos; });
}

bool GetIsDated(const Json& entry) {
    return std::ranges::any_of(GetList(entry["labels"]), [](const Json& label) {
        const std::string text = GetString(label[TEXT_KEY]);
        return text.find("Obs.") != text.npos || text.find("R.") != text.npos;
    });
}

std::string FormatLink(const Json& address) {
    const std::string url = GetString(address);
    // The address is put into the markup unescaped, inside quotes and as the visible text. A
    // quote, angle bracket, space or control character could end the tag early, so such an address
    // gives no link at all.
    const bool isPlain = std::ranges::all_of(url, [](char c) { return c > ' ' && c != '"' && c != '<' && c != '>'; });
    if (!isPlain || !(url.starts_with("http://") || url.starts_with("https://")))
        return "";
    return fmt::format("<style=LinkStyle><link=\"{0}\">{0}</link></style>", url);
}

std::string FormatPartOfSpeech(const Json& owner) {
    return fmt::format("<i>{}</i>", Plain(owner["partOfSpeech"]));
}

std::string FormatExample(const Json& example) {
    // A blank example gives an empty string, not a lone "Eg. ".
    return GetIsBlank(GetString(example)) ? "" : "Eg. " + Plain(example);
}

Definition ReadSense(const Json& entry) {
    const std::string link = FormatLink(entry["wordnikUrl"]);
    return {Plain(entry["word"]), FormatPartOfSpeech(entry), Plain(entry[TEXT_KEY]),
            FormatExample(GetFirst(entry["exampleUses"])[TEXT_KEY]),
            Plain(entry["attributionText"]) + (link.empty() ? "" : "\n" + link)};
}

// Takes the first sense that is not offensive, in the order of the answer. The part of speech
// comes from the meaning, the word and source from the entry around it. An entry with only
// offensive senses gives none.
std::optional<Definition> ReadMeanings(const Json& entry) {
    for (const Json& meaning : GetList(entry["meanings"])) {
        for (const Json& sense : GetList(meaning["definitions"])) {
            if (!GetIsOffensive(sense["definition"]))
                return Definition{Plain(entry["word"]), FormatPartOfSpeech(meaning), Plain(sense["definition"]),
                                  FormatExample(sense["example"]), FormatLink(GetFirst(entry["sourceUrls"]))};
        }
    }
    return {};
}

} // namespace

Json::Array FilterAndSortEntries(const Json& answer) {
    Json::Array entries;
    // Entries that keep their definitions under meanings have no text here and pass; their senses
    // are checked in ReadMeanings.
    std::ranges::copy_if(GetList(answer), std::back_inserter(entries),
                         [](const Json& entry) { return !GetIsOffensive(entry[TEXT_KEY]); });
    // The keys sort as (false, false) for a sense with a text, (false, true) for one without, and
    // (true, false) for a dated one, with or without a text. The stable sort keeps the
    // dictionary's own order within each group.
    std::ranges::stable_sort(entries, {}, [](const Json& entry) {
        const bool isDated = GetIsDated(entry);
        return std::pair(isDated, !isDated && GetIsBlank(GetString(entry[TEXT_KEY])));
    });
    return entries;
}

std::optional<Definition> ReadDefinition(std::string_view answer) {
    Json parsed;
    try {
        parsed = Json::Parse(answer);
    } catch (const JsonError&) {
        return {};
    }
    for (const Json& entry : FilterAndSortEntries(parsed)) {
        // A blank entry whose meanings give nothing either does not end the search; the next entry
        // is tried.
        if (!GetIsBlank(GetString(entry[TEXT_KEY])))
            return ReadSense(entry);
        if (auto definition = ReadMeanings(entry))
            return definition;
    }
    return {};
}

} // namespace glyph
