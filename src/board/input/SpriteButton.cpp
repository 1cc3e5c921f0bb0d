/*
 * Shows a press at two speeds. The setter changes the colour at once, while each update eases a
 * pressure towards 0 or 1 and sinks or scales the look by it. A look without a Graphic keeps its
 * colour but still moves.
 */
#include "board/input/SpriteButton.h"

#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

namespace glyph {
namespace {

constexpr float PRESS_SHARE = 0.45f;
constexpr float PRESSED_SCALE = 0.9f;
constexpr float PRESSED_TINT = 200.0f / 255;

} // namespace

void SpriteButton::Describe(ComponentTable<SpriteButton>& table) {
    table.Ref("look", &SpriteButton::m_look);
}

void SpriteButton::SetSpriteState(bool isPressed) {
    m_isPressed = isPressed;
    auto* graphic = m_look->GetComponent<Graphic>();
    if (!graphic)
        return;
    // The saved colour also marks the look as dark, so a repeated press neither darkens it twice
    // nor saves the dark colour as its own.
    if (isPressed && !m_releasedColour) {
        const Colour& colour = *(m_releasedColour = graphic->GetColour());
        graphic->SetColour({colour.r * PRESSED_TINT, colour.g * PRESSED_TINT, colour.b * PRESSED_TINT, colour.a});
    } else if (!isPressed && m_releasedColour) {
        graphic->SetColour(*std::exchange(m_releasedColour, std::nullopt));
    }
}

void SpriteButton::OnUpdate() {
    m_pressure = Lerp(m_pressure, m_isPressed ? 1.0f : 0.0f, GetFrameShare(PRESS_SHARE, Time::GetRealDelta()));
    if (auto* slab = m_look->GetComponent<Slab>())
        slab->SetSink(m_pressure);
    else
        m_look->SetScale(Vec2(Lerp(1.0f, PRESSED_SCALE, m_pressure)));
}

} // namespace glyph
