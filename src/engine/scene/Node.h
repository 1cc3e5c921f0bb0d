// One object of the scene tree. Every node has a transform and a rectangle, so the board and the interface are built
// from the same pieces; what a node does comes from its components.
#pragma once

#include "engine/math/Affine.h"
#include "engine/scene/Component.h"

#include <string>
#include <typeinfo>

namespace glyph {

struct Blueprint;

// A node's place in its parent. The anchors are shares of the parent's rectangle, from (0, 0) at the bottom left; the
// node is as large as the space between them plus m_sizeDelta, and its pivot lies m_anchoredPosition away from them.
// Under a parent with no size, as on the board, these are simply a size and a position.
struct Placement {
    bool operator==(const Placement&) const = default;

    Vec2 m_anchorMin{0.5f};
    Vec2 m_anchorMax{0.5f};
    Vec2 m_pivot{0.5f};
    Vec2 m_sizeDelta{0};
    Vec2 m_anchoredPosition{0};
    Vec2 m_scale{1};
    float m_rotation = 0;
};

// How small something can be made along one axis, and how large it would like to be.
struct SizeRange {
    float m_min = 0;
    float m_preferred = 0;
};

// What layout has worked out for a node. It holds until something at or under that node changes.
struct LayoutMemo {
    std::optional<SizeRange> m_width;
    std::optional<SizeRange> m_height;
    // The width that the height was measured at.
    float m_measuredAt = 0;
    // The rectangle that the children were placed in.
    std::optional<Rect> m_arrangedIn;
};

class Node final : public SceneObject {
public:
    static void Describe(ComponentTable<Node>& table);

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The names from the scene down, for messages.
    std::string GetPath() const;

    // The tree. Later siblings draw over earlier ones.

    Node* GetParent() const { return m_parent; }
    // The scene's root.
    Node& GetScene();
    // Copy the list before a loop that may add, move or reorder children.
    const std::vector<Node*>& GetChildren() const { return m_children; }
    Node& AddChild(std::string name);
    void SetParent(Node& parent, bool keepWorldPosition = false);
    int GetSiblingIndex() const;
    // The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // True for the node itself too.
    bool GetIsUnder(const Node& ancestor) const;
    Node* FindChild(std::string_view name) const;
    // The nearest descendant with the name. Each part of "Face/Eye" is looked for under the one before.
    Node* Find(std::string_view path) const;

    // Another one as its template made it, with this one's placement and activity. Throws for a node made by code.
    Node& Clone(Node& parent) const;

    // The node stays whole until the end of the frame.
    void Destroy();
    // Hides the children at once, so that a list can be refilled within the frame.
    void DestroyChildren();
    bool GetIsBeingDestroyed() const { return m_isDoomed || (m_parent && m_parent->GetIsBeingDestroyed()); }

    // Activity, opacity and muting, all of which children inherit.

    bool GetIsActive() const { return m_isActive; }
    bool GetIsActiveInHierarchy() const { return m_isActiveInHierarchy; }
    void SetActive(bool isActive);
    float GetOpacity() const { return m_opacity; }
    void SetOpacity(float opacity) { m_opacity = Clamp01(opacity); }
    float GetInheritedOpacity() const { return m_opacity * (m_parent ? m_parent->GetInheritedOpacity() : 1); }
    // From 0 to 1, the node and all under it lose their colour but keep their lightness, so that what is drawn stays
    // opaque and as legible as before: the look of a control that cannot be used.
    float GetMuting() const { return m_muting; }
    void SetMuting(float muting) { m_muting = Clamp01(muting); }
    // Moved in this frame by an idle animation, a loop that plays by itself, and by nothing else since it moved it in
    // the frame before: the window may show what that alone changes of all under it at a lower rate than other
    // changes.
    bool GetIsMovedIdly() const { return m_isMovedIdly && GetIsStillMovedIdly(); }
    // Said by what moved it in this frame, once it has: whether that was an idle animation, and where it found it.
    void SetMovedIdly(bool isIdle, const Affine& from);

