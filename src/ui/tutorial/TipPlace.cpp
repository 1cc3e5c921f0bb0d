#include "ui/tutorial/TipPlace.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"

#include <algorithm>
#include <limits>

namespace glyph {

float GetTipCover(const Rect& sheet, std::span<const Rect> keepClear) {
    float covered = 0;
    for (const Rect& box : keepClear) {
        const Rect both = sheet.Intersect(box);
        if (!both.GetIsEmpty())
            covered += both.m_size.x * both.m_size.y;
    }
    return covered;
}

std::vector<Rect> GetShownRowBoxes() {
    std::vector<Rect> boxes;
    const GameStateManager* manager = GameStateManager::Find();
    const AnimatedState* view = manager && manager->GetIsGameLoaded() ? manager->GetCurrentAnimatedState() : nullptr;
    if (!view)
        return boxes;
    for (const Handle<CardGroupVisualizer>& row : view->GetVisualizers()) {
        if (!row || !row->GetNode().GetIsActiveInHierarchy())
            continue;
        // With the whole of its body, which an empty row stretches out for the cards to come.
        const Node& node = row->GetNode();
        const Vec2 a = node.ToLocal(row->GetWorldBounds().m_min);
        const Vec2 b = node.ToLocal(row->GetWorldBounds().GetMax());
        const float halfBody = row->GetBodyWidth() / 2;
        const Vec2 low{std::min({a.x, b.x, row->GetBodyMiddle() - halfBody}), std::min(a.y, b.y)};
        const Vec2 high{std::max({a.x, b.x, row->GetBodyMiddle() + halfBody}), std::max(a.y, b.y)};
        const Vec2 c = node.GetWorldTransform().Apply(low);
        const Vec2 d = node.GetWorldTransform().Apply(high);
        boxes.push_back(ToDisplay(node, Rect::FromCorners(glm::min(c, d), glm::max(c, d))));
    }
    return boxes;
}

float GetTipHalfRoom(float areaHeight, float sheetHeight, float edgeGap) {
    return std::max(areaHeight / 2 - edgeGap - sheetHeight, 0.0f);
}

Rect PlaceTip(const TipRoom& room, std::span<const Rect> keepClear) {
    // How far from its edge it may stand: at the edge, or just past any of the boxes, as far as the room allows and
    // never with its far side past the middle, so that a tip at the top is never taken for one at the foot.
    const float roomy = std::min(room.m_area.m_size.y - room.m_edgeGap - room.m_farGap - room.m_size.y,
                                 GetTipHalfRoom(room.m_area.m_size.y, room.m_size.y, room.m_edgeGap));
    std::vector<float> slides{0, std::max(roomy, 0.0f)};
    for (const Rect& box : keepClear) {
        const float past = room.m_isTop ? room.m_area.GetMax().y - room.m_edgeGap - box.m_min.y
                                        : box.GetMax().y - room.m_area.m_min.y - room.m_edgeGap;
        if (past > 0 && past <= roomy)
            slides.push_back(past);
    }
    std::ranges::sort(slides);
    struct Choice {
        Rect m_sheet;
        float m_covered = std::numeric_limits<float>::infinity();
        float m_slide = 0;
    };
    Choice best;
    for (const float left : room.m_lefts) {
        for (const float slide : slides) {
            const float bottom = room.m_isTop ? room.m_area.GetMax().y - room.m_edgeGap - slide - room.m_size.y
                                              : room.m_area.m_min.y + room.m_edgeGap + slide;
            const Rect sheet{{left, bottom}, room.m_size};
            const Choice choice{sheet, GetTipCover(sheet, keepClear), slide};
            if (choice.m_covered < best.m_covered ||
                (choice.m_covered == best.m_covered && choice.m_slide < best.m_slide))
                best = choice;
            if (choice.m_covered == 0)
                break;
        }
    }
    return best.m_sheet;
}

} // namespace glyph
