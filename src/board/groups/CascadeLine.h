// A ladder of the line-ups that a cascade went through, one rung a step, stood beside a target: each rung spells the
// row as it was, with the letters that scored in the step's colour and the rest faint. Steps still being shown are left
// off.
#pragma once

#include "board/game/BoardPart.h"
#include "rules/cards/Match.h"

namespace glyph {

class Animator;
class CardGroupVisualizer;
class Graphic;
class Label;
class MatchAction;

class CascadeLine : public BoardPart {
public:
    static void Describe(ComponentTable<CascadeLine>& table);

    // Colours count on from startColourIndex, one a rung.
    void Initialize(Node& target, int startColourIndex, CardGroupVisualizer& group, int cascadeCount, float yOffset,
                    MatchesContainer currentMatches, std::span<const MatchAction* const> matches);
    // The rungs: one line a step, as markup.
    static std::string DescribeSteps(int startColourIndex, const MatchesContainer& currentMatches,
                                     std::span<const MatchAction* const> matches);

    void SetHalfFade(bool isFaded) const;
    // Fades where it is, and is gone.
    void AnimateOut();
    void Cleanup() const;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Handle<Animator> m_animator;
    Handle<Graphic> m_sprite;
    Handle<Label> m_text;
    Handle<Label> m_scoreText;
    Handle<Node> m_lineParent;
    float m_heightPerCascade = 1;

    Handle<Node> m_target;
    Handle<CardGroupVisualizer> m_visualizer;
    MatchesContainer m_otherMatches;
    int m_cascadeCount = 0;
    float m_yOffset = 0;
    bool m_fadingOut = false;
};

} // namespace glyph
