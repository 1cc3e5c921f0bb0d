/*
 * Takes a component through creation, running and its end, and keeps the handles of the routines
 * it starts. Hooks are called through Log::Guard. The created and running flags change before
 * their hooks are called, so a hook that calls back in here meets the new state.
 */
#include "engine/scene/Component.h"

#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"

namespace glyph {

void Component::Describe(ComponentTable<Component>& table) {
    table.Field("enabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool isEnabled) {
    m_isEnabled = isEnabled;
    RefreshRunning();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_node->GetIsActiveInHierarchy())
        return {};
    const RoutineHandle handle = World::Get().m_scheduler->Start(std::move(routine));
    // Each start drops the handles of finished routines, so the list does not grow with every
    // routine ever started.
    std::erase_if(m_routines, [](const RoutineHandle& other) { return !other.GetIsRunning(); });
    m_routines.push_back(handle);
    // Its first step may have deactivated the node, before there was a handle to stop.
    if (!m_node->GetIsActiveInHierarchy())
        StopAllRoutines();
    return handle;
}

void Component::RestartRoutine(RoutineHandle& handle, Routine routine) {
    handle.Stop();
    handle = StartRoutine(std::move(routine));
}

void Component::StopAllRoutines() {
    // The list is emptied first, so a stop that leads back here does not disturb the loop.
    for (const RoutineHandle& routine : std::exchange(m_routines, {}))
        routine.Stop();
}

void Component::Create() {
    if (!std::exchange(m_isCreated, true))
        Log::Guard(m_node->GetName(), [this] { OnCreate(); });
}

void Component::RefreshRunning() {
    const bool shouldRun = m_isCreated && m_isEnabled && m_node->GetIsActiveInHierarchy();
    // Enabling twice, or enabling on an inactive node, changes nothing and calls no hook.
    if (std::exchange(m_isRunning, shouldRun) == shouldRun)
        return;
    World::Get().SetRunning(*this, shouldRun);
    Log::Guard(m_node->GetName(), [this, shouldRun] { shouldRun ? OnEnable() : OnDisable(); });
}

void Component::End() {
    m_connections.clear();
    if (std::exchange(m_isCreated, false))
        Log::Guard(m_node->GetName(), [this] { OnDestroy(); });
    EmptyHandles();
}

} // namespace glyph
