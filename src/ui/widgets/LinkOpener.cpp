/*
 * Opens the link that FindLink reports at the click's position; a click that hits no link does
 * nothing.
 */
#include "ui/widgets/LinkOpener.h"

#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "platform/Links.h"

namespace glyph {

REGISTER_COMPONENT(LinkOpener);

void LinkOpener::OnPointerClick(const PointerEvent& event) {
    if (const auto link = GetNode().Require<Label>().FindLink(event.m_position))
        Links::OpenUrl(*link);
}

} // namespace glyph
