// Small operations on lists that are indexed by int.
#pragma once

#include <algorithm>
#include <iterator>

namespace glyph {

template <class List>
bool GetInsideBounds(const List& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

// Removes the element at the index and all after it. Any index will do.
template <class List>
void RemoveAfter(List& list, int index) {
    list.erase(list.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(list)), list.end());
}

} // namespace glyph
