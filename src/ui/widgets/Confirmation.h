// Asks before something is done that cannot be undone.
#pragma once

#include "engine/math/Colour.h"
#include "ui/widgets/Overlay.h"

namespace glyph {

class Label;
class Slab;

class Confirmation : public Overlay {
public:
    struct Question {
        std::string_view m_title;
        std::string_view m_consequence;
        // The label of the button that goes ahead.
        std::string_view m_verb;
        bool m_isDestructive = true;
    };

    static void Describe(ComponentTable<Confirmation>& table);

    void Ask(const Question& question, std::function<void()> onConfirmed);

private:
    void Confirm();

    Handle<Label> m_title;
    Handle<Label> m_consequence;
    Handle<Label> m_verb;
    Handle<Slab> m_button;
    // Of the button that goes ahead.
    Colour m_destructiveColour;
    Colour m_safeColour;
    std::function<void()> m_onConfirmed;
};

} // namespace glyph
