#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Painter.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

#include <GLES3/gl3.h>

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
            graphic->Paint(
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

void Submit(const DrawList& list, const Colour& clear) {
    glViewport(0, 0, list.GetTargetSize().x, list.GetTargetSize().y);
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // A float loses the frames of a clock that has run for days.
    constexpr double CLOCK_PERIOD = 3600;
    s_buffer.Draw(list, std::fmod(Time::GetRealElapsed(), CLOCK_PERIOD));
}

// A corner that moves by less than a quarter of a pixel, or whose colour changes by less than 2 of 255, is not drawn
// again until it has changed further or something else has, so that a slow idle animation such as a breath costs
// fewer frames.
constexpr DrawList::Slack UNSEEN{.m_shift = 0.25f, .m_fade = 2};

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
            Submit(picture.m_list, picture.m_clear);
        }
    }
    // Into what is bound.
    void DrawWindow() const { Submit(m_window, m_clear); }

    // Whether the window would differ from the earlier picture, and where, as DrawList gives it. A change of a
    // texture's picture may show anywhere.
    bool GetChangeFrom(const Picture& earlier, std::vector<Extent>& areas) const {
        const bool isTexturesSame =
            m_clear == earlier.m_clear &&
            std::ranges::equal(GetTextures(), earlier.GetTextures(), [](const auto& one, const auto& two) {
                return one.m_target == two.m_target && one.m_clear == two.m_clear && one.m_list.GetIsSameAs(two.m_list);
            });
        if (!isTexturesSame) {
            areas.assign(1, Extent{{}, m_window.GetTargetSize()});
            return true;
        }
        return m_window.GetChangeFrom(earlier.m_window, UNSEEN, areas);
    }

private:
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
};

// The window's picture as it was last drawn, and the next one.
Picture s_drawn;
Picture s_next;
DrawList s_batched;
// What the window shows, kept from frame to frame: what a window holds after a swap is not to be relied on, and this
// lets a frame draw again only what changed.
std::optional<RenderTexture> s_canvas;
// Something that the lists do not show has changed since the last frame drawn, or a frame was asked for.
bool s_isFrameWanted = true;

// Draws the next picture over the window's canvas within the areas, or all of it when there are none, and copies it to
// the window.
void DrawWindow(std::span<const Extent> areas) {
    const glm::ivec2 size = s_next.GetWindowList().GetTargetSize();
    if (!s_canvas || s_canvas->GetSize() != size)
        s_canvas.emplace(size);
    // A new canvas holds nothing yet.
    if (s_canvas->BindAsTarget() || s_isFrameWanted || areas.empty()) {
        s_next.DrawTextures();
        s_canvas->BindAsTarget();
        s_next.DrawWindow();
    } else {
        glEnable(GL_SCISSOR_TEST);
        for (const Extent& area : areas) {
            // Whole pixels, with one to spare on each side for the smoothing of edges.
            const glm::ivec2 low = glm::max(glm::ivec2(glm::floor(area.m_min)) - 1, 0);
            const glm::ivec2 high = glm::min(glm::ivec2(glm::ceil(area.m_max)) + 1, size);
            glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
            s_next.DrawWindow();
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::swap(s_next, s_drawn);
    s_isFrameWanted = false;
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
    static std::vector<Extent> areas;
    if (!s_next.GetChangeFrom(s_drawn, areas) && !s_isFrameWanted)
        return false;
    DrawWindow(areas);
    return true;
}

void Renderer::RequestFrame() {
    s_isFrameWanted = true;
}

Bitmap Renderer::Capture() {
    RenderTexture picture(World::Get().GetDisplay().m_size);
    if (GlObject::GetHasContext()) {
        s_next.Batch();
        s_next.DrawTextures();
        picture.BindAsTarget();
        s_next.DrawWindow();
    }
    return picture.ReadPixels();
}

void Renderer::DrawToTexture(const Camera& camera) {
    if (!GlObject::GetHasContext() || !camera.GetTargetTexture())
        return;
    // What it holds now may be shown in a picture whose lists are as they were.
    RequestFrame();
    camera.GetTargetTexture()->BindAsTarget();
    s_batcher.Batch(&camera, s_batched);
    Submit(s_batched, camera.GetClearColour());
}

const DrawList& Renderer::BatchFrame() {
    s_batcher.Batch(nullptr, s_batched);
    return s_batched;
}

} // namespace glyph
