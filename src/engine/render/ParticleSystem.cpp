/*
 * Emits particles from a node's rectangle, moves them and paints them. Play only raises flags, and
 * the next OnUpdate acts on them with the prewarming and the burst. Advance moves what is alive,
 * emits what the rate owes and drops what has outlived its lifetime. Paint works out size and tint
 * from age over lifetime, so these are not stored as they change. Positions are in the node's
 * space or the world's, as m_isWorldSpace says, and emitting, moving and painting have to agree on
 * which.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <numbers>
#include <span>

namespace glyph {
namespace {

// The most alive at once in one system. Particles that find no room are given up, not put off.
constexpr int MAX_PARTICLES = 600;

// A unit vector that turns from x towards y: 0 gives (1, 0) and 90 gives (0, 1).
Vec2 GetHeading(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

} // namespace

Range Range::Parse(std::string_view text) {
    const auto ends = ParseValue<Vec2>(text);
    return {ends.x, ends.y};
}

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(ComponentTable<ParticleSystem>& table) {
    using Self = ParticleSystem;
    table.Inherit<Graphic>()
        .Field<Sprite::Name>("sprite", [](Self& system, Sprite::Name name) { system.m_sprite = name.m_sprite; })
        .Field("burst", &Self::m_burst)
        .Field("rate", &Self::m_rate)
        .Field("duration", &Self::m_duration)
        .Field("playOnEnable", &Self::m_playOnEnable)
        .Field("prewarm", &Self::m_prewarm)
        .Field("worldSpace", &Self::m_isWorldSpace)
        .Field("realTime", &Self::m_isRealTime)
        .Field("radius", &Self::m_radius)
        .Field("lifetime", &Self::m_lifetime)
        .Field("speed", &Self::m_speed)
        .Field("direction", &Self::m_direction)
        .Field("particleSize", &Self::m_particleSize)
        .Field("angle", &Self::m_angle)
        .Field("spin", &Self::m_spin)
        .Field("gravity", &Self::m_gravity)
        .Field("drag", &Self::m_drag)
        .Field("colours", &Self::m_colours)
        .Field("colourOverLife", &Self::m_colourOverLife)
        .Field("sizeOverLife", &Self::m_sizeOverLife)
        .Operation("PlayParticles", &Self::Play);
}

void ParticleSystem::OnEnable() {
    // Seeded by the frame and the place in the tree: no two look alike, yet a scripted run gives the same pictures.
    m_random.seed(std::hash<std::string>()(GetNode().GetPath()) + GetNode().GetSiblingIndex() * 7919 +
                  Time::GetFrameCount() * 104729);
    if (m_playOnEnable)
        Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

// Particles that are still alive stay. The duration is counted from the start again.
void ParticleSystem::Play() {
    m_isEmitting = m_isStarting = true;
    m_elapsed = m_owed = 0;
}

void ParticleSystem::OnUpdate() {
    // This comes before the burst, so that the burst's particles are first painted at age 0, where
    // they were made.
    Advance(m_isRealTime ? Time::GetRealDelta() : Time::GetDelta());
    // The flag is lowered even if emitting has ended since Play, and then the burst is dropped.
    if (!std::exchange(m_isStarting, false) || !m_isEmitting)
        return;
    // One step as long as the longest lifetime fills the system as if it had long been running. At
    // a rate of 10 and a lifetime of 2, about 20 are made, aged from 1.9 down to 0.
    if (m_prewarm)
        Advance(m_lifetime.m_most);
    Emit(m_burst);
    // Without a rate the burst is all there is. If prewarming has used up the duration, the next
    // Advance owes nothing more and ends it.
    m_isEmitting = m_rate > 0;
}

void ParticleSystem::Advance(float seconds) {
    // Gravity is given in the node's units. The scale is taken without its sign, so that a
    // mirrored node does not turn gravity round.
    const Vec2 gravity = m_isWorldSpace ? m_gravity * glm::abs(GetNode().GetWorldTransform().GetScale()) : m_gravity;
    const auto move = [&](Particle& particle, float time) {
        const Vec2 before = particle.m_velocity;
        // Drag as an exponential slows a particle but cannot reverse it, however long the step.
        // The position then moves by the mean of the old and new velocities, which without drag is
        // exact: from rest, a gravity of -10 gives -5 after a second, in one step or in two.
        particle.m_velocity = (before + gravity * time) * std::exp(-m_drag * time);
        particle.m_position += (before + particle.m_velocity) * (time / 2);
        particle.m_angle += particle.m_spin * time;
        particle.m_age += time;
    };
    // Those already alive go first, as the new ones below are moved by their own ages.
    for (Particle& particle : m_particles)
        move(particle, seconds);

    if (m_isEmitting && m_rate > 0) {
        // Only the part of the step that lies within the duration counts. At a rate of 100, a step
        // of 0.05 owes 5, which are aged 0.04, 0.03, 0.02, 0.01 and 0.
        m_owed += m_rate * (m_duration > 0 ? std::clamp(m_duration - m_elapsed, 0.0f, seconds) : seconds);
        // Each is aged by how long ago it was due, so that a long frame does not throw them out in a clump.
        for (; m_owed >= 1 && GetParticleCount() < MAX_PARTICLES; --m_owed)
            move(m_particles.emplace_back(MakeParticle()), (m_owed - 1) / m_rate);
        // The fraction is carried over, so a rate of 30 at 60 frames a second gives one every
        // other frame. Whole ones left by a full system are forgotten, or they would pour out once
        // there was room.
        m_owed = glm::fract(m_owed);
        m_elapsed += seconds;
        // While starting it stays on, or a first frame longer than the duration would cost the
        // system its burst.
        m_isEmitting = m_duration <= 0 || m_elapsed < m_duration || m_isStarting;
    }
    // Done last, as a particle emitted above may already be older than its lifetime.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.m_age >= particle.m_lifetime; });
}

// A count below zero moves none, and one too large moves all. The first are those emitted
// earliest, as new ones go to the end and erasing keeps the order.
void ParticleSystem::MoveParticles(int count, const std::function<Vec2(Vec2)>& move) {
    for (Particle& particle :
         std::span(m_particles).first(static_cast<size_t>(std::clamp(count, 0, GetParticleCount()))))
        particle.m_position = move(particle.m_position);
}

// With 590 alive, a burst of 30 gives 10.
void ParticleSystem::Emit(int count) {
    for (count = std::min(count, MAX_PARTICLES - GetParticleCount()); count > 0; --count)
        m_particles.push_back(MakeParticle());
}

float ParticleSystem::Pick(Range range) {
    return Lerp(range.m_least, range.m_most, std::generate_canonical<float, 24>(m_random));
}

ParticleSystem::Particle ParticleSystem::MakeParticle() {
    // Values in braces are worked out from left to right, so the picks come in a fixed order.
    // Changing that order changes what a given seed looks like.
    Particle particle{GetNode().GetRect().GetPoint({Pick({0, 1}), Pick({0, 1})}),
                      GetHeading(Pick(m_direction)),
                      GetColour(),
                      Pick(m_particleSize),
                      Pick(m_angle),
                      Pick(m_spin),
                      Pick(m_lifetime)};
    particle.m_velocity *= Pick(m_speed);
    const Vec2 outwards = GetHeading(Pick({0, 360}));
    // The square root spreads them evenly over the disc, where a plain share would crowd the
    // middle: a quarter of them fall within half the radius, which is a quarter of the area.
    particle.m_position += outwards * m_radius * std::sqrt(Pick({0, 1}));
    // A colour that is listed twice comes up twice as often.
    if (!m_colours.empty())
        particle.m_colour = particle.m_colour * m_colours[m_random() % m_colours.size()];
    // Last, since all the above is in the node's units. From here on the particle no longer
    // follows the node.
    if (m_isWorldSpace)
        particle.Transform(GetNode().GetWorldTransform());
    return particle;
}

void ParticleSystem::Particle::Transform(const Affine& transform) {
    m_position = transform.Apply(m_position);
    m_velocity = transform.ApplyToVector(m_velocity);
    // One number stands for both scales: 2 across and 8 up make a particle 4 times as large.
    m_size *= std::sqrt(std::abs(transform.GetDeterminant()));
}

void ParticleSystem::Scroll(Vec2 distance) {
    const Rect& area = GetNode().GetRect();
    // A side of no length would make the mod below a division by zero.
    if (area.GetIsEmpty())
        return;
    // What leaves by one side comes in by the other, backwards too: in an area 100 wide that
    // begins at 10, a particle at 15 moved by -20 lands on 95.
    for (Particle& particle : m_particles)
        particle.m_position = area.m_min + glm::mod(particle.m_position + distance - area.m_min, area.m_size);
}

void ParticleSystem::SetWorldSpace(bool isWorldSpace) {
    // Converting particles that are already in the space asked for would throw them out of place.
    if (std::exchange(m_isWorldSpace, isWorldSpace) == isWorldSpace)
        return;
    const Affine& toWorld = GetNode().GetWorldTransform();
    for (Particle& particle : m_particles)
        particle.Transform(isWorldSpace ? toWorld : toWorld.GetInverse());
}

void ParticleSystem::Paint(const Painter& nodePainter) const {
    static const Material& SPRITE = *Material::GetShared("sprite");
    if (!m_sprite || m_particles.empty())
        return;
    const auto getSize = [this](const Particle& particle) {
        return particle.m_size * m_sizeOverLife.Evaluate(particle.m_age / particle.m_lifetime);
    };
    Vec2 min = m_particles.front().m_position;
    Vec2 max = min;
    for (const Particle& particle : m_particles) {
        // A turned square reaches half its diagonal from its middle, whatever the angle: a size of
        // 10 reaches 5 upright and about 7.1 turned. Bounds that are too small would cut particles
        // off at the edge.
        const float reach = getSize(particle) * (particle.m_angle == 0 ? 1 : std::numbers::sqrt2_v<float>) / 2;
        min = glm::min(min, particle.m_position - reach);
        max = glm::max(max, particle.m_position + reach);
    }
    // Particles in world space already had the node's transform when they were made, and must not
    // get it twice.
    const Painter painter = m_isWorldSpace ? nodePainter.InWorldSpace() : nodePainter;
    if (!painter.Begin(GetMaterialOr(SPRITE), m_sprite->m_texture, Rect::FromCorners(min, max)))
        return;

    // The longer side becomes 1, so a particle's size is that of its longer side: a sprite of 64
    // by 32 gives 1 by 0.5.
    const Vec2 shape = m_sprite->m_size / std::max(m_sprite->m_size.x, m_sprite->m_size.y);
    for (const Particle& particle : m_particles) {
        const Colour colour = particle.m_colour * m_colourOverLife.Evaluate(particle.m_age / particle.m_lifetime);
        const Affine place = Affine::From(particle.m_position, particle.m_angle, Vec2(getSize(particle)));
        // Centred on zero, so that the particle turns and grows about its middle.
        Quad quad = Painter::MakeQuad({-shape / 2.0f, shape}, m_sprite->m_uv, GetInk(painter, colour));
        for (Vertex& corner : quad)
            corner.m_position = place.Apply(corner.m_position);
        painter.Add(quad);
    }
}

} // namespace glyph
