/*
 * Starts particle bursts for matches and removes effects when they end, by one of three signals:
 * no particle system alive, an outside call to Cleanup, or a fixed time. Play makes the effect and
 * then fits it to the match, which relies on the base class having gathered m_particles on
 * creation.
 */
#include "board/effects/MatchEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"

namespace glyph {
namespace {

constexpr float FLIGHT_TIME = 0.5f;
constexpr float FLIGHT_LIFETIME = 1;

} // namespace

REGISTER_COMPONENT(DestroyOnCompleteParticles);
REGISTER_COMPONENT(CleanupOnComplete);
REGISTER_COMPONENT(MatchEffect);
REGISTER_COMPONENT(UIMatchEffect);

void DestroyOnCompleteParticles::OnCreate() {
    for (ParticleSystem* system : GetNode().GetComponentsInChildren<ParticleSystem>())
        m_particles.emplace_back(system);
}

// An empty handle counts as over, and so does an empty list, which destroys the node at the first
// update.
void DestroyOnCompleteParticles::OnUpdate() {
    if (std::ranges::none_of(m_particles, [](const ParticleSystem* system) { return system && system->GetIsAlive(); }))
        GetNode().Destroy();
}

void CleanupOnComplete::Describe(ComponentTable<CleanupOnComplete>& table) {
    table.Operation("Cleanup", &CleanupOnComplete::Cleanup);
}

void CleanupOnComplete::Cleanup() {
    GetNode().Destroy();
}

void MatchEffect::Describe(ComponentTable<MatchEffect>& table) {
    table.Field("yOffset", &MatchEffect::m_yOffset)
        .Ref("tinted", &MatchEffect::m_tinted)
        .Ref("single", &MatchEffect::m_single);
}

Node& MatchEffect::Play(std::string_view name, Node& parent, Vec2 worldPosition, int cardCount, const Colour& colour) {
    auto& effect = Instantiate<MatchEffect>(name, parent);
    effect.Initialize(worldPosition, cardCount, colour);
    return effect.GetNode();
}

void MatchEffect::Initialize(Vec2 worldPosition, int cardCount, const Colour& colour) {
    GetNode().SetWorldPosition(worldPosition + Vec2(0, m_yOffset));
    for (ParticleSystem* system : m_tinted)
        system->SetColour(colour);
    for (ParticleSystem* system : m_particles) {
        if (std::ranges::count(m_single, system, &Handle<ParticleSystem>::Get) > 0)
            continue;
        // Width and burst grow together, so the density holds: for 3 cards, a burst of 10 becomes
        // 30 over three times the width.
        system->GetNode().SetSizeDelta(system->GetNode().GetSizeDelta() * Vec2(cardCount, 1));
        system->SetBurst(system->GetBurst() * cardCount);
    }
}

void UIMatchEffect::Initialize(Node& target) {
    m_target = target;
    m_startPosition = GetNode().GetWorldPosition();
}

// The target's place is read in each frame, so a moving one is followed. The flight's share
// reaches 1 after half of the effect's one second; without a target the effect stays put and still
// ends.
void UIMatchEffect::OnUpdate() {
    m_elapsed += Time::GetDelta();
    if (m_target)
        GetNode().SetWorldPosition(
            Lerp(m_startPosition, m_target->GetWorldPosition(), SmoothStep(m_elapsed / FLIGHT_TIME)));
    if (m_elapsed >= FLIGHT_LIFETIME)
        GetNode().Destroy();
}

} // namespace glyph
