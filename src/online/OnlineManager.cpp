#include "online/OnlineManager.h"

#include "core/Log.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"

namespace glyph {
namespace {

constexpr size_t MAX_DEBUG_TEXT = 8 * 1024;

constinit std::vector<OnlineManager*> s_instances;

} // namespace

OnlineManager::OnlineManager(PlayerProgress& progress, OnlinePlatform platform, OnlineHost& host)
    : m_progress(progress), m_platform(std::move(platform)), m_host(host) {
    s_instances.push_back(this);
    m_progress.m_analytics.SetUpload(std::bind_front(&ServerActions::InsertAnalytics, &m_actions));
}

OnlineManager::~OnlineManager() {
    m_progress.m_analytics.SetUpload({});
    std::erase(s_instances, this);
}

OnlineManager& OnlineManager::Instance() {
    if (s_instances.empty())
        throw std::logic_error("There is no OnlineManager");
    return *s_instances.back();
}

bool OnlineManager::GetExists() {
    return !s_instances.empty();
}

int OnlineManager::GetSplit() {
    return GetExists() ? Instance().m_settings.GetSplit() : 0;
}

void OnlineManager::Update(float realSeconds) {
    m_scheduler.BeginFrame();
    m_account.Update();
    if (m_progress.m_save.GetHasFinishedLoadingSave()) {
        m_links.Update();
        m_notifications.Update();
    }
    m_callbacks.Drain();
    m_scheduler.Resume({realSeconds, realSeconds});
}

void OnlineManager::AddCallbackOnMainThread(std::function<void()> callback) {
    if (callback)
        m_callbacks.Post(std::move(callback));
}

void OnlineManager::DebugLog(std::string_view message) {
    Log::Write(LogLevel::INFO, message);
    AppendDebugText(message);
}

void OnlineManager::ErrorLog(std::string_view message) {
    Log::Write(LogLevel::ERROR, message);
    AppendDebugText(message);
}

void OnlineManager::AppendDebugText(std::string_view line) {
    m_debugText.append(line).push_back('\n');
    while (m_debugText.size() > MAX_DEBUG_TEXT)
        m_debugText.erase(0, m_debugText.find('\n') + 1);
}

void OnlineManager::RefreshGamesList() {
    MarkFeedDirty();
    m_gamesListChanged.Emit();
}

void OnlineManager::MarkFeedDirty() {
    GamesListCache(m_progress.m_prefs).MarkStale();
}

} // namespace glyph
