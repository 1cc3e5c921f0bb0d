#include "ui/widgets/CoinCounter.h"

#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

constexpr float COUNT_SECONDS = 0.5f;

} // namespace

REGISTER_COMPONENT(CoinCounter);

void CoinCounter::Describe(ComponentTable<CoinCounter>& table) {
    table.Ref("balance", &CoinCounter::m_text);
}

void CoinCounter::Hold() {
    m_isHeld = true;
    m_counting.Stop();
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
        RestartRoutine(m_counting, CountTo(coins));
    m_target = coins;
}

void CoinCounter::Show(int coins) {
    m_shown = coins;
    m_text->SetText(FormatNumber(coins));
}

Routine CoinCounter::CountTo(int coins) {
    GetNode().Require<Animator>().Restart("Bump");
    const double from = m_shown;
    for (float elapsed = 0; elapsed < COUNT_SECONDS; elapsed += Time::GetRealDelta()) {
        Show(RoundToInt(std::lerp(from, coins, elapsed / COUNT_SECONDS)));
        co_await NextFrame();
    }
    Show(coins);
}

} // namespace glyph
