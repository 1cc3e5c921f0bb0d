/*
 * Turns a string with tags into characters, each with the index of its format, and a list of link
 * ids. Parser walks the text once: a tag that it knows is taken out and may change the list of
 * open tags, and the rest goes in as characters. A new format is made only when a character
 * follows such a change, by replaying the open tags in order on a default TextFormat. Styles and
 * sprite names come from a table that is loaded on first use and then shared.
 */
#include "engine/text/Markup.h"

#include "core/Record.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "engine/math/ColourCodec.h"
#include "engine/render/Sprite.h"

namespace glyph {
namespace {

// These bound the work and the sizes that a hostile text can ask for.
constexpr size_t MAX_TAG_LENGTH = 2048;
// A tag opened beyond this many is still taken out of the text, but its effect is not kept.
constexpr size_t MAX_OPEN_TAGS = 32;
// One limit for each unit: a size of 1000, 1000%, which is ten times, or 1000em.
constexpr float MAX_TAG_NUMBER = 1000;

// Changes a format as an opening tag asks.
using Effect = std::function<void(TextFormat&)>;

struct TextStyle {
    static void Describe(RecordTable<TextStyle>& table) {
        table.Field("onDark", &TextStyle::m_onDark).Field("onLight", &TextStyle::m_onLight);
        table.Field("scale", &TextStyle::m_scale).Field("underline", &TextStyle::m_underline);
    }

    // The scale multiplies what is there, where a size tag replaces it: a style of 1.5 inside a
    // size of 80% gives 1.2. An underline that is already on stays on.
    void Apply(TextFormat& format) const {
        format.m_colour = {m_onDark, m_onLight};
        format.m_scale *= m_scale.value_or(1);
        format.m_underline |= m_underline;
    }

    Colour m_onDark;
    Colour m_onLight;
    std::optional<float> m_scale;
    bool m_underline = false;
};

struct TextTable {
    static void Describe(RecordTable<TextTable>& table) {
        table.Field("styles", &TextTable::m_styles).Field("sprites", &TextTable::m_sprites);
    }

    // The effect of a style tag holds an iterator into m_styles. That works because the table is
    // const and lasts as long as the program.
    static const TextTable& Get() {
        static const auto table = LoadTable<TextTable>("config/text.json");
        return table;
    }

    std::map<std::string, TextStyle> m_styles;
    std::vector<std::string> m_sprites;
};

std::string_view Unquote(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
}

std::optional<float> ParseAmount(std::string_view value, std::string_view unit) {
    if (!value.ends_with(unit))
        return std::nullopt;
    const auto number = ParseNumber<float>(value.substr(0, value.size() - unit.size()));
    // Not-a-number fails these comparisons, so it is refused like a negative number.
    return number && *number >= 0 && *number <= MAX_TAG_NUMBER ? number : std::nullopt;
}

std::optional<Colour> ParseColour(std::string_view value) {
    try {
        return Colour::Parse(value);
    } catch (const std::invalid_argument&) {
        // With no value, GetEffect finds no effect and the tag is shown as written, so a bad
        // colour does not end the parse.
        return std::nullopt;
    }
}

// Good for one text, since Parse moves m_text out at the end. Open tags hold views into the
// markup, so its bytes must stay in place until then.
class Parser {
public:
    RichText Parse(std::string_view markup, bool readTags) {
        while (!markup.empty()) {
            // TakeTag shortens the markup only when it succeeds. Otherwise the bracket is still in
            // front and is appended as a plain character.
            if (!readTags || markup.front() != '<' || !TakeTag(markup))
                Append(TakeCharacter(markup));
        }
        return std::move(m_text);
    }

private:
    struct OpenTag {
        std::string_view m_name;
        Effect m_effect;
    };

    bool TakeTag(std::string_view& markup) {
        // Stops at either bracket, so a lone opening one is shown as text and a real tag after it
        // is still read. The limit on length keeps a text full of unclosed brackets from being
        // scanned to its end for each.
        const size_t end = markup.substr(0, MAX_TAG_LENGTH).find_first_of("<>", 1);
        if (end == std::string_view::npos || markup[end] != '>')
            return false;
        const std::string_view tag = markup.substr(1, end - 1);
        const size_t equals = std::min(tag.find('='), tag.size());
        // For link="shop", equals is 4 and the value is shop. With no equals sign both positions
        // are held to the tag's end, and the value is empty.
        const std::string_view value = Unquote(Trim(tag.substr(std::min(equals + 1, tag.size()))));
        if (!(tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag.substr(0, equals), value)))
            return false;
        markup.remove_prefix(end + 1);
        return true;
    }

