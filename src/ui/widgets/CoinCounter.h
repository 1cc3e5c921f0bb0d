// Shows the player's coins, and counts to the new balance whenever it changes.
#pragma once

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace glyph {

class Label;

class CoinCounter : public Component {
public:
    static void Describe(ComponentTable<CoinCounter>& table);

    // Stays at the present balance until it is released: for coins that are paid before they are announced.
    void Hold();
    void Release() { m_isHeld = false; }

    // Counts from one balance to the other along the tick curve, in that many seconds, a step a frame.
    Routine CoinTickAnim(int from, int to, float time);

private:
    void OnEnable() override { m_target.reset(); }
    void OnUpdate() override;

    void Show(int coins);

    Handle<Label> m_text;
    // Set by the template; a straight line until then.
    Curve m_coinTickCurve{std::vector<Curve::Key>{{0, 0}, {1, 1}}};
    // None until a balance has been shown.
    std::optional<int> m_target;
    int m_shown = 0;
    bool m_isHeld = false;
    RoutineHandle m_coinTickRoutine;
};

} // namespace glyph
