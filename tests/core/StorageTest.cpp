/*
 * Tests storage on real files and raw bytes: names and text encodings through DataFolder,
 * preferences saved by one PlayerPrefs and read back by another, then gzip and binary JSON on
 * strings in memory. The Storage fixture gives each of its tests folder objects of its own. Binary
 * JSON is compared byte by byte, since a round trip alone would not notice a changed format.
 */
#include "core/DataFolder.h"
#include "core/Gzip.h"
#include "core/JsonBinary.h"
#include "core/PlayerPrefs.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

struct Storage : testing::Test {
    // Must stay above m_folder, whose initialiser takes its path: members are built in order of
    // declaration.
    TemporaryFolder m_temporary;
    DataFolder m_folder{m_temporary.GetPath() / "data"};
};

TEST_F(Storage, NamesCannotLeaveTheFolder) {
    // Lies one level above m_folder's root, within reach of a name that climbs out. The last check
    // shows that neither the writes nor the deletes touched it.
    m_temporary.Write("secret", "x");
    for (const std::string& name :
         {""s, "../secret"s, "a/../../secret"s, (m_temporary.GetPath() / "secret").string()}) {
        EXPECT_THROW(m_folder.WriteTextFile(name, "y"), std::invalid_argument) << name;
        EXPECT_FALSE(m_folder.GetDoesFileExist(name)) << name;
        m_folder.DeleteFile(name);
    }
    EXPECT_EQ(DataFolder(m_temporary.GetPath()).ReadTextFile("secret"), "x");
}

TEST_F(Storage, TextIsReadByItsByteOrderMark) {
    for (const std::string& bytes : {"é"s, "\xEF\xBB\xBFé"s, "\xFF\xFE\xE9\0"s, "\xFE\xFF\0\xE9"s}) {
        m_folder.WriteBinaryFile("text", bytes);
        EXPECT_EQ(m_folder.ReadTextFile("text"), "é");
    }
}

TEST_F(Storage, PreferencesKeepTheirOrderAndTheirFullValues) {
    PlayerPrefs written(m_folder);
    // Needs 61 bits, so a detour through a double, which has 53, would lose the final 1.
    written.SetLong("long", (int64_t{1} << 60) + 1);
    written.SetFloat("float", 0.1f);
    written.SetFloat("whole", 3.0f);
    written.SetString("text", "not \xFF UTF-8");
    written.SetFloat("nan", std::nanf(""));
    ASSERT_TRUE(written.Save());

    const PlayerPrefs read(m_folder);
    EXPECT_THAT(read.GetKeys(), ElementsAre("long", "float", "whole", "text", "nan"));
    EXPECT_EQ(read.GetLong("long"), (int64_t{1} << 60) + 1);
    EXPECT_EQ(read.GetFloat("float"), 0.1f);
    EXPECT_EQ(read.GetString("float"), "0.1");
    EXPECT_EQ(read.GetString("whole"), "3");
    EXPECT_EQ(read.GetFloat("whole"), 3.0f);
    // A key that exists but holds no number gives 0; the default is for missing keys.
    EXPECT_EQ(read.GetInt("text", 7), 0);
    EXPECT_EQ(read.GetInt("missing", 7), 7);
}

TEST_F(Storage, DamagedPreferencesAreCopiedAsideOnce) {
    m_folder.WriteTextFile(PlayerPrefs::FILE_NAME, R"({"coins":)");
    // The damaged file stays in place, so the second start meets it again and must not add another
    // copy.
    for (int start = 0; start < 2; ++start)
        EXPECT_TRUE(PlayerPrefs(m_folder).GetKeys().empty());
    EXPECT_THAT(m_folder.GetFileNames(), ElementsAre("Damaged_Preferences.json_1", "Preferences.json"));
    EXPECT_EQ(m_folder.ReadTextFile("Damaged_Preferences.json_1"), R"({"coins":)");
}

TEST(Gzip, RefusesWhatIsCutShortOrInflatesTooFar) {
    const std::string text(100'000, 'a');
    const std::string stream = Compress(text);
    EXPECT_TRUE(GetIsGZip(stream));
    EXPECT_EQ(Decompress(stream), text);
    EXPECT_EQ(Decompress(Compress("")), "");
    // The missing byte belongs to the trailer, after all the compressed data, so the end of the
    // stream must be checked too.
    EXPECT_THROW(Decompress(stream.substr(0, stream.size() - 1)), GzipError);
    EXPECT_THROW(Decompress(stream, text.size() - 1), GzipError);
}

TEST(JsonBinary, HasTheBytesThatOtherDevicesRead) {
    EXPECT_EQ(WriteBinaryJson(Json::Parse(R"({"a":"b"})")), "\2\1\0\0\0\1a\3\1b"s);
    EXPECT_EQ(WriteBinaryJson(Json::Parse("[1,null,true]")), "\1\3\0\0\0\4\0\0\0\0\0\0\xF0\x3F\5\6\1"s);
    // Lengths go seven bits at a time, lowest first: 400 is 3 * 128 + 16, which gives 0x80 + 16 =
    // 0x90, then 3.
    EXPECT_EQ(WriteBinaryJson(std::string(400, 'x')).substr(0, 4), "\3\x90\3x");

    const std::string text = R"({"whole":1099511627776,"fraction":0.25,"nested":[{"é":false}]})";
    EXPECT_EQ(ReadBinaryJson(WriteBinaryJson(Json::Parse(text))).Write(), text);
}

TEST(JsonBinary, RefusesHostileBytes) {
    std::string deep;
    // Runs once more than MAX_DEPTH, each array holding the next, so the nesting is one level too
    // deep.
    for (int depth = 0; depth <= Json::MAX_DEPTH; ++depth)
        deep += "\1\1\0\0\0"s;
    for (const std::string& bytes :
         {""s, "\7"s, "\4\0"s, "\1\xFF\xFF\xFF\x7F"s, "\2\xFF\xFF\xFF\xFF"s, "\3\xFF\xFF\xFF\xFF\x07"s,
          "\3\x80\x80\x80\x80\x80\x80"s, deep + "\5", WriteBinaryJson(Json::Array(MAX_BINARY_JSON_VALUES + 1))})
        EXPECT_THROW(ReadBinaryJson(bytes), JsonError);
}

} // namespace
} // namespace glyph
