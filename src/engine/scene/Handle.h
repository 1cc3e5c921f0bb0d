// The scene owns its nodes and their components. Everything else refers to them through a Handle.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

namespace glyph {

// What nodes and components have in common: handles to them learn of their end.
class SceneObject {
public:
    SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    virtual ~SceneObject() = default;

protected:
    void EmptyHandles() { m_life.reset(); }

private:
    template <class>
    friend class Handle;

    std::shared_ptr<void> m_life = std::make_shared<char>();
};

// Reads as a null pointer once its object is destroyed. Going through an empty one throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_object(object) {
        if (object)
            m_life = static_cast<const SceneObject*>(object)->m_life;
    }
    Handle(T& object) : Handle(&object) {}
    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Handle(const Handle<Derived>& other)
        : Handle(other.Get()) {}

    T* Get() const { return m_life.expired() ? nullptr : m_object; }
    operator T*() const { return Get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (m_life.expired())
            throw std::logic_error("used an empty handle");
        return *m_object;
    }

private:
    T* m_object = nullptr;
    std::weak_ptr<void> m_life;
};

} // namespace glyph
