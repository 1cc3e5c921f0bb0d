// The list of the words that the board allows, and the button that asks for it.
#pragma once

#include "rules/words/Word.h"
#include "ui/hud/HudTab.h"

#include <span>

namespace glyph {

class Label;
class ScrollView;

class WordInfo : public Component {
public:
    static void Describe(ComponentTable<WordInfo>& table);

    void Initialize(const Word& word);

private:
    Handle<Label> m_wordText;
    Handle<Label> m_scoreText;
};

class PotentialWordsPiece : public HudTab {
public:
    static constexpr size_t MAX_WORDS = 100;

    static void Describe(ComponentTable<PotentialWordsPiece>& table);

    PotentialWordsPiece() : HudTab(10) {}

    // Loads it if need be, and opens the drawer on it.
    static void Open(std::span<const Word> words);

    void Populate(std::span<const Word> words);
    void Reset() override;

private:
    Handle<Node> m_parent;
    Handle<ScrollView> m_list;
    Handle<Node> m_emptyNotice;
};

class FindWordsButtonPiece : public UIPiece {
public:
    static void Describe(ComponentTable<FindWordsButtonPiece>& table);

    FindWordsButtonPiece() : UIPiece(20) {}

    // Closes the list when it is open, and otherwise searches afresh.
    void ToggleWords();
    // Closes and empties the list, and hides the button until it is displayed again.
    void Reset() override;

private:
    Routine Search();

    RoutineHandle m_search;
};

} // namespace glyph
