/*
 * Initialize writes the whole ladder once, as coloured text from DescribeSteps, and keeps the
 * target, the row and the current matches for OnLateUpdate, which places the node beside the
 * target in each frame. The text isn't rebuilt there, so later changes to the matches don't alter
 * the rungs. AnimateOut ends the following before it starts the fade, while Cleanup destroys the
 * node directly.
 */
#include "board/groups/CascadeLine.h"

#include "board/groups/CardGroupVisualizer.h"
#include "board/looks/ColourCycle.h"
#include "engine/animation/Animator.h"
#include "engine/render/Graphic.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "rules/actions/MatchAction.h"

#include <algorithm>

namespace glyph {
namespace {

constexpr float FAINT = 0.4f;
constexpr int COLOUR_DEPTH = 1;
// Beside the target, and well above it.
constexpr Vec2 OFFSET{1, 20};

// True only when every match of the step is among the current ones. A step without matches has to
// be ruled out first, since all_of is true for an empty range and would drop its rung.
bool GetIsStillShown(const MatchAction& action, const MatchesContainer& currentMatches) {
    const MatchesContainer& matches = action.GetMatches();
    return !matches.GetIsEmpty() && std::ranges::all_of(matches, [&](const Match& match) {
        return std::ranges::any_of(currentMatches, [&](const Match& current) { return current.GetIsSameMatch(match); });
    });
}

// A match that carries no indices lights no letter.
bool GetIsMatched(const MatchAction& action, int position) {
    return std::ranges::any_of(action.GetMatches(), [position](const Match& match) {
        return match.m_indices && std::ranges::find(*match.m_indices, position) != match.m_indices->end();
    });
}

} // namespace

REGISTER_COMPONENT(CascadeLine);

void CascadeLine::Describe(ComponentTable<CascadeLine>& table) {
    table.Ref("sprite", &CascadeLine::m_sprite)
        .Ref("text", &CascadeLine::m_text)
        .Ref("score", &CascadeLine::m_scoreText)
        .Ref("lineParent", &CascadeLine::m_lineParent)
        .Field("heightPerCascade", &CascadeLine::m_heightPerCascade);
}

void CascadeLine::OnCreate() {
    m_animator = GetNode().Require<Animator>();
}

std::string CascadeLine::DescribeSteps(int startColourIndex, const MatchesContainer& currentMatches,
                                       std::span<const MatchAction* const> matches) {
    std::string text;
    int rungs = 0;
    for (const MatchAction* action : matches) {
        if (!action->m_currentLineup || GetIsStillShown(*action, currentMatches))
            continue;
        if (rungs > 0)
            text += '\n';
        // The count goes up only for rungs that are written, so a skipped step uses up no colour.
        // With a start of 2 and three steps, the second still shown, the first and third take
        // colours 2 and 3.
        const Colour colour = ColourCycle::GetColour(startColourIndex + rungs++, COLOUR_DEPTH);
        for (int position = 0; position < std::ssize(*action->m_currentLineup); ++position) {
            const Colour ink = colour.WithAlpha(GetIsMatched(*action, position) ? 1 : FAINT);
            text += fmt::format("<color=#{}>{}</color>", ink.ToHex(), (*action->m_currentLineup)[position]);
        }
    }
    return text;
}

void CascadeLine::Initialize(Node& target, int startColourIndex, CardGroupVisualizer& group, int cascadeCount,
                             float yOffset, MatchesContainer currentMatches,
                             std::span<const MatchAction* const> matches) {
    m_target = target;
    m_visualizer = group;
    m_cascadeCount = cascadeCount;
    m_yOffset = yOffset;
    m_text->SetText(DescribeSteps(startColourIndex, currentMatches, matches));
    // Moved only after DescribeSteps has read it. From here on just the count matters, for the
    // height in OnLateUpdate.
    m_otherMatches = std::move(currentMatches);
    m_animator->SetBool("Disappear", false);
    GetNode().SetParent(group.GetNode(), true);
}

void CascadeLine::SetHalfFade(bool isFaded) const {
    m_animator->SetBool("HalfFade", isFaded);
}

void CascadeLine::AnimateOut() {
    m_fadingOut = true;
    m_animator->SetBool("Disappear", true);
}

void CascadeLine::Cleanup() const {
    GetNode().Destroy();
}

void CascadeLine::OnLateUpdate() {
    if (!m_fadingOut && m_target && m_visualizer) {
        const float scale = m_visualizer->GetNode().GetScale().y;
        const float raise = scale * m_yOffset + m_heightPerCascade * static_cast<float>(m_otherMatches.GetCount());
        GetNode().SetWorldPosition(m_target->GetWorldPosition() + OFFSET + Vec2(0, raise));
        m_lineParent->SetScale({m_lineParent->GetScale().x, m_heightPerCascade * static_cast<float>(m_cascadeCount)});
    }
    // Outside the condition, so the score goes on taking the sprite's colour during the fade.
    m_scoreText->SetColour(m_sprite->GetColour());
}

} // namespace glyph
