// Owns one name of the GL context. Textures and materials exist with or without a context, and take their GL objects
// when they are first drawn.
#pragma once

namespace glyph {

class GlObject {
public:
    enum class Kind { TEXTURE, FRAMEBUFFER, BUFFER, VERTEX_ARRAY, PROGRAM };

    explicit GlObject(Kind kind) : m_kind(kind) {}
    ~GlObject() { Release(); }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    // Makes the object unless the current context has it. True when it is new, and so has to be filled.
    bool Acquire();
    void Release();
    unsigned GetName() const { return m_name; }
    // Whether the current context has it.
    bool GetIsCurrent() const;

    static bool GetHasContext();
    // For the window to call. What belonged to an earlier context is forgotten.
    static void SetHasContext(bool hasContext);

private:
    Kind m_kind;
    unsigned m_name = 0;
    int m_context = 0;
};

} // namespace glyph
