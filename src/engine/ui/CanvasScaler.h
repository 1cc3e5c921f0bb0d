// Fitting an interface to the display: its scale, and the part of it that no notch or corner hides.
#pragma once

#include "engine/scene/Node.h"

namespace glyph {

// Scales its canvas so that the reference resolution just fits. A display of another shape gets more units along one
// side, never fewer.
class CanvasScaler : public Component {
public:
    static void Describe(ComponentTable<CanvasScaler>& table);

    Vec2 GetReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 reference);

private:
    void OnCreate() override;
    void Scale() const;

    Vec2 m_reference{414, 736};
};

// For a node whose parent covers the display.
void FitToSafeArea(Node& node);

// Keeps its node so fitted.
class SafeArea : public Component {
private:
    void OnCreate() override;
};

} // namespace glyph
