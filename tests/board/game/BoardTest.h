// The fixture of the board's tests. An error in the log fails any of them that has not said it expects one.
#pragma once

#include "board/books/BookManager.h"
#include "board/books/BookVisual.h"
#include "board/game/TurnDisplay.h"
#include "board/looks/CardLook.h"
#include "engine/text/Label.h"
#include "support/BoardRig.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {

// Compares what is drawn with what the rules' state holds. A test starts a game through the rig,
// acts on it and can then call ExpectShowsTheGame, while the log is captured and judged at the
// end.
class BoardTest : public testing::Test, public BoardRig {
protected:
    // An empty log passes, even where an error was expected.
    void TearDown() override { EXPECT_THAT(m_log.GetErrors(), testing::Each(testing::ContainsRegex(m_expectedError))); }

    static std::vector<std::string> GetBooks() {
        std::vector<std::string> words;
        for (const BookVisual* book : BookManager::Instance().GetBooks())
            words.push_back(book->GetWord().m_text);
        return words;
    }

    // Read as a player would: the labels of whatever cards are drawn on each row, from left to right.
    std::string ReadCards() const {
        std::string letters;
        for (const auto& row : GetView().GetVisualizers()) {
            // Sorted by x, so the order of the children does not matter. A multimap keeps both of
            // two cards at the same place.
            std::multimap<float, std::string> cards;
            for (const CardVisual* card : row->GetNode().GetComponentsInChildren<CardVisual>()) {
                const std::string& letter = card->GetLook().GetLetter().GetText();
                if (card->GetNode().GetIsActive())
                    cards.emplace(card->GetNode().GetLocalPosition().x,
                                  letter.empty() ? std::string{DISABLED_LETTER} : letter);
            }
            for (const auto& [x, letter] : cards)
                letters += letter;
            // Ends each row, even an empty one, so a lone row of CATX reads as CATX/.
            letters += '/';
        }
        return letters;
    }

    void ExpectShowsTheGame() {
        const State& state = GetState();
        EXPECT_EQ(ReadCards(), state.GetLetterStates());
        EXPECT_EQ(GetView().GetLetterStates(), state.GetLetterStates());
        EXPECT_EQ(GetView().GetTally().GetDisplayedScore(), state.GetScore());
        EXPECT_EQ(GetView().GetTurnDisplay().GetCurrentTurnsRemaining(), state.GetTurnsRemaining());
        EXPECT_EQ(GetView().GetBoardGroup().GetCurrentMatches().GetMatchIndices(),
                  state.GetBoardGroup().GetMatches().GetMatchIndices());
        std::vector<std::string> words;
        for (const Word& word : state.GetSpelledWords())
            words.push_back(word.m_text);
        // Books may stand in any order but must match in number; the hud's words form a set, where
        // a repeat counts once.
        EXPECT_THAT(GetBooks(), testing::UnorderedElementsAreArray(words));
        EXPECT_EQ(m_hud.m_words, std::set(words.begin(), words.end()));
    }

    LogCapture m_log;
    // Matches an empty text alone, so a logged message fails the test unless the test puts its own
    // pattern here.
    std::string m_expectedError = "^$";
};

} // namespace glyph
