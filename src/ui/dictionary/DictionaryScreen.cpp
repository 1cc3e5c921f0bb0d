/*
 * Keeps one button per word and shows the definition of the word that is tapped. Spelled words
 * come in through AddWord, while words that only lie on the board are dropped and collected again
 * from the running game each time the screen gains focus. A tap goes to LookupWord, which uses the
 * text cached on the button or asks online; both ways end in OnLookupComplete, which shows a
 * definition or a failure. m_selected decides whether a late answer may still change the page.
 */
#include "ui/dictionary/DictionaryScreen.h"

#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/ScrollView.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/Match.h"
#include "ui/dictionary/Definition.h"
#include "ui/hud/RunningGame.h"
#include "ui/widgets/OptionalLabel.h"

#include <fmt/format.h>

namespace glyph {
namespace {

constexpr std::string_view NOT_FOUND = "The definition could not be found.";

} // namespace

REGISTER_COMPONENT(DictionaryLookupButton);
REGISTER_COMPONENT(DictionaryScreen);

void DictionaryLookupButton::Initialize(const Word& word) {
    m_word = word;
    // Only the label gets the escaped text; m_word keeps the raw one, which is compared and looked
    // up.
    GetNode().GetComponentInChildren<Label>()->SetText(EscapeMarkup(word.m_text));
}

// There is nothing to look up for an empty word, and nothing to report.
void DictionaryLookupButton::OnClick() {
    if (m_cachedText || !m_word.m_text.empty())
        GetNode().GetComponentInParent<DictionaryScreen>()->LookupWord(*this);
}

void DictionaryScreen::Describe(ComponentTable<DictionaryScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("wordList", &DictionaryScreen::m_wordList)
        .Ref("words", &DictionaryScreen::m_buttonParent)
        .Ref("page", &DictionaryScreen::m_page)
        .Ref("entry", &DictionaryScreen::m_entry)
        .Ref("word", &DictionaryScreen::m_wordText)
        .Ref("partOfSpeech", &DictionaryScreen::m_wordTypeText)
        .Ref("definition", &DictionaryScreen::m_definitionText)
        .Ref("example", &DictionaryScreen::m_exampleText)
        .Ref("source", &DictionaryScreen::m_linkText)
        .Ref("notice", &DictionaryScreen::m_noticeText)
        .Ref("info", &DictionaryScreen::m_infoScreen)
        .Operation("ToggleInfoScreen", &DictionaryScreen::ToggleInfoScreen)
        .Operation("OnBackPressed", &DictionaryScreen::OnBackPressed);
}

void DictionaryScreen::OnEnable() {
    UIScreen::OnEnable();
    ClearText();
}

void DictionaryScreen::OnFocus() {
    UIScreen::OnFocus();
    // The board may have changed since the last visit, so its words go before the current matches
    // are added. A board word that was spelled in the meantime has its flag set and keeps its
    // button and cached text.
    RemoveButtons([](const DictionaryLookupButton& button) { return !button.m_isSpelled; });
    if (const AnimatedState* view = FindRunningGame()) {
        for (const Match& match : view->GetBoardGroup().GetCurrentMatches())
            AddWord({match.GetWord(), match.GetScore()}, false);
    }
    // Comes after the list is rebuilt, so that new buttons are set to unselected too. A lookup
    // still under way can then fill its button's cache but no longer change the page.
    Select(nullptr);
    m_infoScreen->SetActive(false);
    m_wordList->SetActive(!m_buttons.empty());
    m_noticeText->SetText(GetNoticeText());
    m_page->Play("DictionaryScreenPrompt");
}

// With one word the page names it, so the player knows what to tap.
std::string DictionaryScreen::GetNoticeText() const {
    if (m_buttons.empty())
        return "Spell a word, and you can look it up here.";
    if (m_buttons.size() == 1)
        return fmt::format("Tap {} to see what it means.", EscapeMarkup(m_buttons.front()->GetWord().m_text));
    return "Tap a word to see what it means.";
}

void DictionaryScreen::AddWord(const Word& word, bool isSpelled) {
    if (word.m_text.empty())
        return Log::Warning("Tried to add null word to dictionary screen");
    // Tested before the buttons, so a word already spelled changes nothing here, even if Cleanup
    // has removed its button. RemoveWord makes it addable again.
    if (m_usedWords.contains(word.m_text))
        return;
    if (isSpelled)
        m_usedWords.insert(word.m_text);
    for (DictionaryLookupButton* button : m_buttons) {
        if (button->GetWord().m_text == word.m_text) {
            // A word first found on the board and then spelled keeps its one button, which now
            // survives OnFocus. The |= never turns a spelled word back into a board word.
            button->m_isSpelled |= isSpelled;
            return;
        }
    }
    auto& button = Instantiate<DictionaryLookupButton>("DictionaryLookupButton", *m_buttonParent);
    // The newest button goes to the top of the list on screen, while m_buttons grows at its end,
    // so the two run in opposite orders.
    button.GetNode().SetSiblingIndex(0);
    button.Initialize(word);
    button.m_isSpelled = isSpelled;
    m_buttons.emplace_back(button);
}

void DictionaryScreen::RemoveWord(std::string_view text) {
    if (text.empty())
        return Log::Warning("Tried to remove null word from dictionary screen");
    // An undone word may be spelled again, and is then listed again.
    if (const auto used = m_usedWords.find(text); used != m_usedWords.end())
        m_usedWords.erase(used);
    // Takes the button whether or not the word was spelled. If the word still lies on the board,
    // the next OnFocus lists it again.
    RemoveButtons([text](const DictionaryLookupButton& button) { return button.GetWord().m_text == text; });
}

void DictionaryScreen::Cleanup() {
    m_buttonParent->DestroyChildren();
    // Handles must go together with their nodes, since Select and GetNoticeText use each entry of
    // m_buttons without checking it.
    m_buttons.clear();
}

void DictionaryScreen::RemoveButtons(const std::function<bool(const DictionaryLookupButton&)>& shouldGo) {
    // The predicate also destroys the button. That works because std::erase_if calls it exactly
    // once for each element.
    std::erase_if(m_buttons, [&shouldGo](DictionaryLookupButton* button) {
        if (!shouldGo(*button))
            return false;
        // Hidden first, so the button is out of sight however late its destruction takes effect.
        button->GetNode().SetActive(false);
        button->GetNode().Destroy();
        return true;
    });
}

void DictionaryScreen::Select(DictionaryLookupButton* selected) {
    m_selected = selected;
    // Every button is told, not just the two that change; null therefore deselects them all.
    for (const DictionaryLookupButton* button : m_buttons)
        button->GetNode().Require<Animator>().SetBool("selected", button == selected);
}

void DictionaryScreen::LookupWord(DictionaryLookupButton& button) {
    // Selected before anything else, because the callback below compares the asking button with
    // the selection.
    Select(&button);
    // Only successful answers are cached, so this path can report success, and a failed lookup is
    // tried again at the next tap.
    if (button.m_cachedText)
        return OnLookupComplete(true, *button.m_cachedText);

    ClearText();
    m_page->Play("DictionaryScreenIdle");
    const std::string& word = button.GetWord().m_text;
    PlayerProgress::Instance().m_analytics.SendDesignEvent("DictionaryScreen:DictionaryLookup:" + word);
    // A button never outlives its screen.
    OnlineManager::Instance().m_actions.LookupWord(
        word, [this, asker = Handle(button)](bool success, const std::string& text) {
            // The text is cached even if another word has been tapped since. Tap one word, then a
            // second before the first answer: the first text is kept for later, and the page goes
            // on waiting for the second. The asker is checked in both conditions, because with
            // nothing selected two empty handles would compare as equal.
            if (asker && success)
                asker->m_cachedText = text;
            if (asker && asker.Get() == m_selected.Get())
                OnLookupComplete(success, text);
        });
}

void DictionaryScreen::OnLookupComplete(bool success, std::string_view text) {
    // A failure text containing "404" means the dictionary lacks the word and gets the same notice
    // as an answer with nothing fit to show. Any other failure text is shown as it came.
    if (!success)
        PlayLookupFailure(text.find("404") != text.npos ? NOT_FOUND : text);
    else if (const auto definition = ReadDefinition(text))
        Show(*definition);
    else
        PlayLookupFailure(NOT_FOUND);
}

void DictionaryScreen::Show(const Definition& definition) {
    m_wordText->SetText(definition.m_word);
    m_wordTypeText->SetText(definition.m_partOfSpeech);
    m_definitionText->SetText(definition.m_text);
    SetOptionalText(*m_exampleText, definition.m_example);
    SetOptionalText(*m_linkText, definition.m_source);
    // Goes back to the top, since the previous entry may have been scrolled down.
    m_entry->SetOffset(0);
    m_page->Restart("DictionaryScreenDefinitionAppear");
}

void DictionaryScreen::ClearText() {
    // The notice is not among these, so clearing a definition leaves the prompt in place.
    for (Handle<Label>* text : {&m_wordText, &m_wordTypeText, &m_definitionText, &m_exampleText, &m_linkText})
        (*text)->SetText("");
}

void DictionaryScreen::PlayLookupFailure(std::string_view message) {
    // Unlike the fields of a Definition, this message can be raw text from the request, so it is
    // escaped here.
    m_noticeText->SetText(EscapeMarkup(message));
    m_page->Restart("DictionaryScreenDefinitionError");
}

void DictionaryScreen::ToggleInfoScreen() {
    m_infoScreen->SetActive(!m_infoScreen->GetIsActive());
}

void DictionaryScreen::OnBackPressed() {
    // The first press only closes the info overlay; the next one leaves the screen.
    if (m_infoScreen->GetIsActive())
        ToggleInfoScreen();
    else
        GoBack();
}

} // namespace glyph
