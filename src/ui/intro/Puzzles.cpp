#include "ui/intro/Puzzles.h"

#include "engine/templates/XmlFile.h"

#include <algorithm>
#include <stdexcept>

namespace glyph {

std::filesystem::path GetPuzzleScript(std::string_view puzzle) {
    const bool isPlain = !puzzle.empty() && std::ranges::all_of(puzzle, [](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_';
    });
    if (!isPlain)
        throw std::invalid_argument(fmt::format("\"{}\" is not the name of a puzzle", puzzle));
    return std::filesystem::path("tutorials/puzzles") / (std::string(puzzle) + ".xml");
}

std::string GetTutorialID(std::string_view puzzle) {
    return XmlFile(GetPuzzleScript(puzzle)).GetRoot().attribute("tutorialID").value();
}

} // namespace glyph
