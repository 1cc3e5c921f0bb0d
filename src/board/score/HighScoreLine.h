// A score to beat, drawn across the wall. It comes down as the player's own score climbs towards it.
#pragma once

#include "board/game/BoardPart.h"
#include "rules/records/PlayerHighscoreData.h"

#include <span>

namespace glyph {

class Label;

// Those that deserve a line beside your own: in your mode, your friends' if you have any, and none on top of another.
std::vector<PlayerHighscoreData> SelectRivals(std::span<const PlayerHighscoreData> others, GameMode yourMode,
                                              int64_t yourHighscore);

class HighScoreLine : public BoardPart {
public:
    static void Describe(ComponentTable<HighScoreLine>& table);

    static void CreateAll(AnimatedState& view);

private:
    static void Create(AnimatedState& view, int64_t score, std::string_view caption);

    void OnLateUpdate() override;

    Handle<Label> m_text;
    Handle<Node> m_line;
    int64_t m_highScore = 0;
};

} // namespace glyph
