// A progress bar whose colours its owner chooses.
#pragma once

#include "engine/math/Colour.h"
#include "engine/ui/Slider.h"

namespace glyph {

class FillBar : public ProgressBar {
public:
    void SetFillAmount(float fillPercentage) { SetProgress(fillPercentage); }
    void SetColours(const Colour& foreground, const Colour& background);
};

} // namespace glyph
