// Plays a clip set on its node and the nodes below. In a template, clips="Card" is enough to add one.
#pragma once

#include "engine/animation/ClipSet.h"
#include "engine/math/Affine.h"
#include "engine/scene/Component.h"

namespace glyph {

// States and parameters are kept while it is disabled. Events are only ever sent from its own frame step, each exactly
// once however long the frame was. Final, so that a search for one goes by its type alone: the buttons ask for theirs
// in every frame.
class Animator final : public Component {
public:
    static constexpr bool IS_IMPLIED = true;
    static void Describe(ComponentTable<Animator>& table);

    // Starts over with that set. Throws AssetError.
    void SetClips(std::string_view name);

    // Both show the state's first pose at once. A state that the set lacks is logged.
    // Does nothing when its layer is in that state already, even at its end.
    void Play(std::string_view state);
    void Restart(std::string_view state);

    bool HasState(std::string_view state) const { return m_set && m_set->FindState(state); }
    bool GetIsInState(std::string_view state) const;
    // In the state, and not yet at its end.
    bool GetIsPlaying(std::string_view state) const;
    // In seconds; 0 for a state that the set lacks.
    float GetLength(std::string_view state) const;

    // A parameter needs no declaring, and is 0 until it is set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }
    void SetBool(std::string_view name, bool value) { SetFloat(name, value); }
    void SetInteger(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

    void SetSpeed(float speed) { m_speed = std::max(speed, 0.0f); }
    // Overrules the set's own clock.
    void SetRealTime(bool isRealTime) { m_isRealTime = isRealTime; }

private:
    struct Binding {
        Handle<SceneObject> m_object;
        Handle<Node> m_node;
        const ComponentType::FieldInfo* m_field = nullptr;
        // What was last written, which is where a cross-fade starts from.
        std::optional<Vec4> m_shown;
        std::optional<Vec4> m_fadeFrom;
        const ComponentType::Setter* m_step = nullptr;
    };

    struct Layer {
        const ClipState* m_state = nullptr;
        float m_time = 0;
        // Since the state was entered. Unlike the time it neither stops nor wraps.
        float m_age = 0;
        size_t m_nextEvent = 0;
        bool m_isFinished = false;
        // The last pose has been written, so the fields are free for others until something changes.
        bool m_isSettled = false;
        // Entered, or its blend changed, since its last step.
        bool m_isFresh = true;
        // No way out was open when last looked for, at that end and with those parameters.
        std::optional<std::pair<bool, uint64_t>> m_closedAt;
    };

    void OnCreate() override;
    void OnUpdate() override;

    void RestartNearest(std::string_view state);
    void Bind();
    void Enter(const ClipState& state);
    void Advance(size_t layer, float seconds);
    bool SendEvents(size_t layer, float until);
    const ClipState* FindNextState(Layer& layer) const;
    void Pose(Layer& layer);
    const Layer* FindLayerIn(std::string_view state) const;

    const ClipSet* m_set = nullptr;
    std::vector<Binding> m_bindings;
    std::vector<Layer> m_layers;
    // What the loops move, and where it lay before this step moved it. Nodes outlive the frame that destroys them.
    std::vector<std::pair<Node*, Affine>> m_loopsMoved;
    std::map<std::string, float, std::less<>> m_parameters;
    // Counts the changes of the parameters.
    uint64_t m_parameterChanges = 0;
    std::optional<bool> m_isRealTime;
    float m_speed = 1;
    bool m_isBound = false;
    bool m_hasStepped = false;
};

} // namespace glyph
