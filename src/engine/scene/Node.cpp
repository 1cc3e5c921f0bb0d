// A node's place in the tree, and its life. Its geometry is in NodeGeometry.cpp.
#include "engine/scene/Node.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/templates/Blueprint.h"

#include <deque>

namespace glyph {

// Children go before this node's own components, which are freed as members after this body. A
// child does not take itself off the list, so the loop stays valid.
Node::~Node() {
    for (Node* child : m_children)
        delete child;
}

std::string Node::GetPath() const {
    return m_parent ? m_parent->GetPath() + "/" + m_name : m_name;
}

Node& Node::GetScene() {
    return m_parent ? m_parent->GetScene() : *this;
}

Node& Node::AddChild(std::string name) {
    Node& child = *m_children.emplace_back(new Node(std::move(name)));
    child.m_parent = this;
    // Taken over directly: a new node has no components whose hooks would have to run.
    child.m_isActiveInHierarchy = m_isActiveInHierarchy;
    InvalidateLayout();
    return child;
}

void Node::SetParent(Node& parent, bool keepWorldPosition) {
    if (&parent == m_parent)
        return;
    // A scene's root has no parent and stays where it is. Moving a node under itself or a
    // descendant would close the tree into a loop.
    if (!m_parent || parent.GetIsUnder(*this))
        throw std::logic_error(GetPath() + " cannot be moved under " + parent.GetPath());

    // Worked out before the node is detached, while its world transform still follows from the old
    // parent.
    const Affine local = parent.GetWorldTransform().GetInverse() * GetWorldTransform();
    Detach();
    m_parent = &parent;
    parent.m_children.push_back(this);
    // The slot was a rectangle in the old parent's space.
    m_layoutSlot.reset();
    InvalidateGeometry();
    InvalidateLayout();
    if (keepWorldPosition) {
        SetLocalPosition(local.m_origin);
        // A transform flattened to nothing has no rotation or scale to read back, so the node then
        // keeps its own.
        if (local.GetDeterminant() != 0) {
            SetRotation(local.GetRotation());
            SetScale(local.GetScale());
        }
    }
    RefreshActivity();
}

void Node::Detach() {
    // Needs a parent, and leaves m_parent pointing at it. The caller must set a new one, insert
    // the node again or delete it.
    std::erase(m_parent->m_children, this);
    m_parent->InvalidateLayout();
}

int Node::GetSiblingIndex() const {
    return m_parent ? static_cast<int>(std::ranges::find(m_parent->m_children, this) - m_parent->m_children.begin())
                    : 0;
}

void Node::SetSiblingIndex(int index) {
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index] == this)
        return;
    // The index is the place after the move: with A, B, C, moving A to 2 leaves B, C and then
    // gives B, C, A.
    Detach();
    siblings.insert(siblings.begin() + index, this);
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Node::GetIsUnder(const Node& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->GetIsUnder(ancestor));
}

Node* Node::FindChild(std::string_view name) const {
    const auto child = std::ranges::find(m_children, name, &Node::m_name);
    return child != m_children.end() ? *child : nullptr;
}

// Searches level by level, so a child is found before a grandchild. For "Face/Eye" the first Face
// found settles the matter: if it has no Eye below, the result is null, even when another Face has
// one.
Node* Node::Find(std::string_view path) const {
    const auto slash = path.find('/');
    for (std::deque<Node*> open(m_children.begin(), m_children.end()); !open.empty(); open.pop_front()) {
        Node* node = open.front();
        if (node->m_name == path.substr(0, slash))
            return slash == std::string_view::npos ? node : node->Find(path.substr(slash + 1));
        open.insert(open.end(), node->m_children.begin(), node->m_children.end());
    }
    return nullptr;
}

Node& Node::Clone(Node& parent) const {
    if (!m_blueprint)
        throw std::logic_error(GetPath() + " was not made from a template");
    // Built from the blueprint, not from this node, so changes made since to its children or
    // components are not carried over.
    return m_blueprint->Instantiate(parent, [this](Node& clone) {
        clone.SetPlacement(m_placement);
        clone.SetActive(m_isActive);
    });
}

void Node::Destroy() {
    // The flag keeps a node from being queued twice.
    if (!std::exchange(m_isDoomed, true))
        World::Get().m_doomed.emplace_back(this);
}

void Node::DestroyChildren() {
    // Hiding a child runs hooks, which may change the list of children.
    for (Node* child : std::vector(m_children)) {
        child->SetActive(false);
        child->Destroy();
    }
}

