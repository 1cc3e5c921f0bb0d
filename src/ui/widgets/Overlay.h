// A dialog that is no screen: it lies where its template puts it, and no screen's coming or going dismisses it. Its
// template is a Dialog that starts inactive.
#pragma once

#include "engine/scene/Component.h"

namespace glyph {

class Overlay : public Component {
public:
    static void Describe(ComponentTable<Overlay>& table);

    void Show();
    // What its close button and the back key do.
    virtual void Close();

private:
    void SetTakesInput(bool takesInput);
    void Disable();
};

} // namespace glyph
