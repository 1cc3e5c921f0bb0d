// Turns expanded elements into blueprints, refusing every name and value that means nothing.
#include "core/Strings.h"
#include "engine/scene/Node.h"
#include "engine/templates/Blueprint.h"
#include "engine/templates/TemplateSource.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr std::string_view LANDSCAPE = "landscape:";

// Ordered by target and then by declaration, which is the order that fields are set in.
using FieldKey = std::pair<int, const ComponentType::FieldInfo*>;
using Values = std::map<FieldKey, ComponentType::Setter>;

// Works by exclusion: a field of the node counts as placement unless it is one of these four, so a
// new field that is not part of the placement has to be added here.
bool GetIsPlacement(const FieldKey& key) {
    const auto name = key.second->m_name;
    return key.first == Blueprint::NODE && name != "name" && name != "active" && name != "opacity" && name != "muting";
}

// Compiles one element and, by recursion, those under it. A child's compiler points to its
// parent's, which is still at work further up the stack, so refs can be looked up through the
// ancestors.
class Compiler {
public:
    Compiler(const Element& element, Compiler* parent) : m_element(element), m_parent(parent) {}

    Blueprint Compile() {
        // The order matters. Fields are looked up among the classes and may add implied ones, refs
        // need the finished list, and children come before the check because their refs may bind
        // to this element's components.
        ForEachWord("class", [this](std::string_view name, XmlPlace place) { AddClass(name, place); });
        CompileFields();
        ForEachWord("ref", [this](std::string_view name, XmlPlace place) { AddBinding(name, place); });
        for (const Element& child : m_element.m_children)
            m_blueprint.m_children.push_back(Compiler(child, this).Compile());
        CheckRefsAreBound();
        return std::move(m_blueprint);
    }

private:
    void ForEachWord(std::string_view name, const std::function<void(std::string_view, XmlPlace)>& visit) const {
        for (const auto& attribute : m_element.m_attributes) {
            for (const auto word : Split(attribute.m_name == name ? attribute.m_value : std::string_view()))
                visit(word, attribute.m_place);
        }
    }

    void AddClass(std::string_view name, XmlPlace place) {
        const auto* found = ComponentType::FindClass(name);
        if (!found)
            place.Refuse(fmt::format("there is no component or template {}", name));
        // A class named twice keeps its first position: "A B A" gives A index 0 and B index 1.
        if (std::ranges::count(m_blueprint.m_classes, found) == 0)
            m_blueprint.m_classes.push_back(found);
    }

    // "colour" goes to the last-named component that has it, then to the node; "Slab.colour" says which.
    FieldKey FindField(std::string_view written, XmlPlace place) {
        // Without a dot, npos + 1 wraps to 0 and the name is the whole text. For "Slab.colour" the
        // dot is at 4, so the owner is "Slab" and the name starts at 5.
        const auto dot = written.find('.');
        const auto owner = dot == std::string_view::npos ? "" : written.substr(0, dot);
        const auto name = written.substr(dot + 1);
        const auto find = [&](std::string_view className, const ComponentType& type) {
            return owner.empty() || owner == className ? type.FindField(name) : nullptr;
        };

        auto& classes = m_blueprint.m_classes;
        for (int i = static_cast<int>(classes.size()) - 1; i >= 0; --i) {
            if (const auto* field = find(classes[i]->m_name, classes[i]->m_getType()))
                return {i, field};
        }
        if (const auto* field = find("Node", ComponentType::OfNode()))
            return {Blueprint::NODE, field};
        // Nothing named so far has the field, so the first implied class that does is added to the
        // element. Later attributes then find it in the loop above, ahead of the classes named
        // before it.
        for (const auto& implied : ComponentType::GetClasses()) {
            if (const auto* field = implied.m_isImplied ? find(implied.m_name, implied.m_getType()) : nullptr) {
                classes.push_back(&implied);
                return {static_cast<int>(classes.size()) - 1, field};
            }
        }
        place.Refuse(fmt::format("nothing here has a field {}", written));
    }

