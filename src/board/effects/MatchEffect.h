// The bursts of templates/looks/Effects.xml, and the components that clear effects away once they are over.
#pragma once

#include "engine/math/Colour.h"
#include "engine/scene/Component.h"

#include <vector>

namespace glyph {

class ParticleSystem;

// Destroys its node when none of the particle systems at or below it is alive.
class DestroyOnCompleteParticles : public Component {
protected:
    void OnCreate() override;
    void OnUpdate() override;

    std::vector<Handle<ParticleSystem>> m_particles;
};

// For the last event of a clip.
class CleanupOnComplete : public Component {
public:
    static void Describe(ComponentTable<CleanupOnComplete>& table);

    void Cleanup();
};

// A burst that is made for one card, and spreads over as many as matched.
class MatchEffect : public DestroyOnCompleteParticles {
public:
    static void Describe(ComponentTable<MatchEffect>& table);

    // Starts the template of that name about a point of the world, at the parent's scale.
    static Node& Play(std::string_view name, Node& parent, Vec2 worldPosition, int cardCount, const Colour& colour);

private:
    void Initialize(Vec2 worldPosition, int cardCount, const Colour& colour);

    // Those that take the match's colour.
    std::vector<Handle<ParticleSystem>> m_tinted;
    // Those that stay as they are made, however many cards there are.
    std::vector<Handle<ParticleSystem>> m_single;
    float m_yOffset = 1;
};

// Flies from where it starts to a target, such as the score, and is gone after a second.
class UIMatchEffect : public Component {
public:
    void Initialize(Node& target);

private:
    void OnUpdate() override;

    Handle<Node> m_target;
    Vec2 m_startPosition{0};
    float m_elapsed = 0;
};

} // namespace glyph
