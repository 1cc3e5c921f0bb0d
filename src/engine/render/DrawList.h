// The quads of one picture, gathered into as few draw calls as their overlaps allow. It needs no GL context.
//
// Things are added back to front. Each joins the earliest batch of its material and texture that keeps it over
// all it overlaps; so a list of fifty rows takes as many calls as one row, and every shader stays simple.
#pragma once

#include "engine/math/Affine.h"
#include "engine/render/Bitmap.h"

#include <array>
#include <optional>
#include <span>

namespace glyph {

class Material;
class Texture;

// shaders/prelude.glsl names these as a shader sees them.
struct Vertex {
    glm::vec2 m_position;
    glm::vec2 m_uv;
    glm::vec2 m_local;
    Pixel m_colour;
    // The same at every corner.
    Pixel m_colourTwo;
    glm::vec4 m_values;
};

// Bottom left, bottom right, top right, top left.
using Quad = std::array<Vertex, 4>;

// An upright box in the target's pixels.
struct Extent {
    bool GetOverlaps(const Extent& other) const {
        return m_min.x < other.m_max.x && other.m_min.x < m_max.x && m_min.y < other.m_max.y && other.m_min.y < m_max.y;
    }
    bool GetContains(glm::vec2 point) const {
        return point.x >= m_min.x && point.x <= m_max.x && point.y >= m_min.y && point.y <= m_max.y;
    }
    Extent Intersect(const Extent& other) const;
    glm::vec2 GetSize() const { return m_max - m_min; }

    glm::vec2 m_min;
    glm::vec2 m_max;
};

// The box round a quad's corners.
Extent GetBounds(const Quad& quad);
// The box round both.
inline Extent Join(const Extent& one, const Extent& two) {
    return {glm::min(one.m_min, two.m_min), glm::max(one.m_max, two.m_max)};
}

class DrawList {
public:
    // What an idle animation, a loop that plays by itself, alone moved, and where it put it, in the target's pixels:
    // what lies on it moves as that does.
    struct IdleMove {
        const void* m_by = nullptr;
        Affine m_place;
    };
    struct Batch {
        const Material* m_material = nullptr;
        Texture* m_texture = nullptr;
        std::vector<Quad> m_quads;
        // One for each thing in it.
        std::vector<Extent> m_extents;
        // Where each thing's quads begin.
        std::vector<uint32_t> m_starts;
        std::vector<IdleMove> m_idleMoves;
    };

    // Empties the list, keeping its memory.
    void Reset(glm::vec2 targetSize);

    // Starts a thing whose visible part lies within the extent, and which is cut to the clip if there is one. False
    // when none of it would show; its quads are then not to be added.
    bool Begin(const Material& material, Texture* texture, Extent extent, const Extent* clip = nullptr);
    void Add(const Quad& quad);
    void Add(std::span<const Quad> quads);
    // The things begun from now on lie on what an idle animation alone moved, if anything: what that changes of them,
    // and nothing else, may be shown at a rate of its own.
    void SetIdleMove(const IdleMove& move) { m_idleMove = move; }

    // Materials and textures are not owned: the list is good until the scene next changes.
    std::span<const Batch> GetBatches() const { return std::span(m_batches).first(m_batchCount); }
    glm::vec2 GetTargetSize() const { return m_targetSize; }
    // How many things have been begun that show.
    size_t GetThingCount() const { return m_thingCount; }
    // New with every Reset of any list, so that what was made of one filling can tell it from every other, even once
    // two lists have been swapped.
    uint64_t GetVersion() const { return m_version; }

    // Something in it is shaded by the clock, and looks different in every frame.
    bool GetMovesWithTime() const { return m_movesWithTime; }
    void SetMovesWithTime() { m_movesWithTime = true; }

