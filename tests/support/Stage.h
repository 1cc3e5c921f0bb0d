// A world to put things in and take pictures of, for tests of the engine and the layers above it.
#pragma once

#include "engine/math/Colour.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"

#include <gmock/gmock.h>

namespace glyph {

class Stage : public testing::Test {
protected:
    Node& Make(const std::string& xml) {
        const std::string name = "Staged" + std::to_string(++m_templateCount);
        m_world.GetTemplates().AddText(name + ".xml", xml);
        return Instantiate(name, m_world.GetActiveScene());
    }

    void Run(int frames, float frameTime = 1 / 60.0f) {
        for (int frame = 0; frame < frames; ++frame) {
            m_world.Update(frameTime);
            m_world.EndFrame();
        }
    }

    // There is no GL context until one of these asks for it.
    void OpenWindow() {
        if (!m_window)
            m_window.emplace(Window::Options{.m_offscreen = true});
    }
    Bitmap Capture() {
        OpenWindow();
        return Renderer::Capture();
    }

    static size_t CountDrawCalls() { return Renderer::BatchFrame().GetBatches().size(); }

    std::optional<Window> m_window;
    World m_world;
    int m_templateCount = 0;
};

inline Vec4 GetChannels(Pixel pixel) {
    return Vec4(pixel) / 255.0f;
}
inline Vec4 GetChannels(const Colour& colour) {
    return colour.ToVec4();
}

// A pixel or a colour that is, to the eye, the colour that a template would write so.
MATCHER_P(LooksLike, colour, "") {
    *result_listener << "#" << Colour::FromVec4(GetChannels(arg)).ToHex();
    return glm::distance(GetChannels(arg), Colour::Parse(colour).ToVec4()) < 0.03f;
}

} // namespace glyph
