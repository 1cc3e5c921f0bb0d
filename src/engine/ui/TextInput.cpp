/*
 * Turns clicks and keystrokes into edits of one line, held as code points with a caret index into
 * them. A change to the text or the caret ends in Show, which copies that state to the label,
 * placeholder and caret. OnLateUpdate then slides the label so that the caret stays inside the
 * parent. Insert is the one way in for characters, so Admit and the length limit bind values set
 * from code as well as typed ones. m_caretIndex must not pass the end of m_characters, since
 * inserting or erasing beyond it throws.
 */
#include "engine/ui/TextInput.h"

#include "core/Utf8.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

namespace glyph {
namespace {

constexpr char32_t PASSWORD_DOT = U'•';
constexpr double BLINK_SECONDS = 1;

std::optional<char32_t> Admit(char32_t character, TextContent content) {
    const auto isIn = [character](char32_t first, char32_t last) { return character >= first && character <= last; };
    if (content == TextContent::LETTERS && isIn('a', 'z'))
        return character - 'a' + 'A';
    // Control codes are refused for every content, so a pasted line break or tab cannot enter the
    // single line.
    const bool isRefused = isIn(0, 0x1F) || isIn(0x7F, 0x9F) || character == REPLACEMENT_CHARACTER ||
                           (content == TextContent::LETTERS && !isIn('A', 'Z')) ||
                           (content == TextContent::DIGITS && !isIn('0', '9')) ||
                           (content == TextContent::EMAIL && character == ' ');
    return isRefused ? std::nullopt : std::optional(character);
}

} // namespace

REGISTER_COMPONENT(TextInput);

void TextInput::Describe(ComponentTable<TextInput>& table) {
    table.Inherit<Control>()
        .Field("content", &TextInput::m_content)
        .Field("maxLength", &TextInput::m_maxLength)
        .Field("value", &TextInput::SetText)
        .Field("change", &TextInput::m_change)
        .Field("submit", &TextInput::m_submit)
        .Field("endEdit", &TextInput::m_endEdit)
        .Ref("inputText", &TextInput::m_label)
        .Ref("inputCaret", &TextInput::m_caret)
        .OptionalRef("inputPlaceholder", &TextInput::m_placeholder);
}

std::string TextInput::GetText() const {
    return EncodeUtf8(m_characters);
}

void TextInput::SetText(std::string_view text) {
    m_characters.clear();
    m_caretIndex = 0;
    Insert(text);
    Show();
}

void TextInput::SetContent(TextContent content) {
    m_content = content;
    // Filters the present text again under the new rule: "ab1" becomes "AB" for LETTERS.
    SetText(GetText());
}

void TextInput::OnClicked(const PointerEvent& event) {
    // Focus comes first, because OnFocusChanged puts the caret at the end and would undo the
    // clicked position.
    SetFocus(true);
    m_caretIndex = std::min<size_t>(m_label->FindCaret(event.m_position), m_characters.size());
    Show();
}

void TextInput::OnLateUpdate() {
    if (!GetHasFocus())
        return;
    m_caret->SetOpacity(std::fmod(Time::GetRealElapsed() - m_blinkStart, BLINK_SECONDS) < BLINK_SECONDS / 2);

    Node& text = m_label->GetNode();
    Layout::Rebuild(text);
    const float room = text.GetParent()->GetSize().x - m_caret->GetSize().x;
    const float caret = m_label->GetCaretRect(static_cast<int>(m_caretIndex)).m_min.x - text.GetRect().m_min.x;
    // The shift is zero or less, and changes no more than it must. With room 100 and the caret at
    // the end of a text 150 wide, it goes from 0 to -50. Home then brings it to 0, as the caret
    // may not lie left of the parent. If the text shrinks to 120 instead, leastShift pulls it to
    // -20, so no gap opens on the right.
    const float leastShift = std::min({room - text.GetSize().x, room - caret, 0.0f});
    const float shift = std::max({std::min(text.GetAnchoredPosition().x, room - caret), -caret, leastShift});
    text.SetAnchoredPosition({shift, 0});
    m_caret->SetAnchoredPosition({shift + caret, 0});
}

void TextInput::OnFocusChanged(bool hasFocus) {
    Control::OnFocusChanged(hasFocus);
    Input::SetWantsText(hasFocus);
    m_caretIndex = m_characters.size();
    Show();
    if (hasFocus)
        return;
    // Without focus OnLateUpdate returns early, so the slide has to be undone here.
    m_label->GetNode().SetAnchoredPosition(Vec2(0));
    if (!GetNode().GetIsBeingDestroyed())
        m_endEdit.Invoke(GetNode(), GetText());
}

void TextInput::OnKeystroke(const Keystroke& keystroke) {
    if (keystroke.m_key == Key::ESCAPE || keystroke.m_key == Key::ENTER) {
        Input::ConsumeKey(*keystroke.m_key);
        SetFocus(false);
        if (keystroke.m_key == Key::ENTER)
            m_submit.Invoke(GetNode(), GetText());
        return;
    }

    const size_t length = m_characters.size();
    keystroke.m_key ? Edit(*keystroke.m_key) : Insert(keystroke.m_text);
    Show();
    // One keystroke either adds or removes, so an equal length means equal text: caret moves and
    // refused characters announce nothing.
    if (m_characters.size() != length)
        m_change.Invoke(GetNode(), GetText());
}

void TextInput::Insert(std::string_view text) {
    for (const char32_t typed : DecodeUtf8(text)) {
        if (const auto character = Admit(typed, m_content); character && m_characters.size() < m_maxLength)
            m_characters.insert(m_caretIndex++, 1, *character);
    }
}

void TextInput::Edit(Key key) {
    // What is typed into a field is no shortcut for anyone else.
    Input::ConsumeKey(key);
    // Backspace at the start matches no branch. Delete needs no guard, as erasing at the very end
    // is allowed and removes nothing.
    if (key == Key::BACKSPACE && m_caretIndex > 0)
        m_characters.erase(--m_caretIndex, 1);
    else if (key == Key::DELETE)
        m_characters.erase(m_caretIndex, 1);
    else if (key == Key::LEFT && m_caretIndex > 0)
        --m_caretIndex;
    else if (key == Key::RIGHT && m_caretIndex < m_characters.size())
        ++m_caretIndex;
    else if (key == Key::HOME || key == Key::END)
        m_caretIndex = key == Key::HOME ? 0 : m_characters.size();
}

void TextInput::Show() {
    // A template sets the value before it has bound the parts.
    if (!m_label || !m_caret)
        return;
    const bool isSecret = m_content == TextContent::PASSWORD;
    m_label->SetRichText(false);
    // One dot for each code point keeps caret indices the same in the label and in m_characters.
    m_label->SetText(EncodeUtf8(isSecret ? std::u32string(m_characters.size(), PASSWORD_DOT) : m_characters));
    if (m_placeholder)
        m_placeholder->SetActive(m_characters.empty());
    m_caret->SetOpacity(GetHasFocus());
    m_blinkStart = Time::GetRealElapsed();
}

} // namespace glyph
