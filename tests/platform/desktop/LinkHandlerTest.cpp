/*
 * Checks how the game registers itself as the opener of its links on a Linux desktop. QuoteCommand
 * turns the words of a command into an Exec line, and Install writes that line into a desktop
 * entry and then has two desktop tools run. The runner passed to Install only records those
 * commands, so nothing on the real desktop changes.
 */
#include "platform/desktop/LinkHandler.h"

#include "core/DataFolder.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST(LinkHandler, QuotesEachWordOfTheCommandAsTheDesktopReadsIt) {
    // Two layers of escaping add up: quoting puts a backslash before a quote, dollar, backtick or
    // backslash, then each backslash is doubled for the entry file. So one backslash becomes two,
    // then four. A percent sign is doubled because a single one starts a field code such as %u.
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/glyph/bin/glyph-tumble", "/opt/glyph/bin/glyph-tumble"},
        {"https://host:8443", "https://host:8443"},
        {"/home/me/My Games", R"("/home/me/My Games")"},
        {"a\"b", R"("a\\"b")"},
        {"$HOME`x`", R"("\\$HOME\\`x\\`")"},
        {"back\\slash", R"("back\\\\slash")"},
        {"100%", R"("100%%")"},
        {"", R"("")"},
    };
    for (const auto& [word, quoted] : cases)
        EXPECT_EQ(LinkHandler::QuoteCommand({word}), quoted) << word;
    EXPECT_EQ(LinkHandler::QuoteCommand({"/bin/game", "--data-dir", "/a b"}), R"(/bin/game --data-dir "/a b")");
    EXPECT_THROW(LinkHandler::QuoteCommand({"two\nlines"}), std::invalid_argument);
}

TEST(LinkHandler, InstallsItsEntryAndTellsTheDesktopOnlyWhenItChanges) {
    TemporaryFolder scratch;
    const DataFolder applications(scratch.GetPath() / "applications");
    std::vector<std::vector<std::string>> run;
    const auto runner = [&run](const std::vector<std::string>& command) { run.push_back(command); };

    LinkHandler::Install(applications.GetPath(), {"/bin/game", "--data-dir", "/a b"}, runner);
    const std::string entry = applications.ReadTextFile("glyph-tumble.desktop").value_or("");
    EXPECT_THAT(entry, HasSubstr("\nExec=/bin/game --data-dir \"/a b\" %u\n"));
    EXPECT_THAT(entry, HasSubstr("\nMimeType=x-scheme-handler/glyphtumble;\n"));
    EXPECT_THAT(
        run, ElementsAre(ElementsAre("update-desktop-database", applications.GetPath().string()),
                         ElementsAre("xdg-mime", "default", "glyph-tumble.desktop", "x-scheme-handler/glyphtumble")));

    // The same command again gives the same entry, so neither tool may run.
    run.clear();
    LinkHandler::Install(applications.GetPath(), {"/bin/game", "--data-dir", "/a b"}, runner);
    EXPECT_THAT(run, IsEmpty()) << "the player may have chosen another opener since";

    LinkHandler::Install(applications.GetPath(), {"/bin/game", "--data-dir", "/elsewhere"}, runner);
    EXPECT_THAT(applications.ReadTextFile("glyph-tumble.desktop").value_or(""), HasSubstr("--data-dir /elsewhere %u"));
    EXPECT_EQ(run.size(), 2u);

    run.clear();
    // A word that QuoteCommand rejects must not throw out of Install, and the earlier entry stays
    // as it was.
    LinkHandler::Install(applications.GetPath(), {"/bin/game", "bad\nword"}, runner);
    EXPECT_THAT(run, IsEmpty());
    EXPECT_THAT(applications.ReadTextFile("glyph-tumble.desktop").value_or(""), HasSubstr("--data-dir /elsewhere %u"));
}

} // namespace
} // namespace glyph
