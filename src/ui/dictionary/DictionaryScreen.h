// The words of the running game, newest first, and the definition of the one that is tapped.
#pragma once

#include "rules/words/Word.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

#include <set>

namespace glyph {

class Label;
class ScrollView;
struct Definition;

class DictionaryLookupButton : public UIButton {
public:
    void Initialize(const Word& word);
    const Word& GetWord() const { return m_word; }

    // False for a word that only lies on the board.
    bool m_isSpelled = false;
    std::optional<std::string> m_cachedText;

private:
    void OnClick() override;

    Word m_word;
};

class DictionaryScreen : public UIScreen {
public:
    static void Describe(ComponentTable<DictionaryScreen>& table);

    DictionaryScreen() : UIScreen(ScreenType::DICTIONARY) {}

    void OnEnable() override;
    void OnFocus() override;

    // A word has one button, however often it is added.
    void AddWord(const Word& word, bool isSpelled);
    void RemoveWord(std::string_view text);
    void Cleanup();

    void LookupWord(DictionaryLookupButton& button);

private:
    void RemoveButtons(const std::function<bool(const DictionaryLookupButton&)>& shouldGo);
    void Select(DictionaryLookupButton* selected);
    std::string GetNoticeText() const;
    void OnLookupComplete(bool success, std::string_view text);
    void Show(const Definition& definition);
    void PlayLookupFailure(std::string_view message);
    // Empties the word, its part of speech, definition, example and source.
    void ClearText();
    void ToggleInfoScreen();
    void OnBackPressed();

    Handle<Node> m_wordList;
    Handle<Node> m_buttonParent;
    Handle<Animator> m_page;
    Handle<ScrollView> m_entry;
    Handle<Label> m_wordText;
    Handle<Label> m_wordTypeText;
    Handle<Label> m_definitionText;
    Handle<Label> m_exampleText;
    Handle<Label> m_linkText;
    Handle<Label> m_noticeText;
    Handle<Node> m_infoScreen;

    std::vector<Handle<DictionaryLookupButton>> m_buttons;
    Handle<DictionaryLookupButton> m_selected;
    // Words spelled while the screen has been there, across games: a cleared list does not forget them.
    std::set<std::string, std::less<>> m_usedWords;
};

} // namespace glyph
