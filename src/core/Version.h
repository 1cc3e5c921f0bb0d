// Which release this is, and where it runs.
#pragma once

#include <string_view>

namespace glyph {

constexpr std::string_view APP_VERSION = "1.0.0";
constexpr std::string_view PLATFORM_NAME = "Linux";

// Compares all but the last of the dotted numbers, since a patch is no new release. False when the two are not of the
// same form, or either is not made of numbers.
bool GetIsOlderRelease(std::string_view version, std::string_view other);

} // namespace glyph
