/*
 * Tracks unfinished loads per object. An object with an entry is loaded once it says so itself and
 * its list is empty.
 */
#include "ui/framework/SceneLoader.h"

namespace glyph {

const SceneLoader::LoadTasks* SceneLoader::GetLoadTasks(const ILoadable& loadable) const {
    const auto tasks = m_loadTasks.find(&loadable);
    return tasks != m_loadTasks.end() ? &tasks->second : nullptr;
}

bool SceneLoader::GetIsLoaded(const ILoadable& loadable) const {
    const LoadTasks* tasks = GetLoadTasks(loadable);
    // A finished task still counts here until OnUpdate removes it.
    return !tasks || (loadable.GetIsLoaded() && tasks->empty());
}

bool SceneLoader::GetIsFinishedLoading() const {
    return std::ranges::all_of(
        m_loadTasks, [](const auto& entry) { return std::ranges::all_of(entry.second, &Future<>::GetIsDone); });
}

void SceneLoader::OnUpdate() {
    // The emptied list stays in the map, so GetIsLoaded goes on asking the object itself.
    for (auto& [loadable, tasks] : m_loadTasks)
        std::erase_if(tasks, [](const Future<>& task) { return task.GetIsDone(); });
}

} // namespace glyph
