// How a screen reaches something that the app owns, such as one of the platform's services: Service<Sharing>::Get().
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace glyph {

// Offers an implementation for as long as it lives, in place of any offered before. Main thread only.
template <class T>
class Service {
public:
    explicit Service(T& implementation) : m_previous(std::exchange(s_current, &implementation)) {}
    ~Service() { s_current = m_previous; }
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static T* Find() { return s_current; }

    // Throws when none is offered.
    static T& Get() {
        if (!s_current)
            throw std::logic_error(std::string("nothing offers ") + typeid(T).name());
        return *s_current;
    }

private:
    static inline T* s_current = nullptr;
    T* m_previous;
};

} // namespace glyph
