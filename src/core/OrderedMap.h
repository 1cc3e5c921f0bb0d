// A map and a set that keep insertion order, for whatever reaches a document. Lookups are linear: they hold few items.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace glyph {

// Keeps entries in a vector in the order they were added, and finds them by comparing keys from
// the front. The map and the set below share this design, so erasing closes the gap and keeps the
// order of the rest. Adding or erasing can move the entries, which ends the life of pointers,
// references and iterators taken earlier. The set checks for duplicates on every insertion, while
// the map does so only in operator[].
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    // Takes the entries as given: if a key is repeated, both stay, and Find sees the first.
    OrderedMap(std::initializer_list<Entry> entries) : m_entries(entries) {}

    const Value* Find(const Key& key) const {
        const auto entry = std::ranges::find(m_entries, key, &Entry::first);
        return entry != m_entries.end() ? &entry->second : nullptr;
    }
    // The cast only removes the const that as_const added for sharing the search.
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    // A missing key is added at the end with a value-initialized value, so even reading through
    // this can grow the map. Use Find to look without adding.
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        return value ? *value : m_entries.emplace_back(key, Value()).second;
    }

    // Of a key that it does not hold.
    Value& Append(Key key, Value value) { return m_entries.emplace_back(std::move(key), std::move(value)).second; }
    bool contains(const Key& key) const { return Find(key) != nullptr; }
    bool erase(const Key& key) {
        return std::erase_if(m_entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }
    void clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // Gives access to the keys too; changing one to a key already held would hide the later entry
    // from Find.
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    // Order counts: the same entries added in another order compare unequal.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> m_entries;
};

template <class T>
class OrderedSet {
public:
    OrderedSet() = default;
    // Goes through insert, so {1, 2, 1} holds 1, 2.
    OrderedSet(std::initializer_list<T> items) {
        for (const T& item : items)
            insert(item);
    }

    // False when the item was there already.
    bool insert(T item) {
        if (contains(item))
            return false;
        m_items.push_back(std::move(item));
        return true;
    }

    bool contains(const T& item) const { return std::ranges::find(m_items, item) != m_items.end(); }
    bool erase(const T& item) { return std::erase(m_items, item) > 0; }
    void clear() { m_items.clear(); }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Const only, so that no item can be changed into a duplicate of another.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    bool operator==(const OrderedSet&) const = default;

private:
    std::vector<T> m_items;
};

} // namespace glyph
