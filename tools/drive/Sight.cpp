/*
 * Works out what a player could see and press. GetShownNodes walks the scenes into a flat list,
 * which the text and search functions filter by label, path and view. Reach calls FindReachable
 * again and again until the target holds still, and in between FindReachable may turn a list's
 * wheel to bring it closer. Nothing is kept between calls, so each one sees the scene as it is
 * then.
 */
#include "Sight.h"

#include "Driver.h"
#include "core/Utf8.h"
#include "engine/math/ParseValue.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/text/Label.h"
#include "engine/ui/Control.h"
#include "engine/ui/ScrollView.h"

#include <fmt/format.h>

#include <ranges>

namespace glyph {
namespace {

constexpr float FAINTEST_OPACITY = 0.05f;
// Something that bobs for ever is tapped all the same.
constexpr int MOST_FRAMES_TO_SETTLE = 30;

// Opacity multiplies down the tree: a child at 0.2 under a parent at 0.2 comes to 0.04 and counts
// as hidden. A hidden or inactive node takes its whole subtree with it.
void GatherShown(Node& node, float opacity, std::vector<Node*>& nodes) {
    opacity *= node.GetOpacity();
    if (!node.GetIsActive() || opacity < FAINTEST_OPACITY)
        return;
    nodes.push_back(&node);
    for (Node* child : node.GetChildren())
        GatherShown(*child, opacity, nodes);
}

const Label* FindShownLabel(const Node& node) {
    const auto* label = node.GetComponent<Label>();
    return label && label->GetIsEnabled() && label->GetIsVisible() ? label : nullptr;
}

// "Shop/Buy" is a Buy anywhere under a Shop.
bool GetHasPath(const Node& node, std::string_view path) {
    // The last part must be the node's own name, and the rest is matched in the same way against
    // each node above, so levels between may be skipped. Without a slash the loop does not run and
    // the name alone decides.
    const auto slash = path.rfind('/');
    if (node.GetName() != path.substr(slash + 1))
        return false;
    for (const Node* above = node.GetParent(); above && slash != path.npos; above = above->GetParent()) {
        if (GetHasPath(*above, path.substr(0, slash)))
            return true;
    }
    return slash == path.npos;
}

// Nothing that does not belong to it lies in the way, and the control that a press would reach is ready for one.
bool GetIsReachable(Node& node) {
    if (!GetIsInView(node))
        return false;
    // Outside a canvas there is no hit test, so being in view is enough.
    if (!node.GetComponentInParent<Canvas>())
        return true;
    const Node* hit = EventSystem::HitTest(GetScreenPosition(node));
    const auto* control = hit ? hit->GetComponent<Control>() : nullptr;
    // The hit may be above the node, as a button is above its label, or below it, as an icon is
    // below its button.
    return hit && (node.GetIsUnder(*hit) || hit->GetIsUnder(node)) && (!control || control->GetIsInteractable());
}

// Turns the wheel over the list that hides the node, if that list is not itself covered.
void ScrollTowards(Node& node) {
    // Goes outwards from the node and passes over lists that already show its middle, so with
    // nested lists the one that really hides it is turned.
    for (Node* above = node.GetParent(); above; above = above->GetParent()) {
        const auto* view = above->GetComponent<ScrollView>();
        if (!view || above->GetWorldBounds().Contains(GetScreenPosition(node)) || !GetIsReachable(*above))
            continue;
        const Vec2 away = GetScreenPosition(node) - GetScreenPosition(*above);
        // The pointer is moved over the list first, so that the wheel turns there. Each call gives
        // one small turn, and a far-off node takes many.
        Input::FeedPointer({PointerChange::MOUSE, PointerPhase::MOVE, GetScreenPosition(*above)});
        return Input::FeedWheel({0, (view->GetIsHorizontal() ? -away.x : away.y) > 0 ? 0.25f : -0.25f});
    }
}

} // namespace

std::vector<Node*> GetShownNodes() {
    std::vector<Node*> nodes;
    for (Node* scene : World::Get().GetScenes() | std::views::reverse)
        GatherShown(*scene, 1, nodes);
    return nodes;
}

// Nodes on a canvas are already placed in screen terms, while others go through the main camera if
// there is one.
Vec2 GetScreenPosition(const Node& node) {
    const Vec2 middle = node.GetWorldBounds().GetCentre();
    return node.GetComponentInParent<Canvas>() || !Camera::GetMain() ? middle
                                                                     : Camera::GetMain()->WorldToScreen(middle);
}

// The node's middle decides, so one that is half cut off may still count.
bool GetIsInView(const Node& node) {
    return Rect{Vec2(0), World::Get().GetDisplay().m_size}.Contains(GetScreenPosition(node)) &&
           Mask::GetIsUnmasked(node, node.GetWorldBounds().GetCentre());
}

std::string GetShownText(const Label& label) {
    // A text still being typed out gives just the part shown: "Hello" with 3 characters visible is
    // "Hel". The limit is raised to 0 because a negative one would turn into a huge length.
    std::u32string characters = label.GetParsedText().substr(0, std::max(label.GetMaxVisibleCharacters(), 0));
    std::erase(characters, RichText::SPRITE_CHARACTER);
    return fmt::format("{}", fmt::join(Split(EncodeUtf8(characters)), " "));
}

std::vector<std::string> GetVisibleTexts() {
    std::vector<std::string> texts;
    for (const Node* node : GetShownNodes()) {
        if (const Label* label = FindShownLabel(*node); label && GetIsInView(*node))
            texts.push_back(GetShownText(*label));
    }
    std::erase(texts, "");
    return texts;
}

std::string DescribeScreen() {
    return fmt::format("On screen:\n  {}", fmt::join(GetVisibleTexts(), "\n  "));
}

Node* FindReachable(std::string_view target) {
    std::vector<Node*> matches;
    const std::vector<Node*> shown = GetShownNodes();
    for (Node* node : shown | std::views::reverse) {
        if (const Label* label = FindShownLabel(*node); label && GetShownText(*label) == target)
            matches.push_back(node);
    }
    // A title may read the same as a button, so what is on a control comes first.
    std::ranges::copy_if(shown | std::views::reverse, std::back_inserter(matches),
                         [target](const Node* node) { return GetHasPath(*node, target); });
    // The partition is stable, so within each group labels still come before paths, and later
    // nodes before earlier ones.
    std::ranges::stable_partition(matches, [](const Node* node) { return node->GetComponentInParent<Control>(); });

    for (Node* match : matches) {
        if (GetIsReachable(*match))
            return match;
        ScrollTowards(*match);
        // Once a wheel turn has been fed, the search stops, so that a second match does not turn
        // another list in the same pass. The caller gets null and tries again.
        if (Input::GetWheel() != Vec2(0))
            break;
    }
    return nullptr;
}

bool GetIsOnScreen(std::string_view text) {
    return std::ranges::any_of(GetVisibleTexts(), [text](const auto& shown) { return shown.find(text) != shown.npos; });
}

Vec2 Reach(Driver& driver, std::string_view target) {
    // "@0.5,0.25" is a share of the display: at 400 by 800 it is the point 200, 200. It is
    // returned at once, with no check of what lies there.
    if (const auto shares = Split(target.substr(1), ','); target.starts_with('@') && shares.size() == 2)
        return Vec2(ParseValue<float>(shares[0]), ParseValue<float>(shares[1])) * driver.GetDisplay().m_size;

    std::optional<Vec2> place;
    int framesInReach = 0;
    driver.WaitUntil(
        [&] {
            const Node* node = FindReachable(target);
            // The place must be found on two checks in a row, less than 0.1 apart, so that a
            // sliding button is not tapped where it was. Losing sight of it clears the place but
            // not the count of moving checks, and the 31st of those is accepted as it is.
            const auto before = std::exchange(place, node ? std::optional(GetScreenPosition(*node)) : std::nullopt);
            return place && before &&
                   (glm::distance(*place, *before) < 0.1f || ++framesInReach > MOST_FRAMES_TO_SETTLE);
        },
        fmt::format("\"{}\" cannot be reached", target));
    return *place;
}

} // namespace glyph
