/*
 * Places a line on the wall for the player's own high score and for each rival's that is worth
 * showing. CreateAll runs the rivals through SelectRivals and makes one line for each score, whose
 * text and score then stay fixed. From there each line looks after itself: after every frame it
 * takes its height from the score still missing, its width from the camera, and its opacity from
 * how near it is to the ticker and the row.
 */
#include "board/score/HighScoreLine.h"

#include "board/game/AnimatedState.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/looks/CameraController.h"
#include "board/score/TextManager.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr int64_t CLOSEST_SCORES = 5;
// The wall's pattern is this many background scales high.
constexpr float WALL_PERIOD = 10;
constexpr float RESTING_OFFSET = 1.5f;
constexpr float FULLY_OPAQUE = 1000;

} // namespace

REGISTER_COMPONENT(HighScoreLine);

std::vector<PlayerHighscoreData> SelectRivals(std::span<const PlayerHighscoreData> others, GameMode yourMode,
                                              int64_t yourHighscore) {
    // Friends are looked for among all the others, whatever their mode. One friend is enough to
    // leave out everyone who is not a friend.
    const bool hasFriends = std::ranges::any_of(others, &PlayerHighscoreData::m_isFriend);
    std::vector<PlayerHighscoreData> rivals;
    for (const PlayerHighscoreData& other : others) {
        const auto isClose = [&other](int64_t score) {
            // A score below 1 means that there is no line to collide with, so a player without a
            // high score rules out no rival.
            return score >= 1 && std::abs(score - other.m_score) < CLOSEST_SCORES;
        };
        const bool isSameMode =
            other.m_gameMode == yourMode || (GetIsCoopMode(other.m_gameMode) && GetIsCoopMode(yourMode));
        // The order of the input decides between close scores, as the first one taken keeps its
        // place. With your own at 100, rivals at 103, 200, 203 and 205 leave 200 and 205: 103 is
        // too near yours, 203 too near 200, and 205 is exactly 5 away.
        if (other.m_score >= 1 && isSameMode && (other.m_isFriend || !hasFriends) && !isClose(yourHighscore) &&
            std::ranges::none_of(rivals, isClose, &PlayerHighscoreData::m_score))
            rivals.push_back(other);
    }
    return rivals;
}

void HighScoreLine::Describe(ComponentTable<HighScoreLine>& table) {
    table.Ref("text", &HighScoreLine::m_text).Ref("line", &HighScoreLine::m_line);
}

void HighScoreLine::CreateAll(AnimatedState& view) {
    const GameStateManager& manager = view.GetGameStateManager();
    const GameMode gameMode = view.GetState().GetYourGameMode();
    const int64_t highscore = manager.GetProgress().GetHighscore(gameMode);
    if (highscore >= 1)
        Create(view, highscore, "High Score");
    // The source of rivals is optional. Without one, only the player's own line is made.
    if (!manager.m_getOtherHighScores)
        return;
    for (const PlayerHighscoreData& rival : SelectRivals(manager.m_getOtherHighScores(), gameMode, highscore))
        Create(view, rival.m_score, EscapeMarkup(rival.m_displayName) + "'s High Score");
}

void HighScoreLine::Create(AnimatedState& view, int64_t score, std::string_view caption) {
    auto& line = Instantiate<HighScoreLine>("HighScoreLine", view.GetNode());
    line.m_highScore = score;
    line.m_text->SetText(fmt::format("{}: {}", caption, FormatNumber(score)));
}

void HighScoreLine::OnLateUpdate() {
    const CameraController& camera = GetAnimatedState().GetGameStateManager().GetCameraController();
    const EndSequence& ending = GetAnimatedState().GetEndSequence();
    // The subtraction is done in double and only the difference is narrowed. A float holds whole
    // numbers exactly only up to 16,777,216, so narrowing large scores first would make the line
    // jump.
    const auto missing = static_cast<float>(static_cast<double>(m_highScore) - camera.GetAnimatedScore());
    // With nothing missing, the line rests at -1.5 during play. Once the score has passed it, the
    // difference turns negative and the line sinks further.
    const float y = camera.GetBackgroundScale() * WALL_PERIOD * missing / CameraController::TEXTURE_SCALE -
                    (ending.GetIsInEndSequence() ? ending.GetEndSequenceHeightOffset() : RESTING_OFFSET);
    GetNode().SetLocalPosition({0, y});
    m_line->SetSizeDelta({2 * camera.GetCameraWidth() + 2, m_line->GetSizeDelta().y});
    // It gives way to the score as its text meets the score's, and to the row as it passes behind it; at the end, when
    // there is no row, only to the score.
    const float reach = m_text->GetNode().GetWorldBounds().GetMax().y - GetNode().GetWorldPosition().y;
    // This is the gap between the top of the text and the bottom of the ticker. With the node at
    // 2, the text's top at 2.5 and the ticker's bottom at 6, reach is 0.5 and the gap 3.5.
    const float underScore = TextManager::Instance().GetTickerBottom() - GetNode().GetWorldPosition().y - reach;
    // The upper bound is the distance from local height -1, taken as an absolute value, so it
    // never falls below the lower bound of 0, as std::clamp requires. At y = 2 a gap of 3.5 is cut
    // to 3, and at y = -1 the result is 0.
    const float clearance = std::clamp(underScore, 0.0f, ending.GetIsInEndSequence() ? FULLY_OPAQUE : std::abs(y + 1));
    GetNode().Require<Animator>().SetFloat("Opaque", clearance);
}

} // namespace glyph
