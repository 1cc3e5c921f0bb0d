// A component of which there is one at a time, reachable from anywhere: class BookManager : MonoSingleton<BookManager>.
#pragma once

#include "core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/World.h"

#include <type_traits>

namespace glyph {

template <class T, class Base = Component>
class MonoSingleton : public Base {
public:
    // Null when there is none, as for a manager of the game scene while the menu shows.
    static T* Find() { return static_cast<T*>(s_instance.Get()); }
    // Whether there is one, looked for in every scene as Instance does, but never made.
    static bool Exists() { return Adopt() != nullptr; }

    // One that is missing is looked for in every scene, and made when there is none: in the active scene, and without
    // what a template would have given it, so that it says so.
    static T& Instance() {
        if (T* instance = Adopt())
            return *instance;
        return CreateInstance();
    }

    // Makes one unless there is one already.
    static T& CreateInstance() {
        if (T* instance = Find())
            return *instance;
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
            throw std::logic_error("Error creating: " + GetTypeName());
        } else {
            T& created = World::Get().GetActiveScene().AddChild(GetTypeName()).template AddComponent<T>();
            const std::string message = fmt::format("Singleton didn't exist: {}", GetTypeName());
            // One that may be made on demand is so in every scene, and is said once.
            if (created.SendSingletonDidNotExistError())
                Log::Error("{}", message);
            else if (!std::exchange(s_hasWarned, true))
                Log::Warning("{}", message);
            return created;
        }
    }

    // Whether one made on demand is a fault: those that a scene or a template must give their parts say yes.
    virtual bool SendSingletonDidNotExistError() const { return true; }

protected:
    // The first one keeps the place, unless it is on its way out.
    MonoSingleton() {
        if (!s_instance || s_instance->GetNode().GetIsBeingDestroyed())
            s_instance = this;
    }

private:
    // The one there is, or the first of its type in any scene that is not on its way out, which then keeps the place.
    static T* Adopt() {
        if (T* instance = Find())
            return instance;
        for (T* found : World::Get().FindObjectsOfTypeAll<T>()) {
            if (!found->GetNode().GetIsBeingDestroyed()) {
                s_instance = found;
                return found;
            }
        }
        return nullptr;
    }

    static std::string GetTypeName() {
        const auto* known = ComponentType::FindClass(typeid(T));
        return known ? std::string(known->m_name) : typeid(T).name();
    }

    static inline Handle<Component> s_instance;
    static inline bool s_hasWarned = false;
};

} // namespace glyph
