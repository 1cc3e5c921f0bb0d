/*
 * Holds the JSON reader and writer to exact texts, first for bare values and then for records that
 * list their members in Describe. Shelf brings together a number, an optional, a list of
 * polymorphic books and an ordered map. The KNOWN_ constants register class names before the tests
 * run, and a $type in the text is looked up among those names. DeserializeObject reports a failure
 * by logging it and returning nothing, while LoadTable throws.
 */
#include "core/Record.h"

#include "core/Assets.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

NAMED_ENUM(Wood, OAK, ASH);

// The base class of the shelf's books. It has no registered name and is written without a $type;
// isLong is worked out on writing and has no member behind it.
struct Book : PolymorphicRecord {
    static void Describe(RecordTable<Book>& table) {
        table.Computed("isLong", [](const Book& book) { return book.m_pages > 100; }).Field("m_pages", &Book::m_pages);
    }
    int m_pages = 7;
};

struct Atlas : Book {
    // Inherit comes first, so m_pages is written before m_scale.
    static void Describe(RecordTable<Atlas>& table) { table.Inherit<Book>().Field("m_scale", &Atlas::m_scale); }
    float m_scale = 0;
};
const KnownType<Atlas> KNOWN_ATLAS("Atlas");

// A known class that is not a Book, used to show that a registered name is still refused where its
// class does not fit.
struct Globe : PolymorphicRecord {
    static void Describe(RecordTable<Globe>&) {}
};
const KnownType<Globe> KNOWN_GLOBE("Globe");

struct Shelf {
    static void Describe(RecordTable<Shelf>& table) {
        table.Field("m_width", &Shelf::m_width)
            .Field("label", &Shelf::m_label)
            .Field("m_books", &Shelf::m_books)
            .Field("m_planks", &Shelf::m_planks);
    }
    // The initialiser is not zero, so that a test can tell a member left alone from one set to
    // zero.
    int m_width = 5;
    std::optional<std::string> m_label;
    std::vector<std::shared_ptr<Book>> m_books;
    OrderedMap<Wood, int> m_planks;
};
const KnownPlainType<Shelf> KNOWN_SHELF("Shelf");

TEST(Json, TextSurvivesARoundTrip) {
    // The texts must come back unchanged to the byte: members keep their order, 3.0 keeps its
    // fraction, the largest 64-bit integer loses no digits, and a date inside a string stays a
    // string.
    for (const char* text :
         {R"({"b":1,"a":[true,null,-2.5,3.0],"c":"é\"\\\n"})", "[new Date(1000),null,new Date(-5)]", "new Date(7)",
          R"~(["\\","new Date(1)","\" new Date(2)"])~", "9223372036854775807", "1e+100"})
        EXPECT_EQ(Json::Parse(text).Write(), text);
}