    void CompileFields() {
        Values portrait, landscape;
        for (const auto& [written, value, place] : m_element.m_attributes) {
            if (written == "class" || written == "ref")
                continue;
            const bool isLandscape = written.starts_with(LANDSCAPE);
            const FieldKey key = FindField(std::string_view(written).substr(isLandscape ? LANDSCAPE.size() : 0), place);
            // Two spellings of one field share a key, so the later attribute wins: "colour" and
            // "Slab.colour" do when Slab is the component that the bare name finds.
            try {
                (isLandscape ? landscape : portrait)[key] = key.second->m_parse(value);
            } catch (const std::exception& error) {
                place.Refuse(fmt::format("{}: {}", written, error.what()));
            }
        }
        // Each instance gets the portrait values first, whichever way the display stands; the
        // landscape ones are laid over them.
        for (const auto& [key, set] : portrait)
            m_blueprint.m_assignments.push_back({key.first, set});
        CompileOrientations(std::move(portrait), std::move(landscape));
    }

    // The attributes of a placement depend on each other, so when one changes all are applied afresh.
    void CompileOrientations(Values portrait, Values landscape) {
        if (std::ranges::any_of(landscape, GetIsPlacement, &Values::value_type::first)) {
            // Clears the placement before either list sets its own, so nothing from the other
            // orientation lingers.
            const Blueprint::Assignment reset{Blueprint::NODE,
                                              [](SceneObject& node) { static_cast<Node&>(node).SetPlacement({}); }};
            m_blueprint.m_inPortrait = m_blueprint.m_inLandscape = {reset};
            // Inserting into a map leaves existing keys alone, so landscape values win. With
            // portrait A and B and a landscape A, the landscape list becomes the reset, landscape
            // A, portrait B.
            std::ranges::copy_if(portrait, std::inserter(landscape, landscape.end()), GetIsPlacement,
                                 &Values::value_type::first);
        }
        const auto* active = ComponentType::OfNode().FindField("active");
        // Lets landscape:active stand without a plain "active", going back to true. A written
        // value is kept, and the default stays out of m_assignments, which is already filled.
        portrait.try_emplace({Blueprint::NODE, active}, active->m_parse("true"));

        for (const auto& [key, set] : landscape) {
            m_blueprint.m_inLandscape.push_back({key.first, set});
            // The way back lists just the fields that landscape changes. A placement field with no
            // portrait value is covered by the reset, but landscape:opacity without opacity would
            // have nothing to restore and is refused.
            if (portrait.contains(key))
                m_blueprint.m_inPortrait.push_back({key.first, portrait.at(key)});
            else if (!GetIsPlacement(key))
                m_element.m_place.Refuse(fmt::format("landscape:{0} needs {0} too, to go back to", key.second->m_name));
        }
    }

    void AddBinding(std::string_view name, XmlPlace place) {
        int levelsUp = 0;
        // Starts at the element itself with level 0, so the nearest component with the ref wins,
        // and on one element the last-named. The index stays right because an ancestor's class
        // list is complete before its children compile.
        for (Compiler* owner = this; owner; owner = owner->m_parent, ++levelsUp) {
            const auto& classes = owner->m_blueprint.m_classes;
            for (int i = static_cast<int>(classes.size()) - 1; i >= 0; --i) {
                if (const auto* ref = classes[i]->m_getType().FindRef(name)) {
                    owner->m_boundRefs.insert(ref);
                    // The place is copied into the callback because a component may refuse the
                    // node only when an instance is built, after this compiler is gone.
                    m_blueprint.m_bindings.push_back(
                        {levelsUp, i, ref, [place](auto reason) { place.Refuse(reason); }});
                    return;
                }
            }
        }
        place.Refuse(fmt::format("no component at or above this element has a ref {}", name));
    }

    void CheckRefsAreBound() const {
        for (const auto* componentClass : m_blueprint.m_classes) {
            const ComponentType& type = componentClass->m_getType();
            for (const auto& ref : type.GetRefs()) {
                // Looked up by name again to get the same pointer that AddBinding stored in the
                // set.
                if (ref.m_isRequired && !m_boundRefs.contains(type.FindRef(ref.m_name)))
                    m_element.m_place.Refuse(fmt::format("{} needs a ref=\"{}\"", componentClass->m_name, ref.m_name));
            }
        }
    }

    const Element& m_element;
    Compiler* m_parent;
    Blueprint m_blueprint;
    std::set<const ComponentType::RefInfo*> m_boundRefs;
};

} // namespace

Blueprint Blueprint::Compile(const Element& root) {
    // With no parent, the search for a ref ends at the template's root.
    return Compiler(root, nullptr).Compile();
}

} // namespace glyph
