// A label that shows only while it has something to say, so that a row or panel closes up round a text left out.
#pragma once

#include <string_view>

namespace glyph {

class Label;

void SetOptionalText(Label& label, std::string_view text);

} // namespace glyph
