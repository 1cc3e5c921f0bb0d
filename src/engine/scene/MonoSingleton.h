// A component of which there is one at a time, reachable from anywhere: class BookManager : MonoSingleton<BookManager>.
#pragma once

#include "engine/scene/Node.h"

namespace glyph {

template <class T, class Base = Component>
class MonoSingleton : public Base {
public:
    // Null when there is none, as for a manager of the game scene while the menu shows.
    static T* Find() { return static_cast<T*>(s_instance.Get()); }
    static bool Exists() { return Find() != nullptr; }

    // Throws when there is none.
    static T& Instance() {
        if (!Exists())
            throw std::logic_error(std::string("there is no ") + typeid(T).name());
        return *Find();
    }

protected:
    // The first one keeps the place, unless it is on its way out.
    MonoSingleton() {
        if (!s_instance || s_instance->GetNode().GetIsBeingDestroyed())
            s_instance = this;
    }

private:
    static inline Handle<Component> s_instance;
};

} // namespace glyph
