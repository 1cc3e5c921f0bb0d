/*
 * Searches the board for words without blocking the game and lists them in a drawer tab.
 * FindWordsButtonPiece runs the search and hands its words to PotentialWordsPiece::Open, which
 * loads the tab, fills it and selects it. OnTabButtonPressed both opens and closes the tab, so
 * callers must check GetIsSelected first.
 */
#include "ui/hud/WordAssist.h"

#include "board/game/AnimatedState.h"
#include "core/Numbers.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "rules/solvers/AutoSolver.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/RunningGame.h"

namespace glyph {

REGISTER_COMPONENT(WordInfo);
REGISTER_COMPONENT(PotentialWordsPiece);
REGISTER_COMPONENT(FindWordsButtonPiece);

void WordInfo::Describe(ComponentTable<WordInfo>& table) {
    table.Ref("word", &WordInfo::m_wordText).Ref("score", &WordInfo::m_scoreText);
}

void WordInfo::Initialize(const Word& word) {
    m_wordText->SetText(word.m_text);
    m_scoreText->SetText(FormatNumber(word.m_score));
}

void PotentialWordsPiece::Describe(ComponentTable<PotentialWordsPiece>& table) {
    table.Inherit<HudTab>()
        .Ref("words", &PotentialWordsPiece::m_parent)
        .Ref("list", &PotentialWordsPiece::m_list)
        .Ref("empty", &PotentialWordsPiece::m_emptyNotice);
}

void PotentialWordsPiece::Open(std::span<const Word> words) {
    if (auto* tab = ScreenManager::Instance().LoadPiece<PotentialWordsPiece>()) {
        // Filled before it is selected, so the drawer opens on the finished list.
        tab->Populate(words);
        tab->OnLoaded();
        if (!tab->GetIsSelected())
            tab->OnTabButtonPressed();
    }
}

void PotentialWordsPiece::Populate(std::span<const Word> words) {
    Reset();
    // The span's first() may not be asked for more than it holds, hence the min: 250 words give
    // 100 rows, 30 give 30. Nothing is sorted here, so the cut keeps whichever words come first.
    for (const Word& word : words.first(std::min(words.size(), MAX_WORDS)))
        Instantiate<WordInfo>("WordInfo", *m_parent).Initialize(word);
    m_emptyNotice->SetActive(words.empty());
}

void PotentialWordsPiece::Reset() {
    m_parent->DestroyChildren();
    m_list->SetOffset(0);
}

void FindWordsButtonPiece::Describe(ComponentTable<FindWordsButtonPiece>& table) {
    table.Operation("ToggleWords", &FindWordsButtonPiece::ToggleWords);
}

void FindWordsButtonPiece::ToggleWords() {
    auto* tab = ScreenManager::Instance().GetPiece<PotentialWordsPiece>();
    if (tab && tab->GetIsSelected())
        tab->OnTabButtonPressed();
    else if (FindRunningGame())
        RestartRoutine(m_search, Search());
}

void FindWordsButtonPiece::Reset() {
    if (auto* tab = ScreenManager::Instance().GetPiece<PotentialWordsPiece>()) {
        if (tab->GetIsSelected())
            tab->OnTabButtonPressed();
        tab->Reset();
    }
    GetNode().SetActive(false);
}

// The game may have ended, or another begun, while the words were sought.
Routine FindWordsButtonPiece::Search() {
    // After the wait this pointer is only compared, never dereferenced, as its game may be gone by
    // then.
    const AnimatedState* game = FindRunningGame();
    if (!game)
        co_return;
    const auto search = AutoSolver::GetPossibleWordsAsync(game->GetState());
    const std::vector<Word> words = co_await search;
    if (FindRunningGame() == game)
        PotentialWordsPiece::Open(words);
}

} // namespace glyph
