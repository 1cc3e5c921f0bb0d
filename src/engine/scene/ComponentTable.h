// How a component class presents itself to templates and clips. In its source file:
//
//     REGISTER_COMPONENT(ShopRow);
//
//     void ShopRow::Describe(ComponentTable<ShopRow>& table) {
//         table.Inherit<UIButton>()
//             .Field("upgrade", &ShopRow::m_upgrade)   // upgrade="turns": a member, a setter or an Event
//             .Ref("price", &ShopRow::m_price)         // <Label ref="price"/> anywhere below
//             .Operation("Buy", &ShopRow::Buy);        // click="Buy" anywhere below, or a clip's event
//     }
//
// A class that adds nothing to its base's table needs no Describe.
#pragma once

#include "engine/math/Colour.h"
#include "engine/math/ParseValue.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Event.h"
#include "engine/scene/Node.h"

#define REGISTER_COMPONENT(Name) [[maybe_unused]] static const bool IS_##Name##_KNOWN = RegisterComponent<Name>(#Name)

namespace glyph {

// The table of T, or of its nearest base class that has one.
template <class T>
const ComponentType& GetComponentType() {
    return []<class Described>(void (*)(ComponentTable<Described>&)) -> const ComponentType& {
        return ComponentTable<Described>::Get();
    }(&T::Describe);
}

template <class T>
bool RegisterComponent(std::string_view name) {
    return ComponentType::Register({name, &typeid(T), []() -> std::unique_ptr<Component> {
        return std::make_unique<T>(); },
                                    &GetComponentType<T>, requires { T::IS_IMPLIED;
}
} // namespace glyph
);
}

template <class T>
class ComponentTable : public ComponentType {
public:
    static const ComponentTable& Get() {
        static const ComponentTable table = [] {
            ComponentTable described;
            if constexpr (std::derived_from<T, Component> && !std::is_same_v<T, Component>)
                described.template Inherit<Component>();
            T::Describe(described);
            return described;
        }();
        return table;
    }

    template <class Base>
    ComponentTable& Inherit() {
        static_assert(std::derived_from<T, Base>);
        Append(GetComponentType<Base>());
        return *this;
    }

    // Fields are set in the order they are declared here, whatever the order of the attributes.
    template <class V, class Set>
    requires(!std::is_member_pointer_v<Set>) ComponentTable& Field(std::string_view name, Set set) {
        FieldInfo field{name, [set](std::string_view text) -> Setter {
                            return
                                [set, value = ParseValue<V>(text)](SceneObject& object) { set(Cast(object), value); };
                        }};
        if constexpr (std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec4> ||
                      std::is_same_v<V, Colour>) {
            field.m_parseBlendable = [](std::string_view text) { return Widen(ParseValue<V>(text)); };
            field.m_setBlended = [set](SceneObject& object, Vec4 value) { set(Cast(object), Narrow<V>(value)); };
        }
        m_fields.push_back(std::move(field));
        return *this;
    }

    template <class V, class Owner>
    requires(!std::is_function_v<V>) ComponentTable& Field(std::string_view name, V Owner::*member) {
        if constexpr (std::is_same_v<V, Event>) {
            return Field<Calls>(name,
                                [member](T& owner, const Calls& calls) { (owner.*member).SetCalls(calls.m_list); });
        } else {
            return Field<V>(name, [member](T& owner, const V& value) { owner.*member = value; });
        }
    }

    template <class Argument, class Owner>
    ComponentTable& Field(std::string_view name, void (Owner::*setter)(Argument)) {
        using V = Stored<Argument>;
        return Field<V>(name, [setter](T& owner, const V& value) { (owner.*setter)(value); });
    }

    // A template that leaves it unbound is refused. Target is Node or a component class.
    template <class Target, class Owner>
    ComponentTable& Ref(std::string_view name, Handle<Target> Owner::*member, bool isRequired = true) {
        m_refs.push_back({name,
                          [member](SceneObject& owner, Node& node) { Cast(owner).*member = Resolve<Target>(node); },
                          isRequired});
        return *this;
    }

    template <class Target, class Owner>
    ComponentTable& OptionalRef(std::string_view name, Handle<Target> Owner::*member) {
        return Ref(name, member, false);
    }

    // Gathers every element with that ref, in the template's order.
    template <class Target, class Owner>
    ComponentTable& Ref(std::string_view name, std::vector<Handle<Target>> Owner::*member) {
        m_refs.push_back(
            {name, [member](SceneObject& owner, Node& node) { (Cast(owner).*member).push_back(Resolve<Target>(node)); },
             false});
        return *this;
    }

    // It takes no argument, or one that ParseValue can read.
    template <class Owner, class... Argument>
    ComponentTable& Operation(std::string_view name, void (Owner::*operation)(Argument...)) {
        static_assert(sizeof...(Argument) <= 1);
        m_operations.push_back({name, [operation](SceneObject& owner, [[maybe_unused]] std::string_view text) {
                                    (Cast(owner).*operation)(ParseValue<Stored<Argument>>(text)...);
                                }});
        return *this;
    }

private:
    struct Calls {
        static Calls Parse(std::string_view text) { return {Event::ParseCalls(text)}; }
        std::vector<Event::Call> m_list;
    };

    template <class Argument, class V = std::remove_cvref_t<Argument>>
    using Stored = std::conditional_t<std::is_same_v<V, std::string_view>, std::string, V>;

    static T& Cast(SceneObject& object) { return static_cast<T&>(object); }

    template <class Target>
    static Target* Resolve(Node& node) {
        if constexpr (std::is_same_v<Target, Node>)
            return &node;
        else
            return &node.Require<Target>();
    }

    static Vec4 Widen(float value) { return Vec4(value); }
    static Vec4 Widen(Vec2 value) { return {value, 0, 0}; }
    static Vec4 Widen(Vec4 value) { return value; }
    static Vec4 Widen(const Colour& value) { return value.ToVec4(); }

    template <class V>
    static V Narrow(Vec4 value) {
        if constexpr (std::is_same_v<V, float>)
            return value.x;
        else if constexpr (std::is_same_v<V, Colour>)
            return Colour::FromVec4(value);
        else
            return V(value);
    }
};

} // namespace glyph
