// Which release this is, and where it runs.
#pragma once

#include <string_view>

namespace glyph {

constexpr std::string_view APP_VERSION = "1.0.0";
constexpr std::string_view PLATFORM_NAME = "Linux";

} // namespace glyph
