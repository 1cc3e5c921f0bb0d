// Everything that is loaded: the scenes, their templates and their routines. There is one world at a time, and only the
// main thread touches it.
#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace glyph {

class TemplateLibrary;

// The surface that the world is shown on, in pixels from the bottom left.
struct Display {
    bool GetIsLandscape() const { return m_size.x >= m_size.y; }
    Rect GetSafeArea() const { return Rect{Vec2(0), m_size}.Inset(m_unsafeEdges); }
    bool operator==(const Display&) const = default;

    Vec2 m_size{414, 736};
    Insets m_unsafeEdges;
};

enum class LoadSceneMode { SINGLE, ADDITIVE };

// A scene on its way in.
struct SceneLoad {
    static constexpr float READY = 0.9f;

    std::string m_name;
    LoadSceneMode m_mode;
    // READY while the scene is prepared but held back, and 1 once it is in the world or has failed.
    float m_progress = 0;
    bool m_allowActivation = true;
};

class World {
public:
    // Knows the templates of the assets folder, and starts with one empty scene.
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();

    // A frame is Update, drawing, then EndFrame.
    void Update(float realDelta);
    void EndFrame();

    void SetPaused(bool isPaused);
    void SetFocused(bool hasFocus);
    bool GetHasFocus() const { return m_hasFocus; }
    Signal<bool> m_pauseChanged;
    Signal<bool> m_focusChanged;
    // Asks whoever runs the frames to stop; they then call NotifyQuit.
    void RequestQuit() { m_isQuitRequested = true; }
    bool GetIsQuitRequested() const { return m_isQuitRequested; }
    void NotifyQuit();

    const Display& GetDisplay() const { return m_display; }
    void SetDisplay(const Display& display);
    Signal<> m_displayChanged;

    // A scene is a root node holding the template of its name. Loading one singly replaces all the others.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name, LoadSceneMode mode);
    void UnloadScene(std::string_view name);
    Node* FindScene(std::string_view name) const;
    // The scene last loaded, singly or beside the others. Unloading it makes the newest of the others the active one.
    Node& GetActiveScene() const { return *m_activeScene; }
    // The scene that no load replaces: what is put under it lives as long as the world.
    Node& GetPersistentScene() const { return *m_scenes.front(); }
    // The persistent one first, then in the order they were loaded.
    const std::vector<Node*>& GetScenes() const { return m_scenes; }

    // Inactive ones included.
    template <class T>
    std::vector<T*> FindObjectsOfTypeAll() const {
        std::vector<T*> found;
        for (const Node* scene : m_scenes)
            std::ranges::copy(scene->GetComponentsInChildren<T>(), std::back_inserter(found));
        return found;
    }

    TemplateLibrary& GetTemplates() { return *m_templates; }

private:
    friend class Component;
    friend class Node;

    void SetRunning(Component& component, bool isRunning);
    // A component that is running, and the hooks of its own that it is still called for in every frame.
    struct Running {
        Component* m_component;
        uint8_t m_frameHooks;
    };

    template <class Hook>
    void CallRunning(Hook hook, size_t from = 0, uint8_t frameHook = 0);
    void StartComponents();
    Node& AddScene(std::string name);
    void AdvanceLoad(SceneLoad& load);
    void DeleteDoomed();

    std::unique_ptr<TemplateLibrary> m_templates;
    // Runs the routines of every component.
    std::unique_ptr<Scheduler> m_scheduler;
    std::vector<Node*> m_scenes; // owned
    Node* m_activeScene = nullptr;
    std::vector<std::shared_ptr<SceneLoad>> m_loads;
    // In the order they were enabled. One that stops leaves a null until the frame ends.
    std::vector<Running> m_running;
    // Whether one has left a null there since the end of the last frame.
    bool m_hasStopped = false;
    // Each of m_running before it has started, or is null: only those after it may be new.
    size_t m_startedCount = 0;
    std::vector<Handle<Node>> m_doomed;
    Display m_display;
    bool m_hasFocus = true;
    bool m_isQuitRequested = false;
};

} // namespace glyph
