/*
 * Polls the wallet each frame and, when the balance differs from the last one seen, restarts a
 * count from the number on display to the new one. The first balance after enabling appears at
 * once, as there is no target yet. Holding freezes the display until release, when the next update
 * counts any difference.
 */
#include "ui/widgets/CoinCounter.h"

#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

constexpr float COIN_TICK_SECONDS = 1;

} // namespace

REGISTER_COMPONENT(CoinCounter);

void CoinCounter::Describe(ComponentTable<CoinCounter>& table) {
    table.Ref("balance", &CoinCounter::m_text).Field("tickCurve", &CoinCounter::m_coinTickCurve);
}

void CoinCounter::Hold() {
    m_isHeld = true;
    // A count still running would go on overwriting the balance shown here.
    m_coinTickRoutine.Stop();
    m_target = PlayerProgress::Instance().m_wallet.GetCoins();
    Show(*m_target);
}

void CoinCounter::OnUpdate() {
    if (m_isHeld || !PlayerProgress::GetExists() || !PlayerProgress::Instance().m_save.GetHasFinishedLoadingSave())
        return;
    const int coins = PlayerProgress::Instance().m_wallet.GetCoins();
    if (!m_target)
        Show(coins);
    else if (coins != *m_target)
        RestartRoutine(m_coinTickRoutine, CoinTickAnim(m_shown, coins, COIN_TICK_SECONDS));
    m_target = coins;
}

void CoinCounter::Show(int coins) {
    m_shown = coins;
    m_text->SetText(FormatNumber(coins));
}

// The last step is taken at or past the end of the curve, which ends on the new balance.
Routine CoinCounter::CoinTickAnim(int from, int to, float time) {
    GetNode().Require<Animator>().Restart("ScoreText_AddScore");
    for (float elapsed = 0; elapsed <= time;) {
        elapsed += Time::GetRealDelta();
        const double share = Clamp01(m_coinTickCurve.Evaluate(elapsed / time));
        // Works downwards too: from 100 to 50, a share of 0.5 shows 75. The cast drops any
        // fraction.
        Show(static_cast<int>(share * (to - from) + from));
        co_await NextFrame();
    }
}

} // namespace glyph
