/*
 * Both kinds of frame fit themselves anew to the world bounds of what they surround in each late
 * update, so they follow rows that move or grow. GroupHighlight surrounds one collider or one row
 * and starts its closing animation when its target or card goes. MultiGroupHighlight surrounds
 * several rows with a single box and is destroyed when none of them is left.
 */
#include "board/groups/GroupHighlight.h"

#include "board/cards/CardVisual.h"
#include "board/groups/CardGroupVisualizer.h"
#include "engine/animation/Animator.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Drawable.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"

namespace glyph {
namespace {

constexpr Vec2 PADDING(0.3f);
constexpr float MIN_MULTI_WIDTH = 20;
// Added to the height as a whole, so half of it lies above the rows and half below.
constexpr float MULTI_HEIGHT_PADDING = 3;

void Frame(Node& node, const Rect& bounds) {
    node.SetWorldPosition(bounds.GetCentre());
    node.SetSizeDelta(bounds.m_size);
}

} // namespace

REGISTER_COMPONENT(GroupHighlight);
REGISTER_COMPONENT(MultiGroupHighlight);

GroupHighlight& GroupHighlight::Create(BoxCollider& target) {
    auto& highlight = Instantiate<GroupHighlight>("GroupHighlight", target.GetNode().GetScene());
    highlight.m_targetCollider = target;
    // A thing that is drawn as a group of its own, such as a row's speech bubble, would cover a frame drawn among the
    // rows: the frame goes just in front of that group instead.
    if (const auto* group = target.GetNode().GetComponentInParent<SortingGroup>()) {
        auto& front = highlight.GetNode().AddComponent<SortingGroup>();
        front.SetLayer(group->GetLayer());
        front.SetOrder(group->GetOrder() + 1);
    }
    return highlight;
}

GroupHighlight& GroupHighlight::Create(CardGroupVisualizer& visualizer, CardVisual* card) {
    auto& highlight = Instantiate<GroupHighlight>("GroupHighlight", visualizer.GetNode().GetScene());
    highlight.m_visualizer = visualizer;
    highlight.m_cardVisual = card;
    // An empty m_cardVisual could mean that no card was given or that the card has since gone.
    // This flag tells the two apart, and only the second ends the highlight.
    highlight.m_hadCard = card != nullptr;
    return highlight;
}

// Only starts the animation. The node still exists afterwards, and the flag keeps OnLateUpdate
// from resizing it.
void GroupHighlight::Cleanup() {
    m_destroying = true;
    GetNode().Require<Animator>().SetBool("gone", true);
}

void GroupHighlight::OnLateUpdate() {
    const bool hasLostCard = m_hadCard && (!m_cardVisual || m_cardVisual->GetIsClearing());
    if (hasLostCard || (!m_targetCollider && !m_visualizer))
        Cleanup();
    // Must come before the bounds are read, because after a lost target both handles may be empty.
    if (m_destroying)
        return;
    // The frame goes round the whole row even when a card was given; the card decides only how
    // long the frame lasts and whether it is opaque.
    Frame(GetNode(),
          (m_visualizer ? m_visualizer->GetWorldBounds() : m_targetCollider->GetWorldBounds()).Grow(PADDING));
    GetNode().Require<Animator>().SetBool("Opaque", !m_cardVisual || !m_cardVisual->GetIsSelected());
}

MultiGroupHighlight& MultiGroupHighlight::Create(Node& parent, std::vector<Handle<CardGroupVisualizer>> visualizers) {
    auto& highlight = Instantiate<MultiGroupHighlight>("MultiGroupHighlight", parent);
    highlight.m_groupVisualizers = std::move(visualizers);
    highlight.SetGlowState(true);
    return highlight;
}

void MultiGroupHighlight::SetGlowState(bool isGlowing) const {
    GetNode().Require<Animator>().SetBool("Opaque", isGlowing);
}

void MultiGroupHighlight::Cleanup() {
    GetNode().Destroy();
}

void MultiGroupHighlight::OnLateUpdate() {
    // Rows that are gone leave the list first, since the code below dereferences every entry and
    // front() needs at least one.
    std::erase_if(m_groupVisualizers, [](const CardGroupVisualizer* row) { return !row; });
    if (m_groupVisualizers.empty())
        return Cleanup();
    Rect box = m_groupVisualizers.front()->GetWorldBounds();
    for (const CardGroupVisualizer* row : m_groupVisualizers) {
        const Rect bounds = row->GetWorldBounds();
        // Widens the box to take in each row. Rows spanning 0 to 8 and 4 to 12 across, and 0 to 2
        // and 5 to 7 in height, give a box of 12 by 7, which is then framed as 20 by 10 about the
        // same centre.
        box = Rect::FromCorners(glm::min(box.m_min, bounds.m_min), glm::max(box.GetMax(), bounds.GetMax()));
    }
    Frame(GetNode(), Rect::FromCentre(box.GetCentre(),
                                      {std::max(box.m_size.x, MIN_MULTI_WIDTH), box.m_size.y + MULTI_HEIGHT_PADDING}));
}

} // namespace glyph