    // Whether the two would draw the same picture.
    bool GetIsSameAs(const DrawList& other) const;
    // How many of the first batches are the same in each, bit for bit, and not shaded by the clock, counting the first
    // and then those that lie over all of the target, such as the pattern drawn faintly over a screen's backdrop:
    // what the picture is drawn on, which changes the least. 0 when the first batches differ.
    size_t GetGroundFrom(const DrawList& other) const;
    // How far a corner may move, in pixels, its colours change, of 255, the shader's own measures of it change, and its
    // place on its texture, as a mask that cuts it moves, and still count as it was. Each is exact at 0.
    struct Slack {
        // How far one corner is from another in each of those: its place, its colours, the shader's measures, and its
        // place on its texture. Worked out once, it is held against any number of slacks.
        struct Gap {
            static Gap Between(const Vertex& now, const Vertex& then);

            float m_shift;
            float m_fade;
            float m_measure;
            float m_texturePlace;
        };
        bool GetAllows(const Gap& gap, bool isTextured) const;
        bool GetAllows(const Vertex& now, const Vertex& then, bool isTextured) const {
            return GetAllows(Gap::Between(now, then), isTextured);
        }

        float m_shift = 0;
        float m_fade = 0;
        float m_measure = 0;
        float m_texturePlace = 0;
    };
    // How far a picture has changed: not at all, or within the slack for slight changes, or more.
    enum class Change { NONE, SLIGHT, MARKED };
    // Which changes wait for their turn: those within the slight slack, and those of things that an idle animation
    // alone moved, where each of their quads is the one before moved as that moved it: in place within the unseen
    // slack, and otherwise within the slight slack.
    struct Waiting {
        bool m_isSlight;
        bool m_isIdle;
    };
    // How far this picture differs from an earlier one, and if at all, a few boxes outside which it is the same: the
    // whole target when it is made up differently. The boxes are in whole pixels, with one to spare around what changed
    // for the smoothing of edges, and none overlaps another. Changes within the unseen slack make no difference by
    // themselves; but once anything else does, they are within the boxes too.
    //
    // Given a list to hold them in, the changes that wait are held instead, and the change is that of the rest: it is
    // made this picture with each thing whose change waits as it was in the earlier one, and with what came or went
    // within the slight slack as it was, so that it is what the earlier picture becomes once the boxes are drawn from
    // it, and the boxes are those of the things whose changes do not wait. Any other thing that changed anywhere is
    // drawn whole as it is now, so that none is torn. The list is left with no batches unless something that does not
    // wait changed and the two pictures are made up alike; while all that changed waits, the change is told as slight
    // and gives no boxes. Slight changes that are drawn bring the changes of idle animations with them, and waiting is
    // left telling what waited.
    Change GetChangeFrom(const DrawList& earlier, const Slack& unseen, const Slack& slight, std::vector<Extent>& areas,
                         DrawList* held, Waiting& waiting) const;
    // Every change waits as a slight one does.
    Change GetChangeFrom(const DrawList& earlier, const Slack& unseen, const Slack& slight, std::vector<Extent>& areas,
                         DrawList* held = nullptr) const {
        Waiting waiting{.m_isSlight = true, .m_isIdle = false};
        return GetChangeFrom(earlier, unseen, slight, areas, held, waiting);
    }

private:
    static void AddArea(std::vector<Extent>& areas, const Extent& area);
    static void SeparateAreas(std::vector<Extent>& areas, glm::vec2 targetSize);
    Batch& FindBatch(const Material& material, Texture* texture, const Extent& extent);
    Batch& AddBatch(const Material& material, Texture* texture);
    void AddClipped(const Quad& quad);

    glm::vec2 m_targetSize{};
    std::vector<Batch> m_batches;
    // Of each batch begun into, the box round all its things' extents.
    std::vector<Extent> m_batchBounds;
    size_t m_batchCount = 0;
    size_t m_thingCount = 0;
    uint64_t m_version = 0;
    static inline uint64_t s_fillings = 0;
    bool m_movesWithTime = false;
    IdleMove m_idleMove;
    Batch* m_current = nullptr;
    std::optional<Extent> m_clip;
};

} // namespace glyph
