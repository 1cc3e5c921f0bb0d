/*
 * Checks text from markup to pixels. RichText::Parse is tried alone, for the characters it shows
 * and the format of each, and DistanceField alone on a shape built by hand. The rest puts a Label
 * on a stage and asks it for widths, lines, carets, links and drawn quads. Positions in the text
 * count shown characters, so tags take up none of them. A last test feeds random pieces of markup
 * and broken bytes, and checks only that the answers stay within bounds.
 */
#include "engine/text/Label.h"

#include "engine/text/DistanceField.h"
#include "support/Stage.h"

#include <random>

namespace glyph {
namespace {

TEST(Markup, TagsAreTakenOutAndAllElseIsShown) {
    // A sprite stands as one U+FFFC. A tag that is unknown or has a bad value stays in the text as
    // written, while a known closing tag with nothing to close vanishes. In the last case the tab
    // turns into a space, the carriage return and the control byte are dropped, and the byte that
    // is not UTF-8 becomes U+FFFD.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"<color=#FF0000>a</color><size=5>b</size><i>c</i><u color=#E673C9>d</u><mspace=0.8em >e</mspace>", U"abcde"},
        {"<style=LinkStyle><link=\"http://x/?a=b\">go</link></style> 5<sprite=1>", U"go 5\uFFFC"},
        {"<style=UPGRADE>+(1->2)", U"+(1->2)"},
        {"a</color>b", U"ab"},
        {"1 < 2 <b>x</b> <color=nope> <sprite=14> <style=?> <size=-1> <",
         U"1 < 2 <b>x</b> <color=nope> <sprite=14> <style=?> <size=-1> <"},
        {"<<i>>", U"<>"},
        {"a\tb\r\n\x01\xFF", U"a b\n\uFFFD"}};
    for (const auto& [markup, shown] : cases)
        EXPECT_TRUE(RichText::Parse(markup).m_characters == shown) << markup;
}

TEST(Markup, EscapedTextCanNeitherOpenNorCloseATag) {
    // Only the escaped part is shown as written; the tags around it still work. Had the escaped
    // closing tag counted, the exclamation mark after it would not be italic.
    const RichText text = RichText::Parse("<i>" + EscapeMarkup("</i><lt><sprite=1>") + "!</i>");
    EXPECT_TRUE(text.m_characters == U"</i><lt><sprite=1>!");
    EXPECT_TRUE(text.GetFormat(text.m_characters.size() - 1).m_italic);
}

TEST(Markup, AClosingTagEndsOnlyItsOwnKind) {
    // Characters 0 to 3 are a to d. Closing the inner size goes back to 9, not to none, and
    // closing the outer one leaves the italic that was opened inside it. By c no size is set at
    // all, so the label's own would apply.
    const RichText text = RichText::Parse("<size=9><i><size=20>a</size>b</size>c</i>d");
    EXPECT_EQ(text.GetFormat(0).m_size, 20);
    EXPECT_EQ(text.GetFormat(1).m_size, 9);
    EXPECT_TRUE(text.GetFormat(2).m_italic && !text.GetFormat(2).m_size);
    EXPECT_FALSE(text.GetFormat(3).m_italic);
}

// Two squares of 12 by 12 overlap from x = 6.5 to 12. Edges that lie inside the other square are
// no part of the outline, and must not pull the distance down to the middle value there.
TEST(DistanceField, OverlappingLoopsLeaveNoSeam) {
    std::vector<DistanceField::Edge> edges;
    for (const float left : {0.0f, 6.5f}) {
        Vec2 pen(left, 0);
        // Four sides of twelve unit edges bring the pen back to where it began, so each loop is
        // closed, and both run the same way round.
        for (const Vec2 step : {Vec2(1, 0), Vec2(0, 1), Vec2(-1, 0), Vec2(0, -1)}) {
            for (int piece = 0; piece < 12; ++piece, pen += step)
                edges.push_back({pen, pen + step});
        }
    }
    const DistanceField field = DistanceField::Make(edges, 4);
    // Takes positions in the shape's own units. The field starts at m_corner, which lies outside
    // the shape, so negative positions are good as long as the margin reaches them.
    const auto at = [&](int x, int y) {
        return field.m_texels[(y - field.m_corner.y) * field.m_size.x + x - field.m_corner.x];
    };
    // The texel's centre, 6.5, is right on the second square's left edge, yet the nearest true
    // outline is 5.5 away, beyond the reach of 4, so the value is full.
    EXPECT_EQ(at(6, 6), 255);
    // Texels are measured at their centres, and a reach of 4 gives 128 / 4 = 32 for each unit.
    // This one is 0.5 inside, so 16 above 128; the next is 1.5 outside, so 48 below.
    EXPECT_EQ(at(0, 6), 128 + 16);
    EXPECT_EQ(at(-2, 6), 128 - 48);
}

class Labels : public Stage {
protected:
    // The attributes become part of the XML, but the text goes in through SetText, so markup and
    // odd bytes reach the label unread by the XML parser. Each call adds another canvas, and
    // earlier labels stay on the stage.
    Label& MakeLabel(const std::string& attributes, std::string_view text) {
        Label& label = *Make("<Canvas><Label " + attributes + "/></Canvas>").GetComponentInChildren<Label>();
        label.SetText(text);
        return label;
    }
    // Halfway between the carets on either side of the character, so the next caret must be on the
    // same line. The carets are in the label's own space and the result is in the world's.
    static Vec2 GetMiddleOf(const Label& label, int character) {
        const Vec2 local =
            (label.GetCaretRect(character).GetCentre() + label.GetCaretRect(character + 1).GetCentre()) / 2.0f;
        return label.GetNode().GetWorldTransform().Apply(local);
    }
    // Counts the quads of the whole frame, so it stands for one label only while nothing else is
    // drawn.
    static size_t CountQuads() {
        size_t count = 0;
        for (const DrawList::Batch& batch : Renderer::BatchFrame().GetBatches())
            count += batch.m_quads.size();
        return count;
    }
};

TEST_F(Labels, WrapAtWordsAndNotAtTheirOwnPreferredWidth) {
    Label& label = MakeLabel("fontSize='20' align='left'", "one two three");
    const float width = label.GetPreferredWidth();
    // The text must fit in exactly the width it asks for, on one line of 25. One unit less, and it
    // takes two.
    EXPECT_FLOAT_EQ(label.GetPreferredHeight(width), 25);
    EXPECT_FLOAT_EQ(label.GetPreferredHeight(width - 1), 50);

    label.GetNode().SetSizeDelta({width - 1, 50});
    // Character 8 is the t of three, which now starts the second line.
    EXPECT_EQ(label.GetCaretRect(8).m_min.x, label.GetCaretRect(0).m_min.x);
    label.SetWrap(false);
    EXPECT_EQ(label.GetLineCount(), 1);
    EXPECT_TRUE(label.GetIsOverflowing());
}

TEST_F(Labels, ShrinkJustEnoughRatherThanSplitAWord) {
    Label& label = MakeLabel("fontSize='40' minFontSize='10' size='100 200'", "Extraordinary");
    EXPECT_EQ(label.GetLineCount(), 1);
    // The preferred width is measured at the full size of 40, so the size that just fills the 100
    // wide box follows by proportion.
    EXPECT_NEAR(label.GetShownFontSize(), 40 * 100 / label.GetPreferredWidth(), 0.3f);
    EXPECT_FALSE(label.GetIsOverflowing());

    // Too small even for the least size, so the shrinking stops at 10 and the text overflows.
    label.GetNode().SetSizeDelta({30, 10});
    EXPECT_FLOAT_EQ(label.GetShownFontSize(), 10);
    EXPECT_TRUE(label.GetIsOverflowing());
}

TEST_F(Labels, ALinkTooLongForItsLineBreaksAtItsJointsAndNotWithinAWord) {
    const std::string link = "glyphtumble://invite?link=96b6f87d&player=eca1ee90d8ff";
    Label& label = MakeLabel("fontSize='20' align='left'", "Share me!\n" + link);
    // Set only to measure the link up to and including its ampersand. The box is then made 15%
    // wider, which leaves some room after the ampersand that the next word must not be split to
    // fill.
    label.SetText(link.substr(0, link.find('&') + 1));
    const float untilAmpersand = label.GetPreferredWidth();
    label.SetText("Share me!\n" + link);
    label.GetNode().SetSizeDelta({untilAmpersand * 1.15f, 200});
    // All plain ASCII without tags, so byte offsets are character positions: 10 for the first line
    // and 35 into the link make 45.
    const int player = static_cast<int>(std::string_view("Share me!\n").size() + link.find("player"));
    EXPECT_EQ(label.GetLineCount(), 3);
    EXPECT_EQ(label.GetCaretRect(player).m_min.x, label.GetCaretRect(0).m_min.x);

    // A word with no joint is still split where it must be.
    label.SetText("Extraordinarily");
    label.GetNode().SetSizeDelta({40, 200});
    EXPECT_GT(label.GetLineCount(), 1);
}

TEST_F(Labels, OnlyAChangeOfTextAsksForANewLayout) {
    Label& label = MakeLabel("", "12");
    auto& remembered = label.GetNode().GetLayoutMemo().m_width;
    // Puts in a made-up measurement, so that its disappearance shows when the label asks for a new
    // layout.
    remembered.emplace();
    label.SetText("12");
    label.SetColour({});
    label.SetMaxVisibleCharacters(1);
    EXPECT_TRUE(remembered);
    const float before = label.GetPreferredWidth();
    label.SetText("1234");
    EXPECT_FALSE(remembered);
    EXPECT_GT(label.GetPreferredWidth(), before);
}

TEST_F(Labels, AMonospacedLabelGivesEveryCharacterTheSameWidthUnlessTheMarkupSaysOtherwise) {
    const auto getWidth = [this](std::string_view attributes, std::string_view text) {
        return MakeLabel(std::string(attributes), std::string(text)).GetPreferredWidth();
    };
    EXPECT_LT(getWidth("fontSize='20'", "iii"), getWidth("fontSize='20'", "MMM"));
    // Each character is one em wide, so three at size 20 make 60. In the last case the middle one
    // is given 2em: 20 + 40 + 20 = 80.
    EXPECT_FLOAT_EQ(getWidth("fontSize='20' monospace='1'", "iii"), 60);
    EXPECT_FLOAT_EQ(getWidth("fontSize='20' monospace='1'", "MMM"), 60);
    EXPECT_FLOAT_EQ(getWidth("fontSize='20' monospace='1'", "i<mspace=2em>i</mspace>i"), 80);
}

TEST_F(Labels, TheVisibleLimitCountsCharactersButNotTags) {
    // Four characters: f, i, the sprite and the é, which counts once although it is more than one
    // byte. The f and i must not be joined into one glyph, or a limit of 1 and 2 would draw the
    // same.
    Label& label = MakeLabel("", "<i>fi</i><sprite=1>é");
    for (const int limit : {0, 1, 2, 3, 4}) {
        label.SetMaxVisibleCharacters(limit);
        EXPECT_EQ(CountQuads(), limit);
    }
}

TEST_F(Labels, LinksAndCaretsAreFoundWhereTheyAreDrawn) {
    // The shown text has 14 characters, the line break being number 8, so there are carets 0 to
    // 14. The scale makes the label's space differ from the world's, so a transform left out would
    // be noticed.
    const Label& label = MakeLabel("size='300 100' scale='1.5'", "see <link=\"a\">this</link>\n<link=b>that</link>!");
    EXPECT_EQ(label.FindLink(GetMiddleOf(label, 1)), std::nullopt);
    EXPECT_EQ(label.FindLink(GetMiddleOf(label, 4)), "a");
    EXPECT_EQ(label.FindLink(GetMiddleOf(label, 12)), "b");
    EXPECT_EQ(label.FindLink(GetMiddleOf(label, 12) + Vec2(0, -60)), std::nullopt);
    for (int caret = 0; caret <= 14; ++caret)
        EXPECT_EQ(label.FindCaret(label.GetNode().GetWorldTransform().Apply(label.GetCaretRect(caret).GetCentre())),
                  caret);
}

TEST_F(Labels, AStyleTakesTheColourThatReadsOnItsGround) {
    // Muted, a highlight takes the label's own colour, which is then greyed as the rest is.
    const std::pair<std::string, std::string> cases[] = {
        {"colour='white'", "sun"}, {"colour='ink'", "#945F00"}, {"colour='ink' muting='1'", "#2D2C2F"}};
    for (const auto& [own, shown] : cases) {
        Label& label = MakeLabel("fontSize='200' " + own, "<style=GOLD>I</style>");
        // Reads a single pixel, which must fall on the stem of the I; hence the very large font.
        // Moving the label would make it read the background.
        EXPECT_THAT(Capture().GetPixel(207, 368), LooksLike(shown));
        // Labels stay on the stage, and the next one is drawn in the same place.
        label.SetVisible(false);
    }
}

TEST_F(Labels, AnyBytesAreSafe) {
    const std::vector<std::string> pieces = {"<",
                                             ">",
                                             "</",
                                             "=",
                                             " ",
                                             "\n",
                                             "-",
                                             "word",
                                             "<size=0>",
                                             "<size=999>",
                                             "<size=nan>",
                                             "</size>",
                                             "<u>",
                                             "<i>",
                                             "<link=",
                                             "<sprite=2>",
                                             "<mspace=0em>",
                                             "<color=sun/",
                                             "<style=H3>",
                                             "\xCC\x81",
                                             "\xE6\xBC\xA2",
                                             "\xD7\xA9",
                                             "\xF0\x9F",
                                             "\xFF",
                                             std::string(1, '\0')};
    Label& label = MakeLabel("size='90 60' minFontSize='8' shadow='0.1'", "");
    // Seeded by default, so each run goes through the same texts and a failure comes back.
    std::minstd_rand random;
    for (int round = 0; round < 500; ++round) {
        std::string text;
        for (int count = random() % 30; count > 0; --count)
            text += pieces[random() % pieces.size()];
        label.SetText(text);
        const int length = label.GetParsedText().size();
        // The caret after the last character is a valid one, hence the + 1, which also keeps the
        // remainder defined when the text is empty.
        EXPECT_TRUE(std::isfinite(label.GetCaretRect(random() % (length + 1)).m_min.x)) << text;
        EXPECT_LE(label.FindCaret({random() % 414, random() % 736}), length) << text;
        // At most three quads for each character, so a text that parses to nothing must draw
        // nothing.
        EXPECT_LE(CountQuads(), 3 * length) << text;
    }
}

} // namespace
} // namespace glyph
