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

    // With no stand-in, to the window.
    void Draw(RenderTexture* standIn) const {
        for (const TexturePicture& picture : GetTextures()) {
            picture.m_target->BindAsTarget();
            Submit(picture.m_list, picture.m_clear);
        }
        if (standIn)
            standIn->BindAsTarget();
        else
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Submit(m_window, m_clear);
    }

    bool GetIsSameAs(const Picture& other) const {
        return m_clear == other.m_clear && m_window.GetIsSameAs(other.m_window) &&
               std::ranges::equal(GetTextures(), other.GetTextures(), [](const auto& one, const auto& two) {
                   return one.m_target == two.m_target && one.m_clear == two.m_clear &&
                          one.m_list.GetIsSameAs(two.m_list);
               });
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
// Something that the lists do not show has changed since then, or a frame was asked for.
bool s_isFrameWanted = true;

void DrawWindow() {
    s_next.Draw(nullptr);
    std::swap(s_next, s_drawn);
    s_isFrameWanted = false;
}

} // namespace

void Renderer::DrawFrame() {
    if (!GlObject::GetHasContext())
        return;
    s_next.Batch();
    DrawWindow();
}

bool Renderer::DrawFrameIfChanged() {
    if (!GlObject::GetHasContext())
        return false;
    s_next.Batch();
    if (!s_isFrameWanted && s_next.GetIsSameAs(s_drawn))
        return false;
    DrawWindow();
    return true;
}

void Renderer::RequestFrame() {
    s_isFrameWanted = true;
}

Bitmap Renderer::Capture() {
    RenderTexture picture(World::Get().GetDisplay().m_size);
    if (GlObject::GetHasContext()) {
        s_next.Batch();
        s_next.Draw(&picture);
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
