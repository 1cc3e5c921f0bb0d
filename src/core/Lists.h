// Small operations on lists.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>

namespace glyph {

template <class List>
bool GetInsideBounds(const List& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

// The element at the index, or the one at the nearer end. Throws std::out_of_range for an empty list.
template <class List>
const auto& GetClamped(const List& list, int index) {
    return list.at(std::max<std::ptrdiff_t>(std::min<std::ptrdiff_t>(index, std::ssize(list) - 1), 0));
}

// The first element for which the member or getter gives that key, or null.
template <class List, class Key, class Projection>
auto* FindBy(List& list, const Key& key, Projection projection) {
    const auto found = std::ranges::find(list, key, projection);
    return found != std::end(list) ? &*found : nullptr;
}

// Fisher-Yates from the end: one draw for each element but the first. The generator's Range(min, max) goes up to but
// not including max. The order of the draws is fixed, for games and schedules that are shuffled anew must come out the
// same.
template <class List, class Generator>
void Shuffle(List& list, Generator& random) {
    for (int count = static_cast<int>(std::size(list)); count > 1; --count)
        std::swap(list[random.Range(0, count)], list[count - 1]);
}

// Removes the element at the index and all after it. Any index will do.
template <class List>
void RemoveAfter(List& list, int index) {
    list.erase(list.begin() + std::clamp<std::ptrdiff_t>(index, 0, std::ssize(list)), list.end());
}

} // namespace glyph
