// Adds, subtracts and merges two records of one kind, member by member. Each record says how its members combine.
#pragma once

#include <concepts>
#include <optional>

namespace glyph {

enum class ResolveMode { ADD, SUBTRACT, MERGE };

// Whole-number members wrap, so that subtracting a record always undoes adding it.
constexpr int ResolveNumber(int a, int b, ResolveMode resolveMode) {
    if (resolveMode == ResolveMode::MERGE)
        return a > b ? a : b;
    const auto term = static_cast<unsigned>(b);
    return static_cast<int>(static_cast<unsigned>(a) + (resolveMode == ResolveMode::ADD ? term : -term));
}

template <class T>
concept Mergable = requires(const T& record) {
    { T::ResolveFields(record, record, ResolveMode::ADD) } -> std::same_as<T>;
};

template <Mergable T>
T AddTwoDataStructures(const T& a, const T& b) {
    return T::ResolveFields(a, b, ResolveMode::ADD);
}

template <Mergable T>
T SubtractTwoDataStructures(const T& a, const T& b) {
    return T::ResolveFields(a, b, ResolveMode::SUBTRACT);
}

// Either record may be missing.
template <class T>
std::optional<T> MergeTwoDataStructures(std::optional<T> a, const std::optional<T>& b) {
    if (a && b)
        a->Merge(*b);
    return a ? a : b;
}

} // namespace glyph
