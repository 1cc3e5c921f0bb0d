// Building nodes from a blueprint. BlueprintCompiler.cpp makes the blueprint.
#include "engine/templates/Blueprint.h"

#include "engine/scene/World.h"

namespace glyph {
namespace {

void Apply(const std::vector<Blueprint::Assignment>& assignments, Node& node) {
    for (const auto& [target, set] : assignments) {
        if (target == Blueprint::NODE)
            set(node);
        else
            set(*node.GetComponents()[target]);
    }
}

// Keeps a node's landscape: attributes in step with the display.
class OrientationFollower : public Component {
public:
    explicit OrientationFollower(const Blueprint& blueprint) : m_blueprint(blueprint) {}

    void Follow() {
        // The flag starts false, matching the portrait values that Build has already applied, so
        // the first call changes something only on a landscape display.
        if (const bool isLandscape = World::Get().GetDisplay().GetIsLandscape(); isLandscape != m_isLandscape) {
            m_isLandscape = isLandscape;
            Apply(isLandscape ? m_blueprint.m_inLandscape : m_blueprint.m_inPortrait, GetNode());
            GetNode().InvalidateLayout();
        }
    }

private:
    void OnCreate() override {
        Listen(World::Get().m_displayChanged, [this] { Follow(); });
    }

    // Held by reference, as the node holds a pointer, so the blueprint has to outlive the nodes
    // built from it.
    const Blueprint& m_blueprint;
    bool m_isLandscape = false;
};

} // namespace

Node& Blueprint::Instantiate(Node& parent, const std::function<void(Node&)>& prepare) const {
    Node& node = BuildWhole(parent);
    if (prepare)
        prepare(node);
    node.Awaken();
    return node;
}

// Leaves the follower's flag alone, so the next turn of the display still counts as a change and
// replaces this look. A node without landscape values is passed over, but its children are still
// visited.
void Blueprint::Shape(Node& node, bool isLandscape) {
    if (const Blueprint* blueprint = node.m_blueprint; blueprint && !blueprint->m_inLandscape.empty()) {
        Apply(isLandscape ? blueprint->m_inLandscape : blueprint->m_inPortrait, node);
        node.InvalidateLayout();
    }
    for (Node* child : node.GetChildren())
        Shape(*child, isLandscape);
}

void Blueprint::Rehearse(Node& parent) const {
    BuildWhole(parent).Delete();
}

Node& Blueprint::BuildWhole(Node& parent) const {
    Node& node = parent.AddChild({});
    try {
        Build(node, 0);
    } catch (...) {
        // A refusal halfway through must not leave a partly built node under the parent.
        node.Delete();
        throw;
    }
    return node;
}

void Blueprint::Build(Node& node, int depth) const {
    node.m_blueprint = this;
    // Attached in the order of m_classes, because assignments and bindings address components by
    // that index. The follower comes after them so that it shifts none.
    for (const auto* componentClass : m_classes)
        node.Attach(componentClass->m_create());
    Apply(m_assignments, node);
    if (!m_inLandscape.empty())
        static_cast<OrientationFollower&>(node.Attach(std::make_unique<OrientationFollower>(*this))).Follow();

    // Owners have their components by now, since a parent attaches its own before it builds its
    // children. At depth 1, a binding one level up reaches the instance's root, while one two
    // levels up is skipped.
    for (const Binding& binding : m_bindings) {
        // The clone of an inner node is not bound to what was above the original.
        if (binding.m_levelsUp > depth)
            continue;
        Node* owner = &node;
        for (int level = 0; level < binding.m_levelsUp; ++level)
            owner = owner->GetParent();
        try {
            binding.m_ref->m_bind(*owner->GetComponents()[binding.m_component], node);
        } catch (const std::logic_error& error) {
            binding.m_refuse(error.what());
        }
    }

    for (const Blueprint& child : m_children)
        child.Build(node.AddChild({}), depth + 1);
}

} // namespace glyph
