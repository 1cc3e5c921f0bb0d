/*
 * Makes GL names on demand and ties each to the number of the context it was made in. A name
 * counts only while that number is the current one, so after a change of context Acquire makes a
 * new one and Release leaves the old alone.
 */
#include "engine/render/GlObject.h"

#include <GLES3/gl3.h>

namespace glyph {
namespace {

int s_contextCount = 0;
// Contexts are numbered from 1.
int s_currentContext = 0;

} // namespace

bool GlObject::GetHasContext() {
    return s_currentContext != 0;
}

void GlObject::SetHasContext(bool hasContext) {
    // Numbers are not used twice, since GL may give out the same names again in a new context.
    s_currentContext = hasContext ? ++s_contextCount : 0;
}

bool GlObject::GetIsCurrent() const {
    // An object not yet made has context 0, which matches having no context, so the name is tested
    // too.
    return m_name != 0 && m_context == s_currentContext;
}

bool GlObject::Acquire() {
    if (GetIsCurrent())
        return false;
    m_context = s_currentContext;
    switch (m_kind) {
    case Kind::TEXTURE:
        glGenTextures(1, &m_name);
        break;
    case Kind::FRAMEBUFFER:
        glGenFramebuffers(1, &m_name);
        break;
    case Kind::BUFFER:
        glGenBuffers(1, &m_name);
        break;
    case Kind::VERTEX_ARRAY:
        glGenVertexArrays(1, &m_name);
        break;
    case Kind::PROGRAM:
        m_name = glCreateProgram();
        break;
    }
    return true;
}

void GlObject::Release() {
    if (!GetIsCurrent())
        return;
    switch (m_kind) {
    case Kind::TEXTURE:
        glDeleteTextures(1, &m_name);
        break;
    case Kind::FRAMEBUFFER:
        glDeleteFramebuffers(1, &m_name);
        break;
    case Kind::BUFFER:
        glDeleteBuffers(1, &m_name);
        break;
    case Kind::VERTEX_ARRAY:
        glDeleteVertexArrays(1, &m_name);
        break;
    case Kind::PROGRAM:
        glDeleteProgram(m_name);
        break;
    }
    m_name = 0;
}

} // namespace glyph
