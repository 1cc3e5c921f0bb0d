/*
 * Drives fields of a node and the nodes below it from the states of a clip set. Binding turns the
 * set's channels into pairs of object and field and enters the first state of each layer. From
 * then on the frame update spends the elapsed time layer by layer: it follows transitions, sends
 * the events that fall due and writes the pose. The layers share one list of bindings, indexed by
 * channel, which remembers the last blended value so that the next state can fade from it. A
 * handler may change the state, the set or the activity in mid-step, so layers are looked up again
 * after events.
 */
#include "engine/animation/Animator.h"

#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

#include <ranges>

namespace glyph {
namespace {

// States that take no time and lead to each other would otherwise go round for ever.
constexpr int MAX_INSTANT_CHANGES = 8;

// As in a template: the last component that has the field, then the node.
std::pair<SceneObject*, const ComponentType::FieldInfo*> FindField(Node& node, const ClipSet::Channel& channel) {
    for (const auto& component : node.GetComponents() | std::views::reverse) {
        const auto* entry = ComponentType::FindClass(*component);
        if (!entry || (!channel.m_class.empty() && channel.m_class != entry->m_name))
            continue;
        if (const auto* field = entry->m_getType().FindField(channel.m_field))
            return {component.get(), field};
    }
    // When nothing matches, the node still comes back with a null field, which Bind logs unless
    // the channel is optional, and which Pose skips.
    const bool mayBeNode = channel.m_class.empty() || channel.m_class == "Node";
    return {&node, mayBeNode ? ComponentType::OfNode().FindField(channel.m_field) : nullptr};
}

// "selected, !locked".
void SetFlags(Animator& animator, const std::vector<std::string>& flags) {
    // The test for '!' doubles as the number of characters to drop: "!locked" gives substr(1) and
    // false, "selected" gives substr(0) and true. Flags that are not listed keep their value.
    for (const std::string_view flag : flags)
        animator.SetBool(flag.substr(flag.starts_with('!')), !flag.starts_with('!'));
}

} // namespace

REGISTER_COMPONENT(Animator);

void Animator::Describe(ComponentTable<Animator>& table) {
    table.Field("clips", &Animator::SetClips)
        .Field<std::vector<std::string>>("flags", SetFlags)
        .Field("clipSpeed", &Animator::SetSpeed)
        .Field("realTime", &Animator::SetRealTime)
        .Operation("PlayClip", &Animator::RestartNearest);
}

void Animator::SetClips(std::string_view name) {
    m_set = &ClipSet::Get(name);
    // Before the first Bind the set is only remembered, and OnCreate or Restart binds it later.
    if (m_isBound)
        Bind();
}

void Animator::OnCreate() {
    // Play or Restart may have bound it already, and binding again would throw the layers back to
    // their first states.
    if (!m_isBound)
        Bind();
}

void Animator::Bind() {
    // Marked even when there is no set yet, so that a later SetClips binds at once.
    m_isBound = true;
    if (!m_set)
        return;
    m_bindings.clear();
    for (const ClipSet::Channel& channel : m_set->m_channels) {
        // A binding is added even if its node is missing: tracks find theirs by channel number,
        // and a gap would shift the rest.
        Binding& binding = m_bindings.emplace_back();
        if (Node* node = channel.m_path.empty() ? &GetNode() : GetNode().Find(channel.m_path)) {
            std::tie(binding.m_object, binding.m_field) = FindField(*node, channel);
            binding.m_node = node;
        }
        if (!binding.m_field && !channel.m_isOptional)
            Log::Error("The clips {} find no {} on {}/{}", m_set->m_name, channel.m_field, GetNode().GetPath(),
                       channel.m_path);
    }
    // Sized before the first Enter, which indexes it. The states are visited in the set's order,
    // so the first one of each layer is where that layer starts.
    m_layers.assign(m_set->m_layerCount, {});
    for (const ClipState& state : m_set->m_states) {
        if (!m_layers[state.m_layer].m_state)
            Enter(state);
    }
}

void Animator::Play(std::string_view state) {
    if (!GetIsInState(state))
        Restart(state);
}

void Animator::Restart(std::string_view state) {
    if (!HasState(state))
        return Log::Error("{} has no animation state {}", GetNode().GetPath(), state);
    if (!m_isBound)
        Bind();
    Enter(*m_set->FindState(state));
}

// A button has an animator of its own, which is seldom the one that its click is meant for.
void Animator::RestartNearest(std::string_view state) {
    Node* parent = GetNode().GetParent();
    // Each animator that lacks the state passes the request to the next one above. If none has it,
    // the outermost ends in Restart, which logs the failure.
    Animator* above = parent && !HasState(state) ? parent->GetComponentInParent<Animator>() : nullptr;
    above ? above->RestartNearest(state) : Restart(state);
}

const Animator::Layer* Animator::FindLayerIn(std::string_view state) const {
    const auto layer = std::ranges::find_if(
        m_layers, [state](const Layer& each) { return each.m_state && each.m_state->m_name == state; });
    return layer != m_layers.end() ? &*layer : nullptr;
}

bool Animator::GetIsInState(std::string_view state) const {
    return FindLayerIn(state) != nullptr;
}

bool Animator::GetIsPlaying(std::string_view state) const {
    const Layer* layer = FindLayerIn(state);
    return layer && !layer->m_isFinished;
}

float Animator::GetLength(std::string_view state) const {
    return HasState(state) ? m_set->FindState(state)->m_length : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const auto parameter = m_parameters.find(name);
    return parameter != m_parameters.end() ? parameter->second : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    // An unset parameter reads as 0, so setting it to 0 also ends here. Leaving the count alone
    // keeps m_closedAt valid and spares the layers a new search.
    if (GetFloat(name) == value)
        return;
    m_parameters[std::string(name)] = value;
    ++m_parameterChanges;
    for (Layer& layer : m_layers) {
        // A blended state that has ended is settled and would not be posed again. Clearing the
        // flag makes the next Advance write the pose for the new value.
        if (layer.m_state && layer.m_state->m_blendParameter == name) {
            layer.m_isSettled = false;
            layer.m_isFresh = true;
        }
    }
}

void Animator::OnUpdate() {
    if (!m_set)
        return;
    const float delta = m_isRealTime.value_or(m_set->m_isRealTime) ? Time::GetRealDelta() : Time::GetDelta();
    // Where what the loops move lay before they moved it, as all else left it.
    m_loopsMoved.clear();
    for (const Layer& layer : m_layers) {
        if (!layer.m_state || !layer.m_state->m_loops)
            continue;
        for (const Track& track : layer.m_state->m_tracks) {
            if (Node* node = m_bindings[track.GetChannel()].m_node)
                m_loopsMoved.emplace_back(node, node->GetWorldTransform());
        }
    }
    // Both conditions are tested again for each layer, because a handler may have bound a set with
    // fewer layers or disabled the animator.
    for (size_t layer = 0; layer < m_layers.size() && GetIsActiveAndEnabled(); ++layer) {
        if (m_layers[layer].m_state)
            Advance(layer, delta * m_speed);
    }
    m_hasStepped = true;
    // Its changes are idle while each of its layers that moves anything plays a loop that it was in at its last step
    // and has faded into.
    const bool isIdle = GetIsActiveAndEnabled() && std::ranges::all_of(m_layers, [](const Layer& layer) {
                            return !layer.m_state || layer.m_isSettled ||
                                   (layer.m_state->m_loops && !layer.m_isFresh && layer.m_age >= layer.m_state->m_fade);
                        });
    // Cleared only after the idle test, so that a state entered since the last step still counts
    // as a change in this one.
    for (Layer& layer : m_layers)
        layer.m_isFresh = false;
    for (const auto& [node, from] : m_loopsMoved)
        node->SetMovedIdly(isIdle, from);
}

void Animator::Enter(const ClipState& state) {
    for (const Track& track : state.m_tracks) {
        Binding& binding = m_bindings[track.GetChannel()];
        // What has never been on screen has nothing to fade from.
        binding.m_fadeFrom = m_hasStepped ? binding.m_shown : std::nullopt;
        // Without this, restarting a state that stands on the same step would leave the field as
        // other code has since set it.
        binding.m_step = nullptr;
    }
    // The new layer starts with time, age and next event at 0. Only the pose is written here, and
    // an event at time 0 waits for the next Advance.
    Pose(m_layers[state.m_layer] = {&state});
}

// Spends the time state by state and lap by lap, so that one long frame does what many short ones would.
void Animator::Advance(size_t index, float seconds) {
    for (int instantChanges = 0; instantChanges < MAX_INSTANT_CHANGES;) {
        if (const ClipState* next = FindNextState(m_layers[index])) {
            Enter(*next);
            ++instantChanges;
            continue;
        }
        // A new lap resets the time and the events but keeps the age, so a fade longer than one
        // lap runs on. A loop of 0.5 seconds standing at 0.4 with 0.3 to spend goes to 0.5, starts
        // again with 0.2 left and stops at 0.2.
        if (Layer& layer = m_layers[index]; layer.m_isFinished && layer.m_state->m_loops)
            layer = {.m_state = layer.m_state, .m_age = layer.m_age, .m_isFresh = layer.m_isFresh};
        else if (layer.m_isFinished)
            break;

        const float start = m_layers[index].m_time;
        const float length = m_layers[index].m_state->m_length;
        const float until = std::min(start + seconds, length);
        if (!SendEvents(index, until))
            return;
        // Taken only after the events, since a handler that binds another set replaces the
        // contents of m_layers.
        Layer& layer = m_layers[index];
        layer.m_time = until;
        layer.m_age += until - start;
        layer.m_isFinished = until >= length;
        seconds = std::max(seconds - (until - start), 0.0f);
        Pose(layer);
        if (!layer.m_isFinished)
            return;
        // Once time has passed, the states are not merely leading to each other, so the count
        // starts again.
        if (until > start)
            instantChanges = 0;
    }
    // Time left over at the end of a state still ages the layer, so a fade longer than its state
    // can finish.
    if (Layer& layer = m_layers[index]; !layer.m_isSettled) {
        layer.m_age += seconds;
        Pose(layer);
    }
}

// False when a handler has taken the layer elsewhere or stopped the animator.
bool Animator::SendEvents(size_t index, float until) {
    const ClipState& state = *m_layers[index].m_state;
    for (size_t next = m_layers[index].m_nextEvent; next < state.m_events.size(); ++next) {
        const ClipState::TimedEvent& event = state.m_events[next];
        // Once a handler has disabled the animator, events of that same moment still go out and
        // later ones wait. With events at 0.2, 0.2 and 0.3, of which the first disables it, the
        // second is sent and the third is kept.
        if (event.m_time > until || (!GetIsActiveAndEnabled() && event.m_time > m_layers[index].m_time))
            break;
        // Time, index and pose are brought up to the event before it is sent, so the handler finds
        // the nodes as they stand at that moment, and the event is not sent twice.
        m_layers[index].m_time = event.m_time;
        m_layers[index].m_nextEvent = next + 1;
        Pose(m_layers[index]);
        Event::Send(GetNode(), event.m_calls);
        // Restarting the same state leaves m_state equal but puts m_nextEvent back to 0, which
        // differs from next + 1.
        if (index >= m_layers.size() || m_layers[index].m_state != &state || m_layers[index].m_nextEvent != next + 1)
            return false;
    }
    return GetIsActiveAndEnabled();
}

// Asked of every layer every frame, where the answer is nearly always none: it can only change with the layer's state,
// its end, or a parameter.
const ClipState* Animator::FindNextState(Layer& layer) const {
    const std::pair closedAt(layer.m_isFinished, m_parameterChanges);
    if (layer.m_closedAt == closedAt)
        return nullptr;
    const auto isOpen = [&](const ClipTransition& transition) {
        return (layer.m_isFinished || !transition.m_waitsForEnd) &&
               std::ranges::all_of(transition.m_conditions, [this](const ClipTransition::Condition& condition) {
                   return condition.GetIsMetBy(GetFloat(condition.m_parameter));
               });
    };
    // Of several states whose entry is open the first one wins, and holds the layer.
    for (const ClipState& state : m_set->m_states) {
        if (state.m_layer != layer.m_state->m_layer || !state.m_entry || !isOpen(*state.m_entry))
            continue;
        if (&state != layer.m_state)
            return &state;
        // The current state's own entry is still open, so entries further down cannot take the
        // layer from it. Its exits are tried all the same.
        break;
    }
    const auto exit = std::ranges::find_if(layer.m_state->m_exits, isOpen);
    if (exit != layer.m_state->m_exits.end())
        return m_set->FindState(exit->m_target);
    layer.m_closedAt = closedAt;
    return nullptr;
}

void Animator::Pose(Layer& layer) {
    const ClipState& state = *layer.m_state;
    // With a blend parameter the tracks are read at its value. The layer's own time still decides
    // the events and the end.
    const float time = state.m_blendParameter.empty() ? layer.m_time : GetFloat(state.m_blendParameter);
    // A fade of 0 goes straight to 1, without a division by zero.
    const float weight = layer.m_age < state.m_fade ? ApplyEase(Ease::OUT, layer.m_age / state.m_fade) : 1;
    layer.m_isSettled = layer.m_isFinished && weight == 1;

    for (const Track& track : state.m_tracks) {
        Binding& binding = m_bindings[track.GetChannel()];
        if (!binding.m_field || !binding.m_object)
            continue;
        const Track::Values& values = track.ReadFor(*binding.m_field);
        if (values.m_steps.empty()) {
            const Vec4 value = values.m_blended.Evaluate(time);
            // The mixed value is what gets remembered, so a state that interrupts a fade starts
            // from what was last written and does not jump.
            binding.m_shown = binding.m_fadeFrom && weight < 1 ? Lerp(*binding.m_fadeFrom, value, weight) : value;
            binding.m_field->m_setBlended(*binding.m_object, *binding.m_shown);
            continue;
        }
        // Picks the last key at or before the time, or the first key if the time lies before them
        // all. With keys at 0, 0.5 and 1, time 0.5 stops at 1 and steps back to 0.5.
        const auto after =
            std::ranges::upper_bound(values.m_steps, time, {}, [](const auto& key) { return key.first; });
        const auto* step = &(after == values.m_steps.begin() ? after : after - 1)->second;
        // Steps take no part in the fade. Writing only when the key changes leaves the field alone
        // in between.
        if (std::exchange(binding.m_step, step) != step)
            (*step)(*binding.m_object);
    }
}

} // namespace glyph
