/*
 * Colours the bar in two parts: the fill node takes the foreground, the bar's own node the
 * background.
 */
#include "ui/widgets/FillBar.h"

#include "engine/render/Graphic.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(FillBar);

void FillBar::SetColours(const Colour& foreground, const Colour& background) {
    m_fill->Require<Graphic>().SetColour(foreground);
    GetNode().Require<Graphic>().SetColour(background);
}

} // namespace glyph
