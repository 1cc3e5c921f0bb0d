/*
 * Shows a text by setting the label and restarting its animation, for direct callers and for
 * notices from sharing alike.
 */
#include "ui/widgets/Toast.h"

#include "core/Service.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "platform/Sharing.h"

namespace glyph {

REGISTER_COMPONENT(Toast);

void Toast::Describe(ComponentTable<Toast>& table) {
    table.Ref("text", &Toast::m_text).Ref("animator", &Toast::m_animator);
}

void Toast::OnStart() {
    // Without a sharing service the toast still serves direct calls to Show.
    if (Sharing* sharing = Service<Sharing>::Find())
        Listen(sharing->m_notice, [this](std::string_view notice) { Show(notice); });
}

void Toast::Show(std::string_view text) {
    m_text->SetText(text);
    // Restarted, so a new text gets its full time.
    m_animator->Restart("Shown");
}

} // namespace glyph
