// Lets the player propose a word for the dictionary, or against it, and says why when one cannot be sent.
#pragma once

#include "core/Enum.h"
#include "ui/framework/UIScreen.h"

#include <set>

namespace glyph {

class Control;
class Dropdown;
class Label;
class State;
class TextInput;

NAMED_ENUM(SuggestionState, VALID, INVALID_WORD, ALREADY_ADDED, ALREADY_SUGGESTED, ALREADY_SUGGESTED_SENT,
           ALREADY_SPELLED, ALREADY_SPELLED_INSIDE, TOO_SHORT, TOO_LONG, REMOVAL_NOT_A_WORD);

// The suggestions sent in this run, and the judge of the next one. Words are in upper case.
class Suggestions {
public:
    struct Verdict {
        SuggestionState m_state;
        std::string m_message;
    };

    // The game may be null.
    Verdict Judge(const std::string& word, bool isToAdd, const State* game) const;
    void OnSent(const std::string& word);

private:
    std::set<std::string> m_addedWords;
    std::optional<std::string> m_lastSuggestedWord;
};

class WordSuggestionScreen : public UIScreen {
public:
    static void Describe(ComponentTable<WordSuggestionScreen>& table);

    WordSuggestionScreen() : UIScreen(ScreenType::WORD_SUGGESTIONS) {}

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::string GetSuggestedWord() const;
    bool GetIsSuggestionToAdd() const;
    Suggestions::Verdict GetVerdict() const;
    void SendSuggestion();

    Handle<TextInput> m_suggestionField;
    Handle<Dropdown> m_dropdown;
    Handle<Label> m_errorText;
    // What the error text stands in, which is hidden while there is nothing to say.
    Handle<Node> m_errorBubble;
    Handle<Control> m_sendButton;
    Handle<Label> m_sendButtonText;
    Suggestions m_suggestions;
};

} // namespace glyph