    // Components. T may be any base class or interface. Searches start at this node and include inactive ones.

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto& component = static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
        Awaken();
        return component;
    }
    const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (auto* match = As<T>(component.get()))
                return match;
        }
        return nullptr;
    }
    // Throws when there is none.
    template <class T>
    T& Require() const {
        T* component = GetComponent<T>();
        if (!component)
            throw std::logic_error(GetPath() + " has no " + typeid(T).name());
        return *component;
    }
    template <class T>
    T* GetComponentInParent() const {
        T* own = GetComponent<T>();
        return own || !m_parent ? own : m_parent->GetComponentInParent<T>();
    }
    template <class T>
    T* GetComponentInChildren() const {
        T* found = GetComponent<T>();
        for (auto child = m_children.begin(); !found && child != m_children.end(); ++child)
            found = (*child)->GetComponentInChildren<T>();
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> found;
        VisitComponents([&found](Component& component) {
            if (auto* match = As<T>(&component))
                found.push_back(match);
        });
        return found;
    }

    // Calls the operation on the nearest component that has it, here or above. False when none has.
    bool Send(std::string_view operation, std::string_view argument = {});

    // Geometry.

    const Placement& GetPlacement() const { return m_placement; }
    void SetPlacement(const Placement& placement);
    Vec2 GetAnchoredPosition() const { return m_placement.m_anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    Vec2 GetSizeDelta() const { return m_placement.m_sizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 GetPivot() const { return m_placement.m_pivot; }
    void SetPivot(Vec2 pivot);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 GetScale() const { return m_placement.m_scale; }
    void SetScale(Vec2 scale);
    float GetRotation() const { return m_placement.m_rotation; }
    void SetRotation(float degrees);

    // Of the pivot, from the parent's pivot.
    Vec2 GetLocalPosition() const;
    void SetLocalPosition(Vec2 position);
    Vec2 GetWorldPosition() const { return GetWorldTransform().m_origin; }
    void SetWorldPosition(Vec2 position);
    Vec2 GetSize() const { return GetRect().m_size; }
    // In the node's own space, whose origin is the pivot.
    const Rect& GetRect() const {
        if (m_isGeometryStale)
            RefreshGeometry();
        return m_rect;
    }
    Rect GetWorldBounds() const { return GetWorldTransform().Apply(GetRect()); }
    const Affine& GetWorldTransform() const {
        if (m_isGeometryStale)
            RefreshGeometry();
        return m_worldTransform;
    }
    Vec2 ToLocal(Vec2 worldPoint) const { return GetWorldTransform().GetInverse().Apply(worldPoint); }

    // Layout.

    // A rectangle in the parent's space that takes the place of the anchors and the size, which stay as authored. The
    // anchored position still shifts the node, so a clip can move a child that a row has placed.
    const std::optional<Rect>& GetLayoutSlot() const { return m_layoutSlot; }
    void SetLayoutSlot(std::optional<Rect> slot);
    // Clears the memo of this node and of all above it. Changes of size, activity and children do so by themselves.
    void InvalidateLayout();
    LayoutMemo& GetLayoutMemo() const { return m_layoutMemo; }

private:
    // A final class is told by its type alone, which is far quicker to ask than a cast that searches the hierarchy.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_final_v<T>)
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }

    bool GetIsStillMovedIdly() const;
    friend class World;
    friend struct Blueprint;

    explicit Node(std::string name) : m_name(std::move(name)) {}
    ~Node() override;

    Component& Attach(std::unique_ptr<Component> component);
    // Runs the creation and enable hooks that are due in this subtree.
    void Awaken();
    void RefreshActivity();
    void Detach();
    // Runs the last hooks of this subtree, and frees it.
    void Delete();
    void VisitComponents(const std::function<void(Component&)>& visit) const;
    Rect GetAnchoredArea() const;
    void InvalidateGeometry();
    void RefreshGeometry() const;

    std::string m_name;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children; // owned
    std::vector<std::unique_ptr<Component>> m_components;
    const Blueprint* m_blueprint = nullptr;

    Placement m_placement;
    std::optional<Rect> m_layoutSlot;
    mutable LayoutMemo m_layoutMemo;
    float m_opacity = 1;
    float m_muting = 0;
    // The frame in which it was last moved by an animation's loop, and where that left it.
    uint64_t m_idlyMovedIn = UINT64_MAX;
    Affine m_idlyMovedTo;
    bool m_isMovedIdly = false;
    mutable Affine m_worldTransform;
    mutable Rect m_rect;
    // A stale node's descendants are stale too.
    mutable bool m_isGeometryStale = true;
    bool m_isActive = true;
    bool m_isActiveInHierarchy = true;
    bool m_isDoomed = false;
};

} // namespace glyph