void Node::Delete() {
    m_isDoomed = true;
    // The hooks run while the subtree is still whole and in its place: first those for becoming
    // inactive, then each component's End. Only after that is the node unlinked and freed.
    SetActive(false);
    for (Component* component : GetComponentsInChildren<Component>())
        component->End();
    if (m_parent)
        Detach();
    delete this;
}

bool Node::GetIsStillMovedIdly() const {
    // Comparing the transform catches a move made after the animation's, by this node or one above
    // it.
    return m_idlyMovedIn == Time::GetFrameCount() && GetWorldTransform() == m_idlyMovedTo;
}

void Node::SetMovedIdly(bool isIdle, const Affine& from) {
    // A node that loops of several layers move is moved idly only if all are idle.
    if (m_idlyMovedIn == Time::GetFrameCount()) {
        m_isMovedIdly = m_isMovedIdly && isIdle;
        return;
    }
    // An idle move counts only as part of an unbroken run: in frame 42 the last record must be
    // from 41, and the node must be found exactly where that left it. Otherwise something else
    // moved it in between.
    m_isMovedIdly = isIdle && m_idlyMovedIn + 1 == Time::GetFrameCount() && from == m_idlyMovedTo;
    m_idlyMovedIn = Time::GetFrameCount();
    m_idlyMovedTo = GetWorldTransform();
}

void Node::SetActive(bool isActive) {
    if (std::exchange(m_isActive, isActive) == isActive)
        return;
    InvalidateLayout();
    RefreshActivity();
}

// Every flag is settled before any hook runs, since a hook may look at the tree or change it again.
void Node::RefreshActivity() {
    std::vector<Component*> affected;
    const auto settle = [&affected](const auto& self, Node& node) -> void {
        const bool isActive = node.m_isActive && (!node.m_parent || node.m_parent->m_isActiveInHierarchy);
        // A node whose flag does not change ends the descent, since those below depend on it
        // alone. Showing a parent thus leaves a child that was itself set inactive, and all under
        // it, untouched.
        if (std::exchange(node.m_isActiveInHierarchy, isActive) == isActive)
            return;
        for (Node* child : node.m_children)
            self(self, *child);
        for (const auto& component : node.m_components)
            affected.push_back(component.get());
    };
    settle(settle, *this);

    for (Component* component : affected) {
        // Read again here, since the hook of an earlier component may have switched this node
        // since.
        if (!component->m_node->m_isActiveInHierarchy)
            component->StopAllRoutines();
        component->RefreshRunning();
    }
}

// Runs no hooks. Awaken must follow, as it does in AddComponent.
Component& Node::Attach(std::unique_ptr<Component> component) {
    component->m_node = this;
    InvalidateLayout();
    return *m_components.emplace_back(std::move(component));
}

void Node::Awaken() {
    std::vector<Component*> asleep;
    const auto gather = [&asleep](const auto& self, Node& node) -> void {
        // Children come before their parent, so a component's creation hook finds those below it
        // already created. The list is complete before any hook runs, because a hook may add nodes
        // or components.
        for (Node* child : node.m_children)
            self(self, *child);
        for (const auto& component : node.m_components) {
            if (!component->m_isCreated)
                asleep.push_back(component.get());
        }
    };
    gather(gather, *this);

    for (Component* component : asleep)
        component->Create();
    // A second pass, so that no component gathered here starts running before all of them are
    // created.
    for (Component* component : asleep)
        component->RefreshRunning();
}

void Node::VisitComponents(const std::function<void(Component&)>& visit) const {
    // Parents first, unlike Awaken. The visitor must not add or remove components or children, as
    // the lists themselves are being walked.
    for (const auto& component : m_components)
        visit(*component);
    for (const Node* child : m_children)
        child->VisitComponents(visit);
}

bool Node::Send(std::string_view operation, std::string_view argument) {
    // Last first, so that the class that uses a template is asked before the template's own.
    for (auto component = m_components.rbegin(); component != m_components.rend(); ++component) {
        const ComponentType* type = ComponentType::Of(**component);
        if (const auto* found = type ? type->FindOperation(operation) : nullptr) {
            // The search ends with the call, so the iterator is not used again after an operation
            // that may have added components.
            found->m_call(**component, argument);
            return true;
        }
    }
    return m_parent && m_parent->Send(operation, argument);
}

} // namespace glyph
