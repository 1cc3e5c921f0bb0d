// Opens the link under a click on its label, whose id is the address: <link="https://...">.
#pragma once

#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"

namespace glyph {

class LinkOpener : public Component, public PressHandler {
public:
    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace glyph