TEST(Json, RefusesBrokenText) {
    // The text with a zero byte needs its length spelt out, or it would end at that byte. The
    // 100,000 brackets must raise an error rather than use up the stack.
    for (const std::string& text :
         {std::string("{\"a\":"), std::string("[1]x"), std::string("new Date(1"), std::string("new Date()"),
          std::string("1e999"), std::string("1\0 2", 4), std::string(100'000, '[')})
        EXPECT_THROW(Json::Parse(text), JsonError) << text.substr(0, 20);
}

TEST(Record, EachFormLeavesOutWhatItShould) {
    auto atlas = std::make_shared<Atlas>();
    atlas->m_scale = 0.1f;
    const Shelf shelf{0, {}, {std::make_shared<Book>(), atlas}, {{Wood::ASH, 2}, {Wood::OAK, 0}}};

    // The default form drops the zero width and the empty label, but keeps a zero inside a map.
    // Only the Atlas needs a $type, being more than the Book that the list declares.
    EXPECT_EQ(ToJson(shelf), R"({"m_books":[{"m_pages":7},{"$type":"Atlas","m_pages":7,"m_scale":0.1}],)"
                             R"("m_planks":{"ASH":2,"OAK":0}})");
    EXPECT_EQ(ToJson(JsonClone(shelf)), ToJson(shelf));
    // An Atlas written as itself needs no $type. The computed member appears in this form, after
    // the stored ones.
    EXPECT_EQ(ToJson(*atlas, JsonForm::COMPLETE), R"({"m_pages":7,"m_scale":0.1,"isLong":false})");
    EXPECT_EQ(ToJson(Shelf{0}, JsonForm::PLAIN), R"({"m_width":0,"label":null,"m_books":[],"m_planks":{}})");
}

TEST(Record, AMissingMemberIsZeroAndANullOneIsLeftAlone) {
    // The writer leaves zeros out, so a missing member has to be read as 0 and not as the
    // initialiser 5. An explicit null keeps the 5.
    EXPECT_EQ(DeserializeObject<Shelf>(R"({"other":1})")->m_width, 0);
    EXPECT_EQ(DeserializeObject<Shelf>(R"({"m_width":null})")->m_width, 5);
}

TEST(Record, TheClassNameMayStandAnywhere) {
    // The $type follows a member that only Atlas has, so the class must be found before the
    // members are read. What follows the comma in the name is ignored.
    const auto shelf = DeserializeObject<Shelf>(R"({"m_books":[{"m_scale":2,"$type":"Atlas, Maps"}]})");
    EXPECT_EQ(dynamic_cast<Atlas&>(*shelf->m_books.at(0)).m_scale, 2);
}

TEST(Record, AClassWithoutKindsMayNameItself) {
    EXPECT_EQ(DeserializeObject<Shelf>(R"({"m_width":3,"$type":"Shelf, Furniture"})")->m_width, 3);
    EXPECT_EQ(FromJsonValue<Shelf>(Json::Parse(R"({"$type":"Shelf","m_width":4})"), JsonForm::COMPLETE).m_width, 4);
}

TEST(Record, BadTextIsLoggedAndBlankTextIsNot) {
    const LogCapture log;
    for (const char* text : {"", " \n", "0", "null"})
        EXPECT_FALSE(DeserializeObject<Shelf>(text));
    EXPECT_TRUE(log.GetErrors().empty());

    // Each text fails for the reason at the same place in the list below. The third holds
    // 3000000000, which is more than a 32-bit int can take.
    for (const char* text : {R"({"m_books":[{"$type":"Unknown"}]})", R"({"m_books":[{"$type":"Globe"}]})",
                             R"({"m_width":3000000000})", R"({"$type":"Unknown","m_width":1})",
                             R"({"m_width":1,"$type":"Atlas"})", R"({"m_books":[{"$type":"Shelf"}]})"})
        EXPECT_FALSE(DeserializeObject<Shelf>(text, "Shelf"));
    EXPECT_THAT(log.GetErrors(),
                ElementsAre(HasSubstr("Could not read Shelf of 33 bytes: Unknown is not a known type"),
                            HasSubstr("does not belong"), HasSubstr("out of range"),
                            HasSubstr("Unknown is not a known type"), HasSubstr("Atlas does not belong here"),
                            HasSubstr("Shelf does not belong here")));
    // The text may hold what a player would not have sent home.
    EXPECT_FALSE(DeserializeObject<Shelf>(R"({"m_width":"Ada Lovelace"})"));
    EXPECT_THAT(log.GetErrors().back(), Not(HasSubstr("Ada")));
}

// A map that keeps its order is read in one pass, however many members its object has, and a repeated key takes its
// last value in its first place.
TEST(Record, AnOrderedMapIsReadInOrderAndARepeatedKeyTakesItsLastValue) {
    const auto shelf = DeserializeObject<Shelf>(R"({"m_planks":{"ASH":1,"OAK":2,"ASH":3}})");
    ASSERT_TRUE(shelf);
    const std::vector<std::pair<Wood, int>> planks(shelf->m_planks.begin(), shelf->m_planks.end());
    EXPECT_THAT(planks, ElementsAre(std::pair(Wood::ASH, 3), std::pair(Wood::OAK, 2)));

    Json::Object many;
    for (int key = 0; key < 50'000; ++key)
        many.emplace_back(std::to_string(key), key);
    const auto start = std::chrono::steady_clock::now();
    const auto read = FromJsonValue<OrderedMap<std::string, int>>(Json(std::move(many)));
    // Looking through the map for each key would cost about 50,000^2 / 2, or 1.25 billion,
    // comparisons and overrun the second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "a linear lookup for each member";
    ASSERT_EQ(read.size(), 50'000u);
    EXPECT_EQ(*read.Find("49999"), 49'999);
}

TEST(Record, NullIsNoNumberAndNoEnumeration) {
    const LogCapture log;
    // The size in the message counts the spaces around the word. A null for a Shelf is passed over
    // in silence, but here it is an error.
    EXPECT_FALSE(DeserializeObject<int>(" null ", "a count"));
    EXPECT_FALSE(DeserializeObject<Wood>("null", "a wood"));
    EXPECT_EQ(DeserializeObject<Wood>("1"), Wood::ASH);
    EXPECT_THAT(log.GetErrors(),
                ElementsAre(HasSubstr("Could not read a count of 6 bytes"), HasSubstr("Could not read a wood of 4")));
}

TEST(Record, ATableKeepsInitialisersAndNamesTheLineOfAMistake) {
    const TemporaryFolder folder;
    // Unlike DeserializeObject, a table keeps the initialiser of a member that the file does not
    // mention.
    EXPECT_EQ(LoadTable<Shelf>(folder.Write("good.json", "{}").string()).m_width, 5);
    // The misspelt m_wdith is deliberate and must stay on the third line, which the message names.
    const auto bad = folder.Write("bad.json", "{\n\"m_width\": 1,\n\"m_wdith\": 2\n}").string();
    EXPECT_THAT([&] { LoadTable<Shelf>(bad); },
                testing::ThrowsMessage<AssetError>(HasSubstr("bad.json:3: unknown member m_wdith")));
}

} // namespace
} // namespace glyph