    bool Open(std::string_view name, std::string_view value) {
        if (name == "lt") {
            Append('<');
            return true;
        }
        if (name == "sprite")
            return AppendSprite(value);
        Effect effect = GetEffect(name, value);
        if (!effect)
            return false;
        // A coloured underline is stored as "u", so that the closing tag of a plain one ends it
        // too.
        if (m_open.size() < MAX_OPEN_TAGS)
            m_open.push_back({name == "u color" ? "u" : name, std::move(effect)});
        m_formatChanged = true;
        return true;
    }

    bool Close(std::string_view name) {
        constexpr std::string_view PAIRED[] = {"color", "size", "style", "u", "i", "mspace", "link"};
        const auto latest = std::ranges::find(m_open.rbegin(), m_open.rend(), name, &OpenTag::m_name);
        if (latest != m_open.rend()) {
            // The base of a reverse iterator lies one past its element, hence the step. Tags
            // opened after this one stay open, so tags may cross.
            m_open.erase(std::next(latest).base());
            m_formatChanged = true;
        }
        // A known name counts as a tag even when none was open, which drops a stray closing tag.
        // An unknown name is shown as text.
        return std::ranges::count(PAIRED, name) > 0;
    }

    // Empty for what is no tag.
    Effect GetEffect(std::string_view name, std::string_view value) {
        if (name == "i")
            return [](TextFormat& format) { format.m_italic = true; };
        if (name == "u")
            return [](TextFormat& format) { format.m_underline = true; };
        if (name == "link") {
            m_text.m_links.emplace_back(value);
            return [link = static_cast<int>(m_text.m_links.size()) - 1](TextFormat& format) { format.m_link = link; };
        }
        if (const auto colour = name.ends_with("color") ? ParseColour(value) : std::nullopt; colour && name == "color")
            return [colour](TextFormat& format) { format.m_colour = {*colour, *colour}; };
        else if (colour && name == "u color")
            return [colour](TextFormat& format) { format.m_underline = true, format.m_underlineColour = colour; };
        // A plain size sets the scale back to 1 and a percentage clears the size, so size tags do
        // not add up: 50% inside 80% is 50% of the label's size, not 40%.
        if (const auto size = ParseAmount(value, ""); size && name == "size")
            return [size](TextFormat& format) { format.m_size = size, format.m_scale = 1; };
        if (const auto percent = ParseAmount(value, "%"); percent && name == "size")
            return [percent](TextFormat& format) { format.m_size.reset(), format.m_scale = *percent / 100; };
        if (const auto width = ParseAmount(value, "em"); width && name == "mspace")
            return [width](TextFormat& format) { format.m_monospace = *width; };
        if (name == "style") {
            const auto& styles = TextTable::Get().m_styles;
            if (const auto style = styles.find(std::string(value)); style != styles.end())
                return [style](TextFormat& format) { style->second.Apply(format); };
        }
        return {};
    }

    bool AppendSprite(std::string_view value) {
        const std::vector<std::string>& names = TextTable::Get().m_sprites;
        const auto index = ParseNumber<size_t>(value);
        if (!index || *index >= names.size())
            return false;
        // Set before, so that the sprite gets a format of its own for back() to find, and again
        // after, so that the next character does not share the sprite.
        m_formatChanged = true;
        Append(RichText::SPRITE_CHARACTER);
        m_text.m_formats.back().m_sprite = &Sprite::Get(names[*index]);
        m_formatChanged = true;
        return true;
    }

    void Append(char32_t character) {
        if (character == '\t')
            character = ' ';
        // This drops the carriage return too, so a Windows line end becomes a single line feed.
        if (character != '\n' && (character < ' ' || (character >= 0x7F && character < 0xA0)))
            return;
        // The flag starts as true, so the first character kept always makes a format. Tags are
        // replayed from the oldest, which lets an inner one override an outer one.
        if (std::exchange(m_formatChanged, false)) {
            TextFormat& format = m_text.m_formats.emplace_back();
            for (const OpenTag& tag : m_open)
                tag.m_effect(format);
        }
        m_text.m_characters += character;
        m_text.m_formatIndices.push_back(static_cast<int>(m_text.m_formats.size()) - 1);
    }

    RichText m_text;
    std::vector<OpenTag> m_open;
    bool m_formatChanged = true;
};

} // namespace

// Meant for text that is read with tags on. With them off, the replacement itself would be shown.
// A closing bracket needs no change, since it begins no tag.
std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    for (const char byte : text)
        escaped += byte == '<' ? std::string_view("<lt>") : std::string_view(&byte, 1);
    return escaped;
}

RichText RichText::Parse(std::string_view markup, bool readTags) {
    return Parser().Parse(markup, readTags);
}

} // namespace glyph
