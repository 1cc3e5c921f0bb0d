// Keys that answer only in a build with GLYPH_DEVELOPER on, since a player types these letters too.
#pragma once

#include "engine/input/Input.h"

namespace glyph {

bool GetDeveloperKeyDown(Key key);

} // namespace glyph
