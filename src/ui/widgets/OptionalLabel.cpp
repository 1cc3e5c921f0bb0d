/*
 * Sets a label's text and keeps its node active only while that text isn't empty.
 */
#include "ui/widgets/OptionalLabel.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace glyph {

void SetOptionalText(Label& label, std::string_view text) {
    label.SetText(text);
    label.GetNode().SetActive(!text.empty());
}

} // namespace glyph
