/*
 * Stands in for an advert network with a card of its own, raising the events a listener such as
 * AdScreen waits for. ShowRewardedVideo starts Play, which takes the focus, counts down, then
 * emits the reward and the closing.
 */
#include "ui/adverts/HouseAdverts.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

constexpr float ADVERT_SECONDS = 4;

} // namespace

REGISTER_COMPONENT(HouseAdverts);

void HouseAdverts::Describe(ComponentTable<HouseAdverts>& table) {
    table.Ref("card", &HouseAdverts::m_card)
        .Ref("countdown", &HouseAdverts::m_countdown)
        .Ref("pitches", &HouseAdverts::m_pitches);
}

void HouseAdverts::OnCreate() {
    Listen(PlayerProgress::Instance().m_consent.m_onAdConsent, [this](bool hasConsent) { Initialize(hasConsent); });
}

void HouseAdverts::ShowRewardedVideo(std::string_view placement) {
    // The name is copied because Play outlives this call, and a view could dangle after its first
    // wait.
    if (m_supply != AdSupply::SILENT && !m_card->GetIsActive())
        StartRoutine(Play(std::string(placement)));
}

Routine HouseAdverts::Play(std::string placement) {
    co_await NextFrame();
    if (m_supply == AdSupply::FAILING) {
        m_failedToShow.Emit("The advert could not be played");
        co_return;
    }

    for (size_t i = 0; i < m_pitches.size(); ++i)
        m_pitches[i]->SetActive(i == m_shownCount % m_pitches.size());
    ++m_shownCount;
    m_card->SetActive(true);
    m_card->Require<Animator>().Restart("DisplayScreen");
    // AdScreen takes the lost focus as proof that the advert started.
    World::Get().SetFocused(false);
    m_impression.Emit({"House", "House", placement, "rewarded_video"});

    for (float left = ADVERT_SECONDS; left > 0;) {
        m_countdown->SetText(fmt::format("Reward in {}", static_cast<int>(std::ceil(left))));
        co_await NextFrame();
        // A pause holds the countdown where it is.
        if (!m_isPaused)
            left -= Time::GetRealDelta();
    }
    m_rewarded.Emit();
    m_card->SetActive(false);
    World::Get().SetFocused(true);
    m_closed.Emit();
}

} // namespace glyph
