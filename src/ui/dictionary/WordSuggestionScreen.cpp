/*
 * Checks a typed word against a chain of rules and sends it as a suggestion to add to or remove
 * from the word list. Suggestions holds the rules and remembers the words already sent; the screen
 * feeds it the field, the dropdown and the running game on every update and shows the verdict.
 * Sending asks for the verdict once more, and a successful answer records the word through OnSent,
 * which changes what the next verdict says about it.
 */
#include "ui/dictionary/WordSuggestionScreen.h"

#include "board/game/AnimatedState.h"
#include "core/Strings.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/TextInput.h"
#include "online/OnlineManager.h"
#include "rules/cards/State.h"
#include "rules/words/Letters.h"
#include "rules/words/WordManager.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

using enum SuggestionState;

constexpr size_t SHORTEST = 3;
constexpr size_t LONGEST = 24;

Suggestions::Verdict JudgeExcluded(const std::string& word, const State& game) {
    const std::vector<Word> spelled = game.GetSpelledWords();
    const auto holder =
        std::ranges::find_if(spelled, [&word](const Word& other) { return other.m_text.find(word) != word.npos; });
    // After CARTS alone was spelled, CART is reported as spelled inside CARTS. If CART was spelled
    // as well, the search may still stop at CARTS, so the count looks for an exact match and picks
    // the plain message. The test for end() must come first, because the message below reads the
    // holder.
    if (holder == spelled.end() || std::ranges::count(spelled, word, &Word::m_text) > 0)
        return {ALREADY_SPELLED, fmt::format("'{}' was spelled this game, and cannot be spelled again.", word)};
    return {ALREADY_SPELLED_INSIDE,
            fmt::format("'{}' was spelled inside {}, and cannot be spelled again.", word, holder->m_text)};
}

} // namespace

// The first rule that applies decides, so the order is part of the result. Expects the word in
// upper case, as GetSuggestedWord gives it.
Suggestions::Verdict Suggestions::Judge(const std::string& word, bool isToAdd, const State* game) const {
    // The last word sent is also in m_addedWords, so this must come before that check, or the
    // thanks would never show. After sending one word and then another, the first gets "already
    // suggested" and the second the thanks.
    if (word == m_lastSuggestedWord)
        return {ALREADY_SUGGESTED_SENT, "<color=#FFFF4C>Your suggestion has been received!</color>"};
    // Both limits are allowed lengths: 3 and 24 pass, 2 and 25 do not. size() counts bytes, not
    // characters.
    if (word.size() < SHORTEST)
        return {TOO_SHORT, fmt::format("Word is shorter than {} letters.", SHORTEST)};
    if (word.size() > LONGEST)
        return {TOO_LONG, fmt::format("Word is longer than {} letters.", LONGEST)};
    // The messages below put the word into label text without escaping it, which relies on this
    // check having turned away anything but letters.
    if (!std::ranges::all_of(word, GetIsLetter))
        return {INVALID_WORD, "Suggestions can only contain letters."};
    if (m_addedWords.contains(word))
        return {ALREADY_SUGGESTED, fmt::format("'You've already suggested {}'.", word)};
    // The word list is asked in opposite senses: a word to add must be missing from it, a word to
    // remove must be in it.
    if (isToAdd && WordManager::GetIsWord(word))
        return {ALREADY_ADDED, fmt::format("'{}' is already included in our word list.", word)};
    if (!isToAdd && !WordManager::GetIsWord(word))
        return {REMOVAL_NOT_A_WORD, fmt::format("'{}' can't be removed because it isn't a word.", word)};
    // Without a running game this rule is skipped. With one, it holds for additions and removals
    // alike.
    if (game && game->GetWordState().GetIsWordExcluded(word))
        return JudgeExcluded(word, *game);
    return {VALID, ""};
}

void Suggestions::OnSent(const std::string& word) {
    m_addedWords.insert(word);
    m_lastSuggestedWord = word;
}

REGISTER_COMPONENT(WordSuggestionScreen);

void WordSuggestionScreen::Describe(ComponentTable<WordSuggestionScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("field", &WordSuggestionScreen::m_suggestionField)
        .Ref("category", &WordSuggestionScreen::m_dropdown)
        .Ref("message", &WordSuggestionScreen::m_errorText)
        .OptionalRef("messageBubble", &WordSuggestionScreen::m_errorBubble)
        .Ref("send", &WordSuggestionScreen::m_sendButton)
        .Ref("sendText", &WordSuggestionScreen::m_sendButtonText)
        .Operation("SendSuggestion", &WordSuggestionScreen::SendSuggestion);
}

void WordSuggestionScreen::OnCreate() {
    // In the order of WordSuggestionCategory.
    m_dropdown->SetOptions({"Add Word", "Remove Word - Not a word", "Remove Word - Vulgar", "Remove Word - Offensive"});
}

void WordSuggestionScreen::OnUpdate() {
    // Judged anew on every update, so the message also follows the game and the answer to a sent
    // suggestion, not just typing.
    const auto [state, message] = GetVerdict();
    m_errorText->SetText(message);
    if (m_errorBubble)
        m_errorBubble->SetActive(!message.empty());
    m_sendButton->SetInteractable(state == VALID);
    // The typed word can hold anything at this point, so it is escaped here, while the verdict's
    // message is set as it is because it may carry a color tag.
    m_sendButtonText->SetText(state == TOO_SHORT
                                  ? "Type in a word to suggest"
                                  : fmt::format("Suggest to {}\n'{}'", GetIsSuggestionToAdd() ? "add" : "remove",
                                                EscapeMarkup(GetSuggestedWord())));
}

std::string WordSuggestionScreen::GetSuggestedWord() const {
    // Upper case makes "cat" and "CAT" the same suggestion in every check and in what is sent.
    return ToUpper(m_suggestionField->GetText());
}

bool WordSuggestionScreen::GetIsSuggestionToAdd() const {
    // The dropdown's index is cast straight to the category, so reordering the options alone would
    // send the wrong one. Only the first option adds; the other three remove.
    return static_cast<WordSuggestionCategory>(m_dropdown->GetValue()) == WordSuggestionCategory::ADD_WORD;
}

Suggestions::Verdict WordSuggestionScreen::GetVerdict() const {
    const AnimatedState* view = FindRunningGame();
    return m_suggestions.Judge(GetSuggestedWord(), GetIsSuggestionToAdd(), view ? &view->GetState() : nullptr);
}

void WordSuggestionScreen::SendSuggestion() {
    // The button's state dates from the last update, so the word is judged again at the moment of
    // sending.
    if (GetVerdict().m_state != VALID)
        return;
    // The callback keeps this copy, because the field may hold another word by the time the answer
    // comes. Once recorded, the word is no longer VALID, which disables the button and prevents a
    // second sending.
    const std::string word = GetSuggestedWord();
    OnlineManager::Instance().m_actions.SendWordSuggestion(
        word, static_cast<WordSuggestionCategory>(m_dropdown->GetValue()),
        [screen = Handle(this), word](bool success, const std::string&) {
            // The request itself closes the overlay, or shows its failure there.
            if (screen && success)
                screen->m_suggestions.OnSent(word);
        });
}

} // namespace glyph
