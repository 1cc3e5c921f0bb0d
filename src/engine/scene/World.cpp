#include "engine/scene/World.h"

#include "core/Log.h"
#include "engine/templates/TemplateLibrary.h"

#include <malloc.h>

namespace glyph {
namespace {

World* s_world = nullptr;

} // namespace

World::World() : m_templates(std::make_unique<TemplateLibrary>()), m_scheduler(std::make_unique<Scheduler>()) {
    if (s_world)
        throw std::logic_error("there is a world already");
    m_templates->AddFolder("templates");
    s_world = this;
    Time::Reset();
    AddScene("Persistent");
    m_activeScene = &AddScene("Empty");
}

World::~World() {
    // Newest first: a scene may lean on what the persistent one holds.
    while (!m_scenes.empty()) {
        m_scenes.back()->Destroy();
        DeleteDoomed();
    }
    m_scheduler.reset();
    s_world = nullptr;
}

World& World::Get() {
    if (!s_world)
        throw std::logic_error("there is no world");
    return *s_world;
}

// By index: a hook may enable more components, which are then called in the same pass. A pass touches no node but
// that of a hook that fails. A pass of a per-frame hook passes over, without touching them, the components whose class
// has been found not to have it.
template <class Hook>
void World::CallRunning(Hook hook, size_t from, uint8_t frameHook) {
    for (size_t i = from; i < m_running.size(); ++i) {
        if (frameHook && !(m_running[i].m_frameHooks & frameHook))
            continue;
        if (Component* component = m_running[i].m_component) {
            Log::Guard([component] { return std::string_view(component->GetNode().GetName()); },
                       [&] { hook(*component); });
            m_running[i].m_frameHooks &= ~component->m_emptyHooks;
        }
    }
}

// A component starts once, and one that is enabled joins the end of the list, so the pass begins after the last.
void World::StartComponents() {
    CallRunning(
        [](Component& component) {
            if (!std::exchange(component.m_isStarted, true))
                component.OnStart();
        },
        m_startedCount);
    m_startedCount = m_running.size();
}

void World::Update(float realDelta) {
    const FrameTime frame = Time::Advance(realDelta);
    m_scheduler->BeginFrame();
    for (const auto& load : std::vector(m_loads))
        AdvanceLoad(*load);
    std::erase_if(m_loads, [](const auto& load) { return load->m_progress >= 1; });

    StartComponents();
    CallRunning(
        [](Component& component) {
            if (component.m_isStarted)
                component.OnUpdate();
        },
        0, Component::UPDATE);
    m_scheduler->Resume(frame);

    // What this frame made is started before it is drawn.
    StartComponents();
    CallRunning(
        [](Component& component) {
            if (component.m_isStarted)
                component.OnLateUpdate();
        },
        0, Component::LATE_UPDATE);
}

void World::EndFrame() {
    CallRunning([](Component& component) { component.OnEndOfFrame(); }, 0, Component::END_OF_FRAME);
    DeleteDoomed();
    if (std::exchange(m_hasStopped, false)) {
        const auto isStopped = [](const Running& running) { return !running.m_component; };
        m_startedCount -=
            std::count_if(m_running.begin(), m_running.begin() + static_cast<ptrdiff_t>(m_startedCount), isStopped);
        std::erase_if(m_running, isStopped);
        for (size_t i = 0; i < m_running.size(); ++i)
            m_running[i].m_component->m_runningIndex = i;
    }
}

void World::SetPaused(bool isPaused) {
    m_pauseChanged.Emit(isPaused);
}

void World::SetFocused(bool hasFocus) {
    if (std::exchange(m_hasFocus, hasFocus) == hasFocus)
        return;
    CallRunning([hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
    m_focusChanged.Emit(hasFocus);
}

void World::NotifyQuit() {
    CallRunning([](Component& component) { component.OnApplicationQuit(); });
}

void World::SetDisplay(const Display& display) {
    if (std::exchange(m_display, display) != display)
        m_displayChanged.Emit();
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    return m_loads.emplace_back(std::make_shared<SceneLoad>(SceneLoad{std::move(name), mode}));
}

void World::UnloadScene(std::string_view name) {
    Node* scene = FindScene(name);
    if (!scene || scene == &GetPersistentScene() || (scene == m_activeScene && m_scenes.size() <= 2))
        return;
    if (scene == m_activeScene) {
        // Neither the persistent scene nor this one.
        const auto newest = std::ranges::find_if(m_scenes.rbegin(), m_scenes.rend() - 1,
                                                 [scene](const Node* other) { return other != scene; });
        m_activeScene = *newest;
    }
    scene->Destroy();
}

Node* World::FindScene(std::string_view name) const {
    const auto scene = std::ranges::find(m_scenes, name, &Node::GetName);
    return scene != m_scenes.end() ? *scene : nullptr;
}

void World::SetRunning(Component& component, bool isRunning) {
    if (isRunning) {
        component.m_runningIndex = m_running.size();
        m_running.push_back({&component, static_cast<uint8_t>(Component::EVERY_FRAME_HOOK & ~component.m_emptyHooks)});
    } else {
        m_running[component.m_runningIndex].m_component = nullptr;
        m_hasStopped = true;
    }
}

Node& World::AddScene(std::string name) {
    return *m_scenes.emplace_back(new Node(std::move(name)));
}

void World::AdvanceLoad(SceneLoad& load) {
    if (load.m_progress < SceneLoad::READY) {
        const bool isPrepared = Log::Guard("Loading " + load.m_name, [&] { m_templates->GetBlueprint(load.m_name); });
        load.m_progress = isPrepared ? SceneLoad::READY : 1;
        return;
    }
    if (!load.m_allowActivation)
        return;

    Node& scene = AddScene(load.m_name);
    m_activeScene = &scene;
    if (load.m_mode == LoadSceneMode::SINGLE) {
        for (Node* old : std::span(m_scenes).subspan(1, m_scenes.size() - 2))
            old->Destroy();
        DeleteDoomed();
    }
    Log::Guard("Loading " + load.m_name, [&] { Instantiate(load.m_name, scene); });
    // What the scenes before held, and the new one has not taken up, goes back to the system now, while the change of
    // scene hides the pause. Left in the heap, it would stay the process's for as long as no block of it was wholly
    // free at the heap's top.
    if (load.m_mode == LoadSceneMode::SINGLE)
        malloc_trim(0);
    Log::Info("SceneLoaded: {}", load.m_name);
    load.m_progress = 1;
}

void World::DeleteDoomed() {
    // By index: a destruction hook may doom more.
    for (size_t i = 0; i < m_doomed.size(); ++i) {
        if (Node* node = m_doomed[i]) {
            std::erase(m_scenes, node);
            node->Delete();
        }
    }
    m_doomed.clear();
}

} // namespace glyph
