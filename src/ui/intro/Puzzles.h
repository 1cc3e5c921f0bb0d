// Where a puzzle's script is found, and which lesson it counts for. A puzzle is a script under tutorials/puzzles that
// deals its own line-up, and whose root may name the lesson: <Script name start tutorialID="1_TutorialData">.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace glyph {

// Throws std::invalid_argument for a name that is not a safe id (GetIsSafeID), since it becomes part of a path.
std::filesystem::path GetPuzzleScript(std::string_view puzzle);
// Empty for a puzzle that counts for no lesson. Throws AssetError for one that cannot be read.
std::string GetTutorialID(std::string_view puzzle);

} // namespace glyph
