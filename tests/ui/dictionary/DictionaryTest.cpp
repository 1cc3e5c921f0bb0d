/*
 * Checks how a dictionary's JSON answer becomes the one definition shown, and how a suggested word
 * is judged. The definition tests pass raw text to ReadDefinition and compare the plain text, or
 * the links parsed from its markup. The suggestion test sets up a board and two sent words, then
 * asks Judge about one word at a time.
 */
#include "engine/text/Markup.h"
#include "support/GameFixture.h"
#include "ui/dictionary/Definition.h"
#include "ui/dictionary/WordSuggestionScreen.h"

namespace glyph {
namespace {

using testing::HasSubstr;

TEST(Definition, IsTheBestSenseThatIsFitToShow) {
    // A null text means that no definition is expected. In the first case the obsolete "old" loses
    // to the later "new"; in the second it wins, because the only other sense is offensive.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"text":"old","labels":[{"text":"Obs."}]},{"text":" "},{"word":"x"},{"text":"new"}])", "new"},
        {R"([{"text":"old","labels":[{"text":"Obs."}]},{"text":"An Offensive Term."}])", "old"},
        {R"([{"text":"an ethnic slur","labels":[{"text":"Obs."}]}])", nullptr},
        {R"([{"meanings":[{"definitions":[{"definition":"a derogatory name"},{"definition":"kind"}]}]}])", "kind"},
        {R"([{"text":"a <xref>cat</xref>"}])", "a cat"},
        {R"([7,{"text":["odd"],"meanings":3,"labels":{}}])", nullptr},
        {R"({"text":"no array"})", nullptr},
        {"[{", nullptr},
    };
    for (const auto& [answer, text] : cases) {
        const auto definition = ReadDefinition(answer);
        EXPECT_EQ(definition ? definition->m_text : "none", text ? text : "none") << answer;
    }
}

TEST(Definition, LinksOnlyToAPlainWebAddress) {
    const auto getLinks = [](std::string url) {
        const Json entry = Json::Object{{"text", "sense"}, {"wordnikUrl", url}};
        return RichText::Parse(ReadDefinition(Json(Json::Array{entry}).Write())->m_source).m_links;
    };
    EXPECT_THAT(getLinks("https://example.org/cat"), testing::ElementsAre("https://example.org/cat"));
    for (const char* url : {"file:///etc/passwd", "https://a\"><link=\"b", "http://a b", ""})
        EXPECT_THAT(getLinks(url), testing::IsEmpty()) << url;
}

TEST(Suggestions, SayWhyAWordCannotBeSent) {
    using enum SuggestionState;
    const GameFixture game(GameMode::ADVANCED);
    // The move takes S from the front to the end, so the board spells CATS, which the last two
    // cases rely on.
    game.Lay("SCAT");
    game.Move(0, 3);
    Suggestions suggestions;
    suggestions.OnSent("FIRST");
    suggestions.OnSent("LAST");

    // Only the latest word sent is ALREADY_SUGGESTED_SENT; the one before it is ALREADY_SUGGESTED.
    // DOG shows why the flag matters: it can be removed but not added.
    const std::tuple<std::string, bool, SuggestionState> cases[] = {
        {"LAST", true, ALREADY_SUGGESTED_SENT},
        {"FIRST", true, ALREADY_SUGGESTED},
        {"AB", true, TOO_SHORT},
        {std::string(25, 'A'), true, TOO_LONG},
        {std::string(24, 'A'), true, VALID},
        {"CAT'S", true, INVALID_WORD},
        {"DOG", true, ALREADY_ADDED},
        {"DOG", false, VALID},
        {"ZZZ", false, REMOVAL_NOT_A_WORD},
        {"CATS", false, ALREADY_SPELLED},
        {"CAT", false, ALREADY_SPELLED_INSIDE},
    };
    for (const auto& [word, isToAdd, state] : cases)
        EXPECT_EQ(suggestions.Judge(word, isToAdd, &*game).m_state, state) << word;
    EXPECT_THAT(suggestions.Judge("CAT", false, &*game).m_message, HasSubstr("inside CATS"));
}

} // namespace
} // namespace glyph
