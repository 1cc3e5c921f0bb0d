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
    const DrawList& Batch(const Camera* textureCamera) {
        m_list.Reset(textureCamera ? textureCamera->GetPixelSize() : World::Get().GetDisplay().m_size);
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
        return m_list;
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
            graphic->Paint(
                Painter(m_list, view, transform, state.m_opacity, state.m_clip ? &clip : nullptr, state.m_muting));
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

    DrawList m_list;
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

// With no stand-in, to the window.
void DrawWindowPicture(RenderTexture* standIn) {
    if (!GlObject::GetHasContext())
        return;
    Colour clear = Colour::Parse("night");
    for (const Camera* camera : Camera::GetActive()) {
        if (camera->GetTargetTexture())
            Renderer::DrawToTexture(*camera);
        else if (camera->GetClearColour().a >= 1)
            clear = camera->GetClearColour();
    }
    if (standIn)
        standIn->BindAsTarget();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Submit(Renderer::BatchFrame(), clear);
}

} // namespace

void Renderer::DrawFrame() {
    DrawWindowPicture(nullptr);
}

Bitmap Renderer::Capture() {
    RenderTexture picture(World::Get().GetDisplay().m_size);
    DrawWindowPicture(&picture);
    return picture.ReadPixels();
}

void Renderer::DrawToTexture(const Camera& camera) {
    if (!GlObject::GetHasContext() || !camera.GetTargetTexture())
        return;
    camera.GetTargetTexture()->BindAsTarget();
    Submit(s_batcher.Batch(&camera), camera.GetClearColour());
}

const DrawList& Renderer::BatchFrame() {
    return s_batcher.Batch(nullptr);
}

} // namespace glyph
