// A fixture for anything on a canvas: builds it from a text, steps frames with no window, and works the pointer. A unit
// is a pixel, counted from the bottom left of a 414 by 736 display.
#pragma once

#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace glyph {

class StageTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(m_log.GetErrors(), testing::IsEmpty()); }

    // Gives the first of the elements, after one frame.
    Node& Show(const std::string& xml) {
        const std::string name = "Stage" + std::to_string(++m_shown);
        World::Get().GetTemplates().AddText(name + ".xml", "<Canvas>" + xml + "</Canvas>");
        m_canvas = &Instantiate(name, World::Get().GetActiveScene());
        Step();
        return *m_canvas->GetChildren().front();
    }
    Node& Get(std::string_view path) const { return *Handle(m_canvas->Find(path)); }
    Vec2 GetMiddle(std::string_view path) const { return Get(path).GetWorldBounds().GetCentre(); }

    void Step(int frames = 1) {
        while (frames-- > 0)
            m_engine.Step();
    }
    void Feed(PointerPhase phase, Vec2 position, int pointer = PointerChange::MOUSE) {
        Input::FeedPointer({pointer, phase, position});
        Step();
    }
    void Tap(Vec2 position) {
        Feed(PointerPhase::DOWN, position);
        Feed(PointerPhase::UP, position);
    }
    // Presses and moves, and leaves the pointer down.
    void Pull(Vec2 from, Vec2 by, int frames = 10) {
        Feed(PointerPhase::DOWN, from);
        for (int frame = 1; frame <= frames; ++frame)
            Feed(PointerPhase::MOVE, from + by * static_cast<float>(frame) / static_cast<float>(frames));
    }
    void Release() { Feed(PointerPhase::UP, Input::GetMousePosition()); }

    LogCapture m_log;
    Engine m_engine;
    Node* m_canvas = nullptr;
    int m_shown = 0;
};

} // namespace glyph
