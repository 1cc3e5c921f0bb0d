/*
 * Fills an overlay with a question and keeps the callback that Confirm runs after closing. Each
 * Ask replaces the callback before it, so only the latest question can be confirmed.
 */
#include "ui/widgets/Confirmation.h"

#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"

namespace glyph {

REGISTER_COMPONENT(Confirmation);

void Confirmation::Describe(ComponentTable<Confirmation>& table) {
    table.Inherit<Overlay>()
        .Ref("question", &Confirmation::m_title)
        .Ref("consequence", &Confirmation::m_consequence)
        .Ref("verb", &Confirmation::m_verb)
        .Ref("confirm", &Confirmation::m_button)
        .Field("destructiveColour", &Confirmation::m_destructiveColour)
        .Field("safeColour", &Confirmation::m_safeColour)
        .Operation("Confirm", &Confirmation::Confirm);
}

void Confirmation::Ask(const Question& question, std::function<void()> onConfirmed) {
    m_title->SetText(question.m_title);
    m_consequence->SetText(question.m_consequence);
    m_verb->SetText(question.m_verb);
    m_button->SetColour(question.m_isDestructive ? m_destructiveColour : m_safeColour);
    m_onConfirmed = std::move(onConfirmed);
    Show();
}

void Confirmation::Confirm() {
    // Closed first, so that a callback which asks again does not have its new question closed.
    Close();
    // Emptied before the call, so a second press runs nothing.
    if (const auto onConfirmed = std::exchange(m_onConfirmed, nullptr))
        onConfirmed();
}

} // namespace glyph
