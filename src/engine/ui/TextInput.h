// One line of text that the player types. The label is anchored to the left of a masked parent, and slides to keep the
// caret in view.
#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Control.h"

namespace glyph {

class Label;

// LETTERS takes A to Z only, in capitals. EMAIL takes no spaces. PASSWORD shows dots.
NAMED_ENUM(TextContent, ANY, LETTERS, DIGITS, EMAIL, PASSWORD);

class TextInput : public Control {
public:
    static void Describe(ComponentTable<TextInput>& table);

    std::string GetText() const;
    // Drops what the field would not take. Announces nothing: the events are for what the player does.
    void SetText(std::string_view text);
    void SetContent(TextContent content);

    // Each gives the text.
    Event m_change;
    // Enter was pressed.
    Event m_submit;
    // The field lost the keyboard, for whatever reason.
    Event m_endEdit;

private:
    void OnClicked(const PointerEvent& event) override;
    void OnCreate() override { Show(); }
    void OnLateUpdate() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnKeystroke(const Keystroke& keystroke) override;

    void Insert(std::string_view text);
    void Edit(Key key);
    void Show();

    Handle<Label> m_label;
    Handle<Node> m_placeholder;
    Handle<Node> m_caret;
    TextContent m_content = TextContent::ANY;
    size_t m_maxLength = 256;
    std::u32string m_characters;
    size_t m_caretIndex = 0;
    // The caret stays lit while the player types.
    double m_blinkStart = 0;
};

} // namespace glyph
