// What a graphic last gave a draw list, kept with everything that it was worked out from, so that a graphic that has
// not changed gives the same things and quads again without working them out anew. Most of a still screen is the same
// from frame to frame.
#pragma once

#include "engine/render/DrawList.h"

#include <array>
#include <cstring>
#include <optional>
#include <type_traits>

namespace glyph {

// All that a paint was made from, as bytes: two keys that are equal give the same paint. It is built for every graphic
// in every frame, so it is laid in place, with room for the most that any kind adds.
class PaintKey {
public:
    void Clear() {
        m_size = 0;
        m_isFull = false;
    }

    template <class T>
    PaintKey& Add(const T& value) {
        // Only numbers and what is made of them with no padding between, which would hold whatever the memory held
        // before: an optional is added by the overload below.
        static_assert(std::is_trivially_copyable_v<T>);
        if (m_size + sizeof(T) > m_bytes.size()) {
            m_isFull = true;
            return *this;
        }
        std::memcpy(m_bytes.data() + m_size, &value, sizeof(T));
        m_size += sizeof(T);
        return *this;
    }
    template <class T>
    PaintKey& Add(const std::optional<T>& value) {
        Add(value.has_value());
        return Add(value.value_or(T()));
    }

    PaintKey() = default;
    // Of only what it holds.
    PaintKey(const PaintKey& other) { *this = other; }
    PaintKey& operator=(const PaintKey& other) {
        if (this == &other)
            return *this;
        std::memcpy(m_bytes.data(), other.m_bytes.data(), other.m_size);
        m_size = other.m_size;
        m_isFull = other.m_isFull;
        return *this;
    }

    // A key that ran out of room is equal to none.
    bool operator==(const PaintKey& other) const {
        return !m_isFull && !other.m_isFull && m_size == other.m_size &&
               std::memcmp(m_bytes.data(), other.m_bytes.data(), m_size) == 0;
    }

private:
    std::array<std::byte, 320> m_bytes;
    size_t m_size = 0;
    bool m_isFull = false;
};

class KeptPaint {
public:
    // Things are recorded as the painter gives them to the list, in pixels, and kept once the paint is over.
    void Clear();
    void Begin(const Material& material, Texture* texture, const Extent& extent, bool isFlat);
    void Add(const Quad& quad) {
        m_isWhole = m_isWhole && !m_steps.empty();
        m_quads.push_back(quad);
    }
    void HideWhatIsUnder();
    // Unless a quad came before anything was begun, which went to whatever was begun before the paint.
    void Keep() { m_isKept = m_isWhole; }

    bool GetIsKept() const { return m_isKept; }
    // Gives the list all that was recorded, as the painter gave it, cut to the clip the painter had.
    void GiveTo(DrawList& list, const Extent* clip) const;

    PaintKey m_key;

private:
    struct Step {
        // None for what hid all that the list held.
        const Material* m_material;
        Texture* m_texture;
        Extent m_extent;
        // Squashed flat, it was not begun in the list.
        bool m_isFlat;
        // Where the quads of the next step begin.
        uint32_t m_quadsEnd;
    };

    std::vector<Step> m_steps;
    std::vector<Quad> m_quads;
    bool m_isWhole = true;
    bool m_isKept = false;
};

} // namespace glyph
