// Pictures on the graphics card. Their colours are multiplied by their alpha, and (0, 0) is the bottom left.
#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/GlObject.h"

#include <span>

namespace glyph {

// Whole pixels, from the low corner up to the high one.
struct PixelBox {
    glm::ivec2 m_low;
    glm::ivec2 m_high;
};

class Texture {
public:
    virtual ~Texture() = default;

    // Needs a GL context.
    void Bind();
    // Whether it is on the graphics card, for the current context.
    bool GetIsLoaded() const { return m_texture.GetIsCurrent(); }
    // By whatever is to draw from it in this frame, seen or not.
    void SetIsListed();
    // The real time of the newest frame that listed a texture.
    static double GetLastListing() { return s_lastListing; }

protected:
    // Called with the texture bound: once to fill it, and again after each SetIsStale.
    virtual void Upload() = 0;
    // Asks for a frame, since the picture may show it.
    void SetIsStale();

    GlObject m_texture{GlObject::Kind::TEXTURE};
    double m_listedAt = 0;

private:
    static inline double s_lastListing = 0;
    bool m_stale = false;
};

// A page of the art. Its file is not read until something on it is drawn. It may be let go once nothing draws from it,
// and it is read again before a frame draws from it. A software renderer's threads hand a page's memory back only when
// they take up again the batch of drawing that last read from it, which may be some frames after it is let go:
// unbinding it first, a flush or a wait does not hasten that.
class AtlasPage : public Texture {
public:
    explicit AtlasPage(std::filesystem::path file) : m_file(std::move(file)) {}

    // When no frame since that real time has listed it, or when it is unwanted and the last frame did not list it.
    void LetGoIfListedBefore(double time);
    // Until the next frame has been listed.
    void SetIsUnwanted() { m_isUnwanted = true; }

private:
    void Upload() override;

    std::filesystem::path m_file;
    bool m_isUnwanted = false;
};

// A texture that a camera draws into. Held by shared_ptr, and released with its last holder.
class RenderTexture : public Texture {
public:
    // Upright, as a picture is drawn into it; or as the window's buffer is laid out, from the top row down and in its
    // order of channels where the driver offers it, so that copying to the window is a plain copy of memory, where
    // one upright has each row moved and each pixel turned around. A texture of the window's order is only copied into.
    enum class Order { UPRIGHT, WINDOW };

    // Each side is brought into 1 to 8192.
    explicit RenderTexture(glm::ivec2 size, Order order = Order::UPRIGHT);

    glm::ivec2 GetSize() const { return m_size; }
    Order GetOrder() const { return m_order; }

    // Sends what is drawn next here. Needs a GL context. True when the texture is new, and so holds nothing yet.
    bool BindAsTarget();

    // Transparent where nothing was drawn, and all over when there is no GL context.
    Bitmap ReadPixels();
    // The same into a picture that is kept, whose memory serves again while its size does not grow.
    void ReadPixels(Bitmap& picture);
    // Copies a box of the picture to the same place in another one of its size, of either order, or in the window,
    // which is then what is drawn to. The scissor does not cut it. Needs a GL context.
    void CopyTo(RenderTexture* target, glm::ivec2 low, glm::ivec2 high);
    // Several boxes, with the pictures bound once for all of them.
    void CopyTo(RenderTexture* target, std::span<const PixelBox> boxes);

private:
    void Upload() override;

    glm::ivec2 m_size;
    Order m_order;
    GlObject m_framebuffer{GlObject::Kind::FRAMEBUFFER};
};

} // namespace glyph
