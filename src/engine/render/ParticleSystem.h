// Throws out sprites that fly, turn, grow and fade. They start within the node's rectangle, or within a radius of its
// pivot. Its colour is the one that new particles take.
#pragma once

#include "engine/math/Affine.h"
#include "engine/math/Curve.h"
#include "engine/render/Graphic.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <random>

namespace glyph {

// "least most", or one number for both.
struct Range {
    static Range Parse(std::string_view text);

    float m_least = 0;
    float m_most = 0;
};

class ParticleSystem : public Graphic {
public:
    static void Describe(ComponentTable<ParticleSystem>& table);

    // Throws the burst, and then particles at the rate, for the duration or until stopped.
    void Play();
    // Those in the air fly on.
    void Stop() { m_isEmitting = false; }
    void Clear() { m_particles.clear(); }
    void Emit(int count);

    bool GetIsEmitting() const { return m_isEmitting; }
    // Emitting, or with particles in the air.
    bool GetIsAlive() const { return m_isEmitting || !m_particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(m_particles.size()); }

    int GetBurst() const { return m_burst; }
    void SetBurst(int count) { m_burst = count; }
    // Slides the particles in the air. Those that leave the rectangle come back in at its other side.
    void Scroll(Vec2 distance);
    // Moves the first `count` of those in the air, in the space that they fly in.
    void MoveParticles(int count, const std::function<Vec2(Vec2)>& move);
    // In world space, particles stay behind when the node moves. Those in the air keep their place at the change.
    void SetWorldSpace(bool isWorldSpace);

    void Paint(const Painter& painter) const override;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct Particle {
        void Transform(const Affine& transform);

        Vec2 m_position;
        Vec2 m_velocity;
        Colour m_colour;
        float m_size;
        float m_angle;
        float m_spin;
        float m_lifetime;
        float m_age = 0;
    };

    float Pick(Range range);
    Particle MakeParticle();
    void Advance(float seconds);

    const Sprite* m_sprite = nullptr;
    int m_burst = 0;
    // Particles a second.
    float m_rate = 0;
    // 0 for no end.
    float m_duration = 0;
    bool m_playOnEnable = true;
    // Starts as if it had been playing for a lifetime.
    bool m_prewarm = false;
    bool m_isWorldSpace = false;
    bool m_isRealTime = false;
    float m_radius = 0;
    Range m_lifetime{1, 1};
    Range m_speed;
    // Degrees anticlockwise from the right.
    Range m_direction{0, 360};
    Range m_particleSize{1, 1};
    Range m_angle;
    Range m_spin;
    Vec2 m_gravity{0};
    // How quickly speed dies away, a second.
    float m_drag = 0;
    // Each particle is tinted by one of these.
    std::vector<Colour> m_colours;
    // Both run from 0 at birth to 1 at the end.
    Gradient m_colourOverLife;
    Curve m_sizeOverLife{{{0, 1}}};

    std::vector<Particle> m_particles;
    std::minstd_rand m_random;
    bool m_isEmitting = false;
    // The burst waits for the next update, so that whoever made the system can still set it up.
    bool m_isStarting = false;
    float m_elapsed = 0;
    float m_owed = 0;
};

} // namespace glyph
