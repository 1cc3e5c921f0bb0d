#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Painter.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <functional>

namespace glyph {
namespace {

// Turns subtrees into a draw list. It is kept from frame to frame for the sake of its memory.
class Batcher {
public:
    // With no camera, the window's picture.
    void Batch(const Camera* textureCamera, DrawList& list) {
        m_list = &list;
        list.Reset(textureCamera ? textureCamera->GetPixelSize() : World::Get().GetDisplay().m_size);
        const auto isInPicture = [textureCamera](const Camera* camera) {
            return textureCamera ? camera == textureCamera : !camera || !camera->GetTargetTexture();
        };
        if (textureCamera)
            Add(textureCamera->GetSubject(), textureCamera->GetView(), nullptr);
        for (const Camera* camera : Camera::GetActive()) {
            if (!textureCamera && isInPicture(camera))
                Add(camera->GetSubject(), camera->GetView(), nullptr);
        }
        for (const Canvas* canvas : Canvas::GetSorted()) {
            if (isInPicture(canvas->GetCamera()))
                Add(canvas->GetNode(), {}, canvas);
        }
    }

private:
    struct Entry {
        const Graphic* m_graphic;
        SortKey m_key;
        DrawState m_state;
    };

    void Add(const Node& root, const Affine& view, const Canvas* canvas) {
        m_entries.clear();
        m_canvas = canvas;
        Collect(root, {root.GetParent() ? root.GetParent()->GetInheritedOpacity() : 1});
        SortFrom(0);
        for (const auto& [graphic, key, state] : m_entries) {
            if (state.m_clip && state.m_clip->GetIsEmpty())
                continue;
            const Rect pixels = state.m_clip ? view.Apply(*state.m_clip) : Rect();
            const Extent clip{pixels.m_min, pixels.GetMax()};
            Affine transform = graphic->GetNode().GetWorldTransform();
            transform.m_origin += state.m_shift;
            const size_t thingsBefore = m_list->GetThingCount();
            const Node* mover = state.m_idleMover;
            m_list->SetIdleMove(mover ? DrawList::IdleMove{mover, view * mover->GetWorldTransform()}
                                      : DrawList::IdleMove());
            graphic->PaintKept(
                Painter(*m_list, view, transform, state.m_opacity, state.m_clip ? &clip : nullptr, state.m_muting));
            if (graphic->GetMovesWithTime() && m_list->GetThingCount() > thingsBefore)
                m_list->SetMovesWithTime();
        }
    }

    void Collect(const Node& node, DrawState state) {
        state.m_opacity *= node.GetOpacity();
        state.m_muting = std::max(state.m_muting, node.GetMuting());
        if (!node.GetIsActiveInHierarchy() || state.m_opacity <= 0)
            return;
        if (node.GetIsMovedIdly())
            state.m_idleMover = &node;
        const size_t first = m_entries.size();
        DrawState children = state;
        Drawable::Wishes wishes;
        for (const auto& component : node.GetComponents()) {
            const Drawable* drawable = component->AsDrawable();
            if (!drawable || !drawable->GetIsEnabled() || drawable == m_canvas)
                continue;
            drawable->Declare(wishes, children);
            if (const Graphic* graphic = std::exchange(wishes.m_graphic, nullptr))
                m_entries.push_back({graphic, graphic->GetSortKey(), state});
        }
        if (wishes.m_isApart)
            return m_entries.resize(first);

        for (const Node* child : node.GetChildren())
            Collect(*child, children);
        // With one key for all of it, the sorts further up keep a group together and in this order.
        if (wishes.m_group) {
            SortFrom(first);
            for (Entry& entry : std::span(m_entries).subspan(first))
                entry.m_key = *wishes.m_group;
        }
    }

    void SortFrom(size_t first) {
        const auto entries = std::span(m_entries).subspan(first);
        if (!std::ranges::is_sorted(entries, {}, &Entry::m_key))
            std::ranges::stable_sort(entries, {}, &Entry::m_key);
    }

