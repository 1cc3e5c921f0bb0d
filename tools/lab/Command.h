// The commands of glyph-lab. Each has a file of its own, and registers itself there with one static Command.
#pragma once

#include "core/Arguments.h"

#include <functional>

namespace glyph {

class Command {
public:
    // The command fails by throwing.
    Command(std::string_view name, std::string_view usage, std::function<void(const Arguments&)> run);

    // Returns the program's exit status.
    static int Run(std::vector<std::string> words);

private:
    std::string_view m_usage;
    std::function<void(const Arguments&)> m_run;
};

} // namespace glyph
