/*
 * Turns a puzzle's name into the path of its script, and reads the lesson's ID from that script's
 * root element.
 */
#include "ui/intro/Puzzles.h"

#include "core/TextFunctions.h"
#include "engine/templates/XmlFile.h"

#include <stdexcept>

namespace glyph {

std::filesystem::path GetPuzzleScript(std::string_view puzzle) {
    if (!GetIsSafeID(puzzle))
        throw std::invalid_argument(fmt::format("\"{}\" is not the name of a puzzle", puzzle));
    // For example, "Fork" gives tutorials/puzzles/Fork.xml.
    return std::filesystem::path("tutorials/puzzles") / (std::string(puzzle) + ".xml");
}

std::string GetTutorialID(std::string_view puzzle) {
    return XmlFile(GetPuzzleScript(puzzle)).GetRoot().attribute("tutorialID").value();
}

} // namespace glyph
