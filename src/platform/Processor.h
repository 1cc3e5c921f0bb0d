// What the machine can be asked to do.
#pragma once

namespace glyph {

// Whether its cores add up to more than 18 GHz. False when the system does not say.
bool GetIsFastDevice();

} // namespace glyph
