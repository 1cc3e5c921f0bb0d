#include "Audit.h"

#include "Sight.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Control.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

#include <fmt/core.h>

#include <array>
#include <ranges>

namespace glyph {
namespace {

constexpr float SMALLEST_CONTROL = 44;
constexpr float TOLERANCE = 1;
// Two things that share less than this, in pixels each way, only touch.
constexpr float SMALLEST_OVERLAP = 3;
constexpr float FAINTEST_OPACITY = 0.05f;
// A backdrop this opaque over this much of the display hides whatever lies behind it.
constexpr float COVER_OPACITY = 0.3f;
constexpr float COVER_SHARE = 0.9f;
// Anything larger is a surface to lay things on, such as the board's own input, rather than a thing on it.
constexpr float LARGEST_PIECE_SHARE = 0.5f;
// What stands on the board: each is a thing of its own, which nothing else may cover.
constexpr std::array BOARD_PIECES{"CardVisual", "PlayerNamePlate", "BookVisual"};

bool GetIsWithin(const Rect& inner, const Rect& outer) {
    const Rect generous = outer.Inset({-TOLERANCE, -TOLERANCE, -TOLERANCE, -TOLERANCE});
    return generous.Contains(inner.m_min) && generous.Contains(inner.GetMax());
}

std::optional<std::string> FindFault(const Node& node) {
    const auto* label = node.GetComponent<Label>();
    const bool hasText = label && !label->GetParsedText().empty();
    if (hasText && label->GetIsOverflowing())
        return fmt::format("\"{}\" overflows its box", GetShownText(*label));

    const Node& parent = *node.GetParent();
    if (const auto* group = parent.GetComponent<LayoutGroup>();
        group && group->GetIsArranging() && LayoutGroup::GetIsInFlow(node) && node.GetLayoutSlot() &&
        !GetIsWithin(*node.GetLayoutSlot(), parent.GetRect()))
        return "runs out of its group";

    const bool isControl = node.GetComponent<Control>() != nullptr;
    if (isControl && std::min(node.GetSize().x, node.GetSize().y) < SMALLEST_CONTROL - TOLERANCE / 2)
        return "is too small for a finger";

    // A side tab's button hangs over the edge on purpose; what counts is that enough of it is left.
    const Rect display{Vec2(0), World::Get().GetDisplay().m_size};
    const Rect bounds = node.GetWorldBounds();
    if (node.GetComponentInParent<ScrollView>() || GetIsWithin(bounds, display))
        return std::nullopt;
    const Vec2 showing = bounds.Intersect(display).m_size / bounds.m_size * node.GetSize();
    if (hasText || (isControl && !(std::min(showing.x, showing.y) >= SMALLEST_CONTROL - TOLERANCE)))
        return "is off the display";
    return std::nullopt;
}

// A text, or a piece: a control, or a thing on the board.
struct Shown {
    const Node* m_node;
    Rect m_bounds;
    std::string m_text;
    // The thing on the board that it is or belongs to.
    const char* m_boardPiece = nullptr;
    // The piece that it is part of, or else the parent that placed it by hand: a card's letter and its score are one.
    const Node* m_owner = nullptr;
    // Where it was drawn, and the opaque panels that it lies on, which hide what they cover of those drawn before.
    int m_order = 0;
    std::vector<std::pair<int, Rect>> m_surfaces;
};

// What a panel behind the things on it hides, and what a list shows of its items.
struct Backing {
    std::vector<std::pair<int, Rect>> m_surfaces;
    Rect m_clip;
    bool m_isInPiece = false;
};

Rect ToScreen(const Node& node, const Rect& bounds) {
    if (node.GetComponentInParent<Canvas>() || !Camera::GetMain())
        return bounds;
    const Vec2 a = Camera::GetMain()->WorldToScreen(bounds.m_min);
    const Vec2 b = Camera::GetMain()->WorldToScreen(bounds.GetMax());
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

const char* FindBoardPiece(const Node& node) {
    for (const auto& component : node.GetComponents()) {
        const auto* type = ComponentType::FindClass(*component);
        for (const char* name : BOARD_PIECES) {
            if (type && type->m_name == name)
                return name;
        }
    }
    return nullptr;
}

bool GetIsPiece(const Node& node) {
    return node.GetComponent<Control>() || (!node.GetComponentInParent<Canvas>() && FindBoardPiece(node));
}

const Node* FindOwner(const Node& node) {
    const Node* owner = &node;
    while (owner && !GetIsPiece(*owner))
        owner = owner->GetParent();
    const Node* parent = node.GetParent();
    return owner ? owner : parent && !parent->GetComponent<LayoutGroup>() ? parent : nullptr;
}

std::optional<Shown> FindShown(const Node& node, const Rect& display) {
    const auto* label = node.GetComponent<Label>();
    if (label && label->GetIsEnabled() && label->GetIsVisible() && !GetShownText(*label).empty()) {
        const Rect bounds = ToScreen(node, node.GetWorldTransform().Apply(label->GetTextBounds()));
        const Node* owner = FindOwner(node);
        const bool isOnBoard = owner && !owner->GetComponentInParent<Canvas>();
        return Shown{&node, bounds, GetShownText(*label), isOnBoard ? FindBoardPiece(*owner) : nullptr, owner};
    }
    const char* piece = node.GetComponentInParent<Canvas>() ? nullptr : FindBoardPiece(node);
    if (!piece && !node.GetComponent<Control>())
        return std::nullopt;
    const Rect bounds = ToScreen(node, node.GetWorldBounds());
    if (bounds.m_size.x * bounds.m_size.y > LARGEST_PIECE_SHARE * display.m_size.x * display.m_size.y)
        return std::nullopt;
    return Shown{&node, bounds, {}, piece, &node};
}

std::string Describe(const Shown& shown) {
    return shown.m_text.empty() ? shown.m_node->GetPath() : fmt::format("\"{}\"", shown.m_text);
}

bool GetIsHidden(const Shown& back, const Shown& front, const Rect& shared) {
    return std::ranges::any_of(front.m_surfaces, [&](const auto& surface) {
        return surface.first > back.m_order && GetIsWithin(shared, surface.second);
    });
}

// The books stand behind the rows, their plates and the screens' controls, which may hide them, and the pile stands
// half out of view at the screen's edge, and sinks out of it at the end.
bool GetIsBook(const Shown& shown) {
    return shown.m_boardPiece == BOARD_PIECES[2];
}

// Cards and their texts pass over one another as they move, and a text on a piece of its own is its label.
std::optional<std::string> FindOverlap(const Shown& back, const Shown& front) {
    if (GetIsBook(back) ? !GetIsBook(front) : GetIsBook(front) && back.m_boardPiece)
        return std::nullopt;
    const Rect shared = back.m_bounds.Intersect(front.m_bounds);
    if (shared.m_size.x < SMALLEST_OVERLAP || shared.m_size.y < SMALLEST_OVERLAP || GetIsHidden(back, front, shared) ||
        back.m_node->GetIsUnder(*front.m_node) || front.m_node->GetIsUnder(*back.m_node) ||
        (back.m_owner && back.m_owner == front.m_owner))
        return std::nullopt;
    if (back.m_boardPiece && back.m_boardPiece == front.m_boardPiece && back.m_boardPiece == BOARD_PIECES[0])
        return std::nullopt;
    if (!back.m_text.empty() && !front.m_text.empty())
        return fmt::format("{} overlaps {}", Describe(front), Describe(back));
    return fmt::format("{} lies on {}", Describe(front), Describe(back));
}

// Everything shown from the back to the front, in layers: each begins with a backdrop that hides those behind it.
void Gather(const Node& node, float opacity, Backing backing, const Rect& display,
            std::vector<std::vector<Shown>>& layers, int& order) {
    opacity *= node.GetOpacity();
    if (!node.GetIsActive() || opacity < FAINTEST_OPACITY)
        return;
    ++order;
    const auto* graphic = node.GetComponent<Graphic>();
    const Rect bounds = ToScreen(node, node.GetWorldBounds());
    const float alpha = graphic && graphic->GetIsVisible() ? graphic->GetColour().a * opacity : 0;
    const Rect covered = bounds.Intersect(display);
    if (alpha >= COVER_OPACITY &&
        covered.m_size.x * covered.m_size.y >= COVER_SHARE * display.m_size.x * display.m_size.y)
        layers.emplace_back();
    if (auto shown = FindShown(node, display); shown && GetIsInView(node)) {
        shown->m_bounds = shown->m_bounds.Intersect(backing.m_clip);
        shown->m_order = order;
        shown->m_surfaces = backing.m_surfaces;
        if (!shown->m_bounds.GetIsEmpty())
            layers.back().push_back(std::move(*shown));
    }
    backing.m_isInPiece = backing.m_isInPiece || GetIsPiece(node);
    if (alpha >= 1 - FAINTEST_OPACITY && !backing.m_isInPiece)
        backing.m_surfaces.emplace_back(order, bounds);
    if (node.GetComponent<ScrollView>())
        backing.m_clip = backing.m_clip.Intersect(bounds);
    for (const Node* child : node.GetChildren())
        Gather(*child, opacity, backing, display, layers, order);
}

std::vector<std::string> FindOverlaps() {
    const Rect display{Vec2(0), World::Get().GetDisplay().m_size};
    std::vector<std::vector<Shown>> layers(1);
    int order = 0;
    for (const Node* scene : World::Get().GetScenes() | std::views::reverse)
        Gather(*scene, 1, {.m_clip = display.Grow(display.m_size)}, display, layers, order);
    std::vector<std::string> faults;
    for (const std::vector<Shown>& layer : layers) {
        for (auto front = layer.begin(); front != layer.end(); ++front) {
            for (auto back = layer.begin(); back != front; ++back) {
                if (const auto overlap = FindOverlap(*back, *front))
                    faults.push_back(fmt::format("{}: {}", front->m_node->GetPath(), *overlap));
            }
            if (front->m_boardPiece && !GetIsBook(*front) && !GetIsWithin(front->m_bounds, display))
                faults.push_back(fmt::format("{}: is off the display", front->m_node->GetPath()));
        }
    }
    return faults;
}

} // namespace

std::vector<std::string> AuditLayout() {
    std::vector<std::string> faults;
    for (const Node* node : GetShownNodes()) {
        if (!node->GetParent() || !node->GetComponentInParent<Canvas>())
            continue;
        if (const auto fault = FindFault(*node))
            faults.push_back(
                fmt::format("{} ({:.0f}x{:.0f}): {}", node->GetPath(), node->GetSize().x, node->GetSize().y, *fault));
    }
    std::ranges::move(FindOverlaps(), std::back_inserter(faults));
    return faults;
}

} // namespace glyph
