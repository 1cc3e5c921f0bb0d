// A template ready to be built: every name looked up and every value parsed, so that making an instance costs little.
#pragma once

#include "engine/scene/ComponentType.h"

#include <string>

namespace glyph {

struct Element;

struct Blueprint {
    struct Assignment {
        // An index into the node's components, or NODE.
        int m_target;
        ComponentType::Setter m_set;
    };
    static constexpr int NODE = -1;

    // Hands this node to a component that is m_levelsUp nodes above it.
    struct Binding {
        int m_levelsUp;
        int m_component;
        const ComponentType::RefInfo* m_ref;
        // Throws AssetError with the element's file and line.
        std::function<void(std::string_view)> m_refuse;
    };

    // Throws AssetError.
    static Blueprint Compile(const Element& root);

    // `prepare` sees the instance when it is whole, before any hook has run.
    Node& Instantiate(Node& parent, const std::function<void(Node&)>& prepare = {}) const;
    // Builds an instance and drops it without running a hook, to find the mistakes that only building shows.
    void Rehearse(Node& parent) const;
    // Gives the node and all under it the look their templates give them for that turn of the display, whichever way
    // it stands, until it turns again.
    static void Shape(Node& node, bool isLandscape);

    std::vector<const ComponentType::Class*> m_classes;
    std::vector<Assignment> m_assignments;
    // Applied whenever the display turns. Both are empty when the element has no landscape: attribute.
    std::vector<Assignment> m_inPortrait;
    std::vector<Assignment> m_inLandscape;
    std::vector<Binding> m_bindings;
    std::vector<Blueprint> m_children;

private:
    Node& BuildWhole(Node& parent) const;
    void Build(Node& node, int depth) const;
};

} // namespace glyph
