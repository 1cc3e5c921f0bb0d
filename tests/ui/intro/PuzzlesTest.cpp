// Every lesson, played through the rules with the real word list: the line-up deals no word until the player moves,
// the moves that the arrow plans spell the lesson's words, and those words are the only ones scored.
#include "ui/intro/Puzzles.h"

#include "core/Assets.h"
#include "core/JsonCodec.h"
#include "core/Record.h"
#include "engine/templates/XmlFile.h"
#include "rules/actions/ArrangeLettersAction.h"
#include "rules/actions/MoveAction.h"
#include "rules/cards/State.h"
#include "rules/modes/GameStart.h"
#include "rules/modes/PuzzleModeManager.h"
#include "rules/words/WordManager.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

const LocalUser YOU{PlayerEntry("you", "You")};

// As the script's loading action reads it: each attribute a field, and lists and records as JSON.
template <class T>
T ReadElement(pugi::xml_node element) {
    Json json(Json::Object{});
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view text = attribute.value();
        json.Set("m_" + std::string(attribute.name()),
                 text.starts_with('[') || text.starts_with('{') ? Json::Parse(text) : Json(text));
    }
    T record;
    JsonCodec<T>::Read(json, record, JsonForm::TABLE);
    return record;
}

struct Lesson {
    PuzzleObject m_puzzle;
    std::vector<CardGroupData> m_groups;
    // What the arrow is told to spell, in the script's order.
    std::vector<std::string> m_pointedWords;
};

Lesson ReadLesson(std::string_view name) {
    const XmlFile file(GetPuzzleScript(name));
    Lesson lesson;
    const pugi::xml_node loader = file.GetRoot().find_node(
        [](pugi::xml_node node) { return std::string_view(node.name()) == "LoadPuzzleAction"; });
    lesson.m_puzzle = ReadElement<PuzzleObject>(loader.child("PuzzleObject"));
    for (const pugi::xml_node group : loader.children("CardGroupData"))
        lesson.m_groups.push_back(ReadElement<CardGroupData>(group));
    for (const pugi::xpath_node pointer : file.GetRoot().select_nodes("//TutorialPointAction | //SpellWordAction"))
        lesson.m_pointedWords.emplace_back(pointer.node().attribute("targetWord").value());
    return lesson;
}

// One turn: its words, and whether the turn goes on after them, as it does in Advanced. The score follows each word.
struct Turn {
    std::vector<std::string> m_words;
    std::string m_scored;
    bool m_submits = true;
    // The player takes the words back, and spells them again.
    bool m_undoes = false;
};

struct Case {
    const char* m_puzzle;
    std::vector<Turn> m_turns;
};

void PrintTo(const Case& lesson, std::ostream* out) {
    *out << lesson.m_puzzle;
}

class Puzzles : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { s_words.emplace(Assets::Read(WordManager::WORD_LIST_ASSET)); }
    static void TearDownTestSuite() { s_words.reset(); }
    static inline std::optional<ScopedWordList> s_words;

    void Load(const Lesson& lesson) {
        GameLoadingData data;
        m_state = LoadPuzzle(YOU, data, lesson.m_puzzle, lesson.m_groups);
        m_state->DoGameActionsLoop();
    }
    // As the arrow plans it, from however the cards lie.
    void Spell(const std::string& word) {
        m_state->GetGameManager().GetModeManager<PuzzleModeManager>()->SetTargetWord(word);
        m_state->DoGameAction(SpellWordActionData(false, word).CreateAction());
    }
    void Submit() {
        m_state->DoSubmitTurnAction();
        m_state->DoGameActionsLoop();
    }
    std::string ListWordsSince(size_t before) const {
        std::string words;
        const auto spelt = m_state->GetSpelledWords();
        for (size_t index = before; index < spelt.size(); ++index)
            words += fmt::format("{}{} {}", words.empty() ? "" : ", ", spelt[index].m_text, spelt[index].m_score);
        return words;
    }
    bool GetShowsAWord() const { return !m_state->GetBoardGroup().GetMatches().GetIsEmpty(); }

    std::shared_ptr<State> m_state;
};

