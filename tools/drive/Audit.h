// Checks the interface on screen against what every layout must do.
#pragma once

#include <string>
#include <vector>

namespace glyph {

// A line for each text that overflows its box, each child that runs out of its group, and each text or control that is
// off the display without being in a list that scrolls; for each control too small for a finger; and for each text or
// piece that lies on another that it does not belong to, unless a backdrop hides the one behind.
std::vector<std::string> AuditLayout();

} // namespace glyph
