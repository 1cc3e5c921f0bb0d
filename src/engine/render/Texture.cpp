#include "engine/render/Texture.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"

#include <GLES3/gl3.h>

namespace glyph {
namespace {

// The gutters between the pictures of a page keep this many halvings apart.
constexpr int LAST_MIP_LEVEL = 4;
constexpr int MAX_RENDER_TEXTURE_SIDE = 8192;
// Of GL_EXT_texture_format_BGRA8888, both the format and its internal format.
constexpr GLenum BGRA = 0x80E1;

void MultiplyByAlpha(Pixel& pixel) {
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<uint8_t>((pixel[channel] * pixel.a + 127) / 255);
}

// How a texture of the window's order keeps its channels: blue first where the driver offers it, as a window's buffer
// most often is, until drawing into one fails.
GLenum s_windowFormat = 0;

GLenum GetWindowFormat() {
    if (s_windowFormat == 0) {
        s_windowFormat = GL_RGBA;
        GLint count = 0;
        glGetIntegerv(GL_NUM_EXTENSIONS, &count);
        for (GLint index = 0; index < count; ++index) {
            if (std::string_view(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, index))) ==
                "GL_EXT_texture_format_BGRA8888")
                s_windowFormat = BGRA;
        }
    }
    return s_windowFormat;
}

void DivideByAlpha(Pixel& pixel) {
    if (pixel.a == 0 || pixel.a == 255)
        return;
    for (int channel = 0; channel < 3; ++channel)
        pixel[channel] = static_cast<uint8_t>(std::min(255, (pixel[channel] * 255 + pixel.a / 2) / pixel.a));
}

} // namespace

void Texture::Bind() {
    // A fresh texture, rather than writing over one that frames still being drawn may read, which would wait for them.
    if (std::exchange(m_stale, false))
        m_texture.Release();
    const bool isNew = m_texture.Acquire();
    glBindTexture(GL_TEXTURE_2D, m_texture.GetName());
    if (!isNew)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Upload();
}

void Texture::SetIsListed() {
    m_listedAt = s_lastListing = Time::GetRealElapsed();
}

void Texture::SetIsStale() {
    m_stale = true;
    Renderer::RequestFrame();
}

void AtlasPage::Upload() {
    Bitmap page = Bitmap::Load(m_file);
    page.FlipRows();
    std::ranges::for_each(page.m_pixels, MultiplyByAlpha);
    glTexStorage2D(GL_TEXTURE_2D, LAST_MIP_LEVEL + 1, GL_RGBA8, page.m_size.x, page.m_size.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.m_size.x, page.m_size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    page.m_pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // One level a pixel: sharper than blending two, and half the work for a software renderer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void AtlasPage::LetGoIfListedBefore(double time) {
    // A new world's clock starts again from nothing.
    m_listedAt = std::min(m_listedAt, GetLastListing());
    if (m_listedAt < (std::exchange(m_isUnwanted, false) ? GetLastListing() : time))
        m_texture.Release();
}

RenderTexture::RenderTexture(glm::ivec2 size, Order order)
    : m_size(glm::clamp(size, 1, MAX_RENDER_TEXTURE_SIDE)), m_order(order) {}

void RenderTexture::Upload() {
    const Bitmap clear(m_size);
    const GLenum format = m_order == Order::WINDOW ? GetWindowFormat() : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RGBA ? GL_RGBA8 : format, m_size.x, m_size.y, 0, format,
                 GL_UNSIGNED_BYTE, clear.m_pixels.data());
}

bool RenderTexture::BindAsTarget() {
    const bool isNew = m_framebuffer.Acquire();
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.GetName());
    if (isNew) {
        Bind();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture.GetName(), 0);
        // The extension does not promise that blue first can be drawn to.
        if (m_order == Order::WINDOW && s_windowFormat != GL_RGBA &&
            glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            s_windowFormat = GL_RGBA;
            Upload();
        }
    }
    return isNew;
}

void RenderTexture::CopyTo(RenderTexture* target, glm::ivec2 low, glm::ivec2 high) {
    const PixelBox box{low, high};
    CopyTo(target, std::span(&box, 1));
}

void RenderTexture::CopyTo(RenderTexture* target, std::span<const PixelBox> boxes) {
    if (target)
        target->BindAsTarget();
    BindAsTarget();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target ? target->m_framebuffer.GetName() : 0);
    // Between the two orders the rows are turned over; the window is upright as GL sees it. A blit that the scissor
    // cuts is drawn rather than copied.
    const bool isTurned = m_order != (target ? target->m_order : Order::UPRIGHT);
    const bool isCut = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    for (const auto& [low, high] : boxes) {
        const int fromLow = isTurned ? m_size.y - low.y : low.y;
        const int fromHigh = isTurned ? m_size.y - high.y : high.y;
        glBlitFramebuffer(low.x, fromLow, high.x, fromHigh, low.x, low.y, high.x, high.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (isCut)
        glEnable(GL_SCISSOR_TEST);
    if (target)
        target->BindAsTarget();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Bitmap RenderTexture::ReadPixels() {
    Bitmap picture;
    ReadPixels(picture);
    return picture;
}

void RenderTexture::ReadPixels(Bitmap& picture) {
    picture.m_size = m_size;
    picture.m_pixels.resize(static_cast<size_t>(m_size.x) * m_size.y);
    if (!GlObject::GetHasContext()) {
        std::ranges::fill(picture.m_pixels, Pixel());
        return;
    }
    BindAsTarget();
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.m_pixels.data());
    if (m_order == Order::UPRIGHT)
        picture.FlipRows();
    std::ranges::for_each(picture.m_pixels, DivideByAlpha);
}

} // namespace glyph
