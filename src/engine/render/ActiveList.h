// A component class whose enabled instances can be listed without searching the scenes.
#pragma once

#include <vector>

namespace glyph {

template <class T, class Base>
class ActiveList : public Base {
public:
    // In the order they were enabled.
    static const std::vector<T*>& GetActive() { return s_active; }

protected:
    void OnEnable() override { s_active.push_back(static_cast<T*>(this)); }
    void OnDisable() override { std::erase(s_active, static_cast<T*>(this)); }

private:
    static inline std::vector<T*> s_active;
};

} // namespace glyph
