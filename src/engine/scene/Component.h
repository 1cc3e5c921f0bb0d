// A behaviour attached to a node. Subclasses override the hooks they need, and tell templates about their fields and
// operations with a table (engine/scene/ComponentTable.h).
#pragma once

#include "core/Routine.h"
#include "core/Signal.h"
#include "engine/scene/Handle.h"

namespace glyph {

class Drawable;
class Node;
template <class T>
class ComponentTable;

class Component : public SceneObject {
public:
    static void Describe(ComponentTable<Component>& table);

    // Not yet available in a constructor: use OnCreate.
    Node& GetNode() const { return *m_node; }

    bool GetIsEnabled() const { return m_isEnabled; }
    void SetEnabled(bool isEnabled);
    // Enabled, on a node that is active in the hierarchy: the state in which the per-frame hooks run.
    bool GetIsActiveAndEnabled() const { return m_isRunning; }

    // The routine ends with this component, and when its node is deactivated. On an inactive node it never starts.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine that the handle names, and puts the new one in its place.
    void RestartRoutine(RoutineHandle& handle, Routine routine);
    void StopAllRoutines();

    // The renderer asks this of every component in every frame, which is too often for a dynamic cast.
    virtual const Drawable* AsDrawable() const { return nullptr; }

    // Hears a signal until this component is destroyed, whether it is active or not.
    template <class... Args, class Listener>
    void Listen(Signal<Args...>& signal, Listener listener) {
        m_connections.push_back(signal.Connect(std::move(listener)));
    }

protected:
    // Once, when the whole template has been built and bound, active or not; children before their parents.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Node;
    friend class World;

    // Called in every frame, and overridden like the others. Their own bodies are reached only where a class leaves
    // them as they are, and tell the world to call them no more for this component: so they are private, and no
    // override calls them.
    enum FrameHook : uint8_t { UPDATE = 1, LATE_UPDATE = 2, END_OF_FRAME = 4, EVERY_FRAME_HOOK = 7 };
    virtual void OnUpdate() { m_emptyHooks |= UPDATE; }
    // After every update and every routine's step.
    virtual void OnLateUpdate() { m_emptyHooks |= LATE_UPDATE; }
    // After the frame has been drawn.
    virtual void OnEndOfFrame() { m_emptyHooks |= END_OF_FRAME; }

    void Create();
    void RefreshRunning();
    void End();

    Node* m_node = nullptr;
    std::vector<RoutineHandle> m_routines;
    std::vector<Connection> m_connections;
    size_t m_runningIndex = 0;
    uint8_t m_emptyHooks = 0;
    bool m_isEnabled = true;
    bool m_isCreated = false;
    bool m_isStarted = false;
    bool m_isRunning = false;
};

} // namespace glyph
