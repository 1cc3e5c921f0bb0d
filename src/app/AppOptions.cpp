/*
 * Turns the command line into the settings of one run, and finds a data folder for when none is
 * named. Read keeps the defaults of AppOptions.h where an option is absent, and does not call
 * GetUsualDataFolder itself: the folder then stays empty.
 */
#include "app/AppOptions.h"

#include "core/Arguments.h"
#include "core/Strings.h"

#include <fmt/core.h>

namespace glyph {

AppOptions AppOptions::Read(const Arguments& arguments) {
    AppOptions options;
    if (const auto folder = arguments.FindText("--data-dir"); folder && !folder->empty())
        options.m_dataFolder = std::filesystem::absolute(*folder);
    if (const auto size = arguments.FindText("--size"))
        options.m_size = ParseSize(*size);
    options.m_serverUrl = arguments.FindText("--server");
    options.m_serverAuthorities = arguments.FindText("--server-ca").value_or("");
    options.m_accountFile = arguments.FindText("--account").value_or("");
    // Presence is asked first, since a seed of 0 is a seed like another.
    if (arguments.Has("--seed"))
        options.m_seed = arguments.GetNumber("--seed");
    return options;
}

glm::ivec2 AppOptions::ParseSize(std::string_view text) {
    constexpr int SHORTEST = 240;
    constexpr int LONGEST = 8192;
    const auto sides = Split(text, 'x');
    glm::ivec2 size(0);
    // Anything but two parts, such as 414 alone, leaves 0 by 0, and a side that is no number
    // becomes 0, so the range check refuses both. 414x736 passes, with 414 above 240 and 736 under
    // 8192.
    for (int axis = 0; axis < 2 && sides.size() == 2; ++axis)
        size[axis] = ParseNumber<int>(sides[axis]).value_or(0);
    if (std::min(size.x, size.y) < SHORTEST || std::max(size.x, size.y) > LONGEST)
        throw UsageError(fmt::format("a size is written 414x736, each side from {} to {}", SHORTEST, LONGEST));
    return size;
}

std::filesystem::path AppOptions::GetUsualDataFolder() {
    const std::filesystem::path own = "glyph-tumble/data";
    // A relative path is passed over here. With no XDG_DATA_HOME and a HOME of /home/player, the
    // result is /home/player/.local/share/glyph-tumble/data.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return data / own;
    if (const char* home = std::getenv("HOME"); home && *home)
        return home / (".local/share" / own);
    throw std::runtime_error("There is no home folder to keep the game's data in; name one with --data-dir");
}

} // namespace glyph
