// A list of puzzles to try, as a puzzle maker lays one out: a button remembers which puzzle is wanted, and the loader
// of the scene that opens next starts that puzzle's script, which then deals its line-up.
#pragma once

#include "engine/text/Label.h"
#include "ui/menu/GameButtons.h"

#include <string>
#include <vector>

namespace glyph {

class PuzzleLoader : public Component {
public:
    static void Describe(ComponentTable<PuzzleLoader>& table);

    // Until the next change of scene, or until a loader has started it.
    static void CachePuzzle(std::string puzzleName) { s_cachedPuzzle = std::move(puzzleName); }
    static const std::string& GetCachedPuzzle() { return s_cachedPuzzle; }

private:
    // A puzzle that this loader does not list starts nothing.
    void OnStart() override;
    void OnDestroy() override { s_cachedPuzzle.clear(); }

    std::vector<std::string> m_puzzles;
    static inline std::string s_cachedPuzzle;
};

// Remembers its puzzle for the scene that another click of its own opens.
class PlayPuzzleButton : public LoadSceneButton {
public:
    static void Describe(ComponentTable<PlayPuzzleButton>& table);

private:
    void OnClick() override { PuzzleLoader::CachePuzzle(m_puzzle); }

    std::string m_puzzle;
};

class PuzzleLabel : public Component {
public:
    static void Describe(ComponentTable<PuzzleLabel>& table);

    void Initialize(const std::string& label) { m_text->SetText(label); }

private:
    Handle<Label> m_text;
};

} // namespace glyph