TEST_P(Puzzles, TheIntendedMovesSpellOnlyTheLessonsWords) {
    const Case& lesson = GetParam();
    const Lesson read = ReadLesson(lesson.m_puzzle);
    std::vector<std::string> planned;
    for (const Turn& turn : lesson.m_turns) {
        for (int times = turn.m_undoes ? 2 : 1; times > 0; --times)
            planned.insert(planned.end(), turn.m_words.begin(), turn.m_words.end());
    }
    EXPECT_EQ(read.m_pointedWords, planned);

    Load(read);
    for (const Turn& turn : lesson.m_turns) {
        EXPECT_FALSE(GetShowsAWord()) << "the deal spells something already: " << m_state->GetLetterStates();
        const size_t before = m_state->GetSpelledWords().size();
        for (const std::string& word : turn.m_words)
            Spell(word);
        if (turn.m_undoes) {
            m_state->CancelActions(true, false);
            EXPECT_EQ(ListWordsSince(before), "");
            for (const std::string& word : turn.m_words)
                Spell(word);
        }
        if (turn.m_submits)
            Submit();
        EXPECT_EQ(ListWordsSince(before), turn.m_scored);
    }
    EXPECT_TRUE(m_state->GetIsGameEnding());
}

TEST_P(Puzzles, AStrayMoveLeavesTheLessonPlayable) {
    const Case& lesson = GetParam();
    Load(ReadLesson(lesson.m_puzzle));
    // The first card of the player's first row, to the end of the board: a move that no lesson asks for.
    const int group = m_state->GetIsCoopMode() ? 0 : m_state->GetBoardGroupIndex();
    const int last = std::max(m_state->GetBoardGroup().GetCardCount() - 1, 0);
    m_state->DoGameAction(MoveActionData(0, last, group, m_state->GetBoardGroupIndex()).CreateAction());
    const size_t before = m_state->GetSpelledWords().size();
    for (const Turn& turn : lesson.m_turns) {
        for (const std::string& word : turn.m_words)
            Spell(word);
        if (turn.m_submits)
            Submit();
    }
    for (const Turn& turn : lesson.m_turns) {
        for (const std::string& word : turn.m_words)
            EXPECT_THAT(ListWordsSince(before), testing::HasSubstr(word));
    }
    EXPECT_TRUE(m_state->GetIsGameEnding());
}

INSTANTIATE_TEST_SUITE_P(Lessons, Puzzles,
                         testing::Values(Case{"1_TutorialData", {{{"CAT"}, "CAT 5"}, {{"DOG"}, "DOG 5"}}},
                                         Case{"1_TutorialDataShort", {{{"CAT"}, "CAT 5"}}},
                                         Case{"3_TutorialData", {{{"SEA"}, "SEA 3"}, {{"PLANT"}, "PLANT 28"}}},
                                         Case{"4_TutorialData", {{{"CAT"}, "CAT 5, SUN 3, CATS 12"}}},
                                         Case{"5_TutorialData", {{{"HAT"}, "HAT 10", true, true}}},
                                         Case{"6_TutorialData", {{{"CAT"}, "CAT 5"}, {{"SUN"}, "SUN 3"}}},
                                         Case{"CascadeTutorial", {{{"HEN"}, "HEN 10, SUN 3, HENS 22"}}},
                                         Case{"AdvancedTutorial", {{{"CAT"}, "CAT 5"}, {{"DOG"}, "DOG 5"}}}),
                         [](const testing::TestParamInfo<Case>& lesson) { return std::string(lesson.param.m_puzzle); });

TEST(PuzzleNames, OnlyAPlainNameBecomesAPath) {
    EXPECT_EQ(GetPuzzleScript("1_TutorialData"), "tutorials/puzzles/1_TutorialData.xml");
    for (const char* name : {"", "../config/feed", "a/b", "x.xml", "two words"})
        EXPECT_THROW(GetPuzzleScript(name), std::invalid_argument) << name;
    EXPECT_EQ(GetTutorialID("1_TutorialDataShort"), "1_TutorialData");
}

} // namespace
} // namespace glyph