    DrawList* m_list = nullptr;
    std::vector<Entry> m_entries;
    const Canvas* m_canvas = nullptr;
};

Batcher s_batcher;
QuadBuffer s_buffer;

// What a picture is drawn over, and how much of its list: the clear colour and the whole list, or, in a window's canvas
// that is the target, the picture of the list's first batches over the clear colour, and the rest.
struct Ground {
    Colour m_clear;
    RenderTexture* m_under = nullptr;
    // How many of the first batches the picture under holds.
    size_t m_underBatches = 0;
    RenderTexture* m_target = nullptr;
    size_t m_batchCount = SIZE_MAX;
};

// The areas of a draw list's change are whole pixels already.
void ToPixelBoxes(std::span<const Extent> areas, glm::ivec2 size, std::vector<PixelBox>& boxes) {
    boxes.clear();
    for (const Extent& area : areas)
        boxes.push_back({glm::max(glm::ivec2(area.m_min), 0), glm::min(glm::ivec2(area.m_max), size)});
}

double GetSize(std::span<const Extent> areas) {
    double size = 0;
    for (const Extent& area : areas)
        size += static_cast<double>(area.m_max.x - area.m_min.x) * (area.m_max.y - area.m_min.y);
    return size;
}

// All of the target, or only the parts given.
void Submit(const DrawList& list, const Ground& ground, std::span<const Extent> areas = {}) {
    const glm::ivec2 size = list.GetTargetSize();
    const Colour& clear = ground.m_clear;
    glViewport(0, 0, size.x, size.y);
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    // A float loses the frames of a clock that has run for days.
    constexpr double CLOCK_PERIOD = 3600;
    const auto time = static_cast<float>(std::fmod(Time::GetRealElapsed(), CLOCK_PERIOD));
    const size_t firstBatch = ground.m_under ? ground.m_underBatches : 0;
    if (areas.empty()) {
        if (ground.m_under)
            ground.m_under->CopyTo(ground.m_target, {0, 0}, size);
        else
            glClear(GL_COLOR_BUFFER_BIT);
        return s_buffer.Draw(list, time, {}, firstBatch, ground.m_batchCount);
    }
    // The areas do not overlap, so all of them are laid before anything is drawn: a copy between draws would make the
    // renderer finish each time.
    static std::vector<PixelBox> boxes;
    ToPixelBoxes(areas, size, boxes);
    if (ground.m_under)
        ground.m_under->CopyTo(ground.m_target, boxes);
    glEnable(GL_SCISSOR_TEST);
    for (const auto& [low, high] : ground.m_under ? std::span<const PixelBox>() : boxes) {
        glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    s_buffer.Draw(list, time, areas, firstBatch, ground.m_batchCount);
    glDisable(GL_SCISSOR_TEST);
}

// A corner that moves by less than a quarter of a pixel, or whose colour changes by less than 2 of 255, is not drawn
// again until it has changed further or something else has. Slight changes since the frame last drawn, of less than a
// pixel, 16 of 255, a pixel of a shader's measures or a texel or so of its texture, are the slow idle animations, such
// as a breath or a glow: they are drawn at a rate that is smooth for them, and anything larger at once, such as
// another picture of a sprite. Between their turns, a frame drawn for a larger change draws only the things that
// changed so, and the rest as they were, so that a breath is not drawn at the rate of whatever else moves.
constexpr DrawList::Slack UNSEEN{.m_shift = 0.25f, .m_fade = 2};
constexpr DrawList::Slack SLIGHT{.m_shift = 1, .m_fade = 16, .m_measure = 1, .m_texturePlace = 1 / 1024.0f};
constexpr double SLIGHT_CHANGE_SECONDS = 1 / 10.0;
// What the loops of idle animations alone change, such as a logo's wave or a blink, is drawn at most 30 times a second,
// and anything else at once. Their turn may come a little early, by a frame's unevenness, so that at 60 frames a second
// every other frame draws them. A frame that draws slight changes draws theirs too, and their next turn is counted from
// it, so that the two clocks do not each ask for frames of their own.
constexpr double IDLE_CHANGE_SECONDS = 1 / 30.0;
constexpr double IDLE_CHANGE_EARLY = 1 / 240.0;

// All that the window's picture is made of: the pictures of the cameras that draw to textures, and then its own.
class Picture {
public:
    void Batch() {
        m_clear = Colour::Parse("night");
        m_textureCount = 0;
        for (const Camera* camera : Camera::GetActive()) {
            if (!camera->GetTargetTexture()) {
                if (camera->GetClearColour().a >= 1)
                    m_clear = camera->GetClearColour();
                continue;
            }
            if (m_textureCount == m_textures.size())
                m_textures.emplace_back();
            TexturePicture& picture = m_textures[m_textureCount++];
            picture.m_target = camera->GetTargetTexture().get();
            picture.m_clear = camera->GetClearColour();
            s_batcher.Batch(camera, picture.m_list);
        }
        s_batcher.Batch(nullptr, m_window);
    }

    const DrawList& GetWindowList() const { return m_window; }

    void DrawTextures() const {
        for (const TexturePicture& picture : GetTextures()) {
            picture.m_target->BindAsTarget();
            Submit(picture.m_list, {picture.m_clear});
        }
    }
    // Into what is bound: all of it, or only the parts given, over the picture of its first batches if there is one.
    void DrawWindow(std::span<const Extent> areas = {}, RenderTexture* under = nullptr, size_t underBatches = 0,
                    RenderTexture* target = nullptr) const {
        Submit(m_window, {.m_clear = m_clear, .m_under = under, .m_underBatches = underBatches, .m_target = target},
               areas);
    }
    // Its clear colour and its first batches alone.
    void DrawUnder(size_t batchCount) const { Submit(m_window, {.m_clear = m_clear, .m_batchCount = batchCount}); }
    // How many first batches are as they were, as DrawList gives it, when the textures it may show are too.
    size_t GetGroundFrom(const Picture& earlier) const {
        return GetIsTexturesSameAs(earlier) ? m_window.GetGroundFrom(earlier.m_window) : 0;
    }

    // How far the window would differ from the earlier picture, and where, as DrawList gives it. A change of a
    // texture's picture may show anywhere. The changes that are not due wait: the window's list is then made what the
    // earlier one becomes once the areas are drawn, and true is given in isHeld; waiting is left telling what waited.
    DrawList::Change GetChangeFrom(const Picture& earlier, std::vector<Extent>& areas, DrawList::Waiting& waiting,
                                   bool& isHeld) {
        isHeld = false;
        if (!GetIsTexturesSameAs(earlier)) {
            areas.assign(1, Extent{{}, m_window.GetTargetSize()});
            return DrawList::Change::MARKED;
        }
        const bool mayHold = waiting.m_isSlight || waiting.m_isIdle;
        const DrawList::Change change =
            m_window.GetChangeFrom(earlier.m_window, UNSEEN, SLIGHT, areas, mayHold ? &m_held : nullptr, waiting);
        if (mayHold && !m_held.GetBatches().empty()) {
            std::swap(m_window, m_held);
            isHeld = true;
        }
        return change;
    }

private:
    bool GetIsTexturesSameAs(const Picture& earlier) const {
        return m_clear == earlier.m_clear &&
               std::ranges::equal(GetTextures(), earlier.GetTextures(), [](const auto& one, const auto& two) {
                   return one.m_target == two.m_target && one.m_clear == two.m_clear &&
                          one.m_list.GetIsSameAs(two.m_list);
               });
    }

    struct TexturePicture {
        RenderTexture* m_target = nullptr;
        Colour m_clear;
        DrawList m_list;
    };

    std::span<const TexturePicture> GetTextures() const { return std::span(m_textures).first(m_textureCount); }

    Colour m_clear;
    std::vector<TexturePicture> m_textures;
    size_t m_textureCount = 0;
    DrawList m_window;
    // The window's list with the changes that wait held back, kept for its memory.
    DrawList m_held;
};

// The window's picture as it was last drawn, and the next one.
Picture s_drawn;
Picture s_next;
DrawList s_batched;
// What the window shows, kept from frame to frame: what a window holds after a swap is not to be relied on, and this
// lets a frame draw again only what changed.
std::optional<RenderTexture> s_canvas;
// The window's first batches over its clear colour, kept while they stay as they are, to be copied in place of drawing
// them: most often the wall, or a screen's backdrop and the pattern over it, which fill the screen and cost the most of
// anything to shade. 0 while it holds nothing.
std::optional<RenderTexture> s_under;
size_t s_underBatches = 0;
// What a picture of the window is drawn into, kept while the display keeps its size: a new one, at the window's size,
// takes a clear bitmap to fill it and the driver's storage, each a block that the allocator maps anew and the picture
// faults in page by page. So would the picture read back from it, which is kept too.
std::optional<RenderTexture> s_picture;
Bitmap s_shot;
// Something that the lists do not show has changed since the last frame drawn, or a frame was asked for.
bool s_isFrameWanted = true;
// When a frame last drew every slight change, and every change of idle animations, in real seconds.
double s_slightDrawnAt = 0;
double s_idleDrawnAt = 0;
// Of the window's buffer that is drawn next; see SetBackBufferAge.
int s_backBufferAge = 0;
// Whether a frame may be drawn straight into the window's buffer where that holds the frame before.
bool s_mayDrawInWindow = true;
// The last frame was drawn to the canvas, which holds it.
bool s_isCanvasCurrent = false;
double s_pixelsDrawn = 0;
// The boxes that each of the last frames drew anew, the latest first, which together are all that a buffer of that age
// lacks. None of them is known once the whole window has been drawn.
constexpr size_t KEPT_FRAMES = 3;
std::array<std::vector<PixelBox>, KEPT_FRAMES> s_drawnBoxes;
std::array<bool, KEPT_FRAMES> s_isDrawnWhole{true, true, true};

// The boxes that a frame drew, into the canvas or the window, as the latest of those kept.
void RememberDrawn(std::span<const Extent> areas, bool isWhole, glm::ivec2 size) {
    std::ranges::rotate(s_drawnBoxes, s_drawnBoxes.end() - 1);
    std::ranges::rotate(s_isDrawnWhole, s_isDrawnWhole.end() - 1);
    s_isDrawnWhole[0] = isWhole;
    ToPixelBoxes(isWhole ? std::span<const Extent>() : areas, size, s_drawnBoxes[0]);
}

// Copies what the window's buffer lacks of the canvas: the boxes drawn since it last held a frame, or all of it.
void Show(RenderTexture& canvas) {
    const glm::ivec2 size = canvas.GetSize();
    const auto age = static_cast<size_t>(std::clamp(s_backBufferAge, 0, static_cast<int>(KEPT_FRAMES)));
    if (age == 0 || std::ranges::any_of(std::span(s_isDrawnWhole).first(age), std::identity()))
        return canvas.CopyTo(nullptr, {0, 0}, size);
    for (const std::vector<PixelBox>& boxes : std::span(s_drawnBoxes).first(age))
        canvas.CopyTo(nullptr, boxes);
}

// The next picture's first batches into the kept ground, which one of the window's order takes as a copy.
void DrawGround(size_t batches) {
    if (s_under->GetOrder() == RenderTexture::Order::UPRIGHT) {
        s_under->BindAsTarget();
        return s_next.DrawUnder(batches);
    }
    RenderTexture drawn(s_under->GetSize());
    drawn.BindAsTarget();
    s_next.DrawUnder(batches);
    drawn.CopyTo(&*s_under, {0, 0}, drawn.GetSize());
}

// Draws the next picture over what the window showed within the areas, or all of it when there are none. Where the
// window's buffer holds the frame before, it is drawn there, and otherwise over the canvas and copied to the window:
// copying costs about as much as drawing the same pixels.
void DrawWindow(std::span<const Extent> areas, DrawList::Waiting waited = {false, false}) {
    const glm::ivec2 size = s_next.GetWindowList().GetTargetSize();
    const bool isDirect = s_backBufferAge == 1 && s_mayDrawInWindow;
    if (!isDirect && (!s_canvas || s_canvas->GetSize() != size))
        s_canvas.emplace(size);
    // It is kept from a frame whose first batches were as the last frame's, so that those that change all the time, as
    // a scene slides in, are not drawn twice in each frame.
    const size_t ground = s_isFrameWanted ? 0 : s_next.GetGroundFrom(s_drawn);
    if (ground != s_underBatches)
        s_underBatches = 0;
    // Laid straight into the window, it is kept in the window's order, so that laying it is a plain copy.
    const auto order = isDirect ? RenderTexture::Order::WINDOW : RenderTexture::Order::UPRIGHT;
    if (s_under && (s_under->GetSize() != size || s_under->GetOrder() != order)) {
        s_under.reset();
        s_underBatches = 0;
    }
    if (ground > 0 && s_underBatches == 0) {
        if (!s_under)
            s_under.emplace(size, order);
        DrawGround(ground);
        s_underBatches = ground;
    }
    // A canvas or a kept picture of another context holds nothing.
    if (s_underBatches > 0 && s_under->BindAsTarget())
        s_underBatches = 0;
    RenderTexture* under = s_underBatches > 0 ? &*s_under : nullptr;
    RenderTexture* target = isDirect ? nullptr : &*s_canvas;
    const auto bindTarget = [target] {
        if (target)
            return target->BindAsTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    };
    // The canvas holds nothing of the frames drawn straight to the window.
    const bool isWhole = bindTarget() || (!isDirect && !s_isCanvasCurrent) || s_isFrameWanted || areas.empty();
    if (isWhole) {
        s_next.DrawTextures();
        bindTarget();
        s_next.DrawWindow({}, under, s_underBatches, target);
    } else {
        s_next.DrawWindow(areas, under, s_underBatches, target);
    }
    s_pixelsDrawn += isWhole ? static_cast<double>(size.x) * size.y : GetSize(areas);
    s_isCanvasCurrent = !isDirect;
    RememberDrawn(areas, isWhole, size);
    if (!isDirect)
        Show(*s_canvas);
    std::swap(s_next, s_drawn);
    s_isFrameWanted = false;
    if (!waited.m_isSlight)
        s_slightDrawnAt = Time::GetRealElapsed();
    if (!waited.m_isIdle)
        s_idleDrawnAt = Time::GetRealElapsed();
}

} // namespace

void Renderer::DrawFrame() {
    if (!GlObject::GetHasContext())
        return;
    s_next.Batch();
    DrawWindow({});
}

bool Renderer::DrawFrameIfChanged() {
    if (!GlObject::GetHasContext())
        return false;
    s_next.Batch();
    // All of it is drawn.
    if (s_isFrameWanted) {
        DrawWindow({});
        return true;
    }
    static std::vector<Extent> areas;
    // A new world's clock starts again from nothing.
    const auto isWaiting = [](double drawnAt, double seconds) {
        const double since = Time::GetRealElapsed() - drawnAt;
        return since >= 0 && since < seconds;
    };
    DrawList::Waiting waiting{.m_isSlight = isWaiting(s_slightDrawnAt, SLIGHT_CHANGE_SECONDS),
                              .m_isIdle = isWaiting(s_idleDrawnAt, IDLE_CHANGE_SECONDS - IDLE_CHANGE_EARLY)};
    bool isHeld = false;
    // What waits is told as slight, and gives no areas.
    if (s_next.GetChangeFrom(s_drawn, areas, waiting, isHeld) == DrawList::Change::NONE || areas.empty())
        return false;
    DrawWindow(areas, isHeld ? waiting : DrawList::Waiting{false, false});
    return true;
}

void Renderer::RequestFrame() {
    s_isFrameWanted = true;
}

void Renderer::SetBackBufferAge(int frames, bool mayDrawIn) {
    s_backBufferAge = frames;
    s_mayDrawInWindow = mayDrawIn;
}

std::span<const PixelBox> Renderer::GetLastDrawn(bool& isWhole) {
    isWhole = s_isDrawnWhole[0];
    return s_drawnBoxes[0];
}

double Renderer::GetPixelsDrawn() {
    return s_pixelsDrawn;
}

const Bitmap& Renderer::Capture() {
    const glm::ivec2 size = World::Get().GetDisplay().m_size;
    if (!s_picture || s_picture->GetSize() != size)
        s_picture.emplace(size);
    if (GlObject::GetHasContext()) {
        s_next.Batch();
        s_next.DrawTextures();
        // All of it is cleared and drawn, whatever it held.
        s_picture->BindAsTarget();
        s_next.DrawWindow();
    }
    s_picture->ReadPixels(s_shot);
    return s_shot;
}

void Renderer::DrawToTexture(const Camera& camera) {
    if (!GlObject::GetHasContext() || !camera.GetTargetTexture())
        return;
    // What it holds now may be shown in a picture whose lists are as they were.
    RequestFrame();
    camera.GetTargetTexture()->BindAsTarget();
    s_batcher.Batch(&camera, s_batched);
    Submit(s_batched, {camera.GetClearColour()});
}

const DrawList& Renderer::BatchFrame() {
    s_batcher.Batch(nullptr, s_batched);
    return s_batched;
}

} // namespace glyph
