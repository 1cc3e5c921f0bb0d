/*
 * Ties the online parts together and drives them from one Update a frame. Other threads hand over
 * work through the callback queue and log lines through m_textToAdd, and Update takes both in on
 * its own thread. Instances form a stack, with Instance giving the newest, so destroying that one
 * brings back the one before it.
 */
#include "online/OnlineManager.h"

#include "core/Log.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr size_t MAX_DEBUG_TEXT = 8 * 1024;

constinit std::vector<OnlineManager*> s_instances;

// Whole lines, so a line longer than the whole is dropped.
void KeepLatestLines(std::string& text) {
    if (text.size() <= MAX_DEBUG_TEXT)
        return;
    // The search starts one character before the part to keep, so a line that begins exactly there
    // survives whole. With 8195 characters it starts at index 2; a line break there leaves 8192.
    // The early return above keeps the subtraction from wrapping below zero.
    const size_t lineEnd = text.find('\n', text.size() - MAX_DEBUG_TEXT - 1);
    text.erase(0, lineEnd == text.npos ? text.size() : lineEnd + 1);
}

} // namespace

OnlineManager::OnlineManager(PlayerProgress& progress, OnlinePlatform platform, OnlineHost& host)
    : m_progress(progress), m_platform(std::move(platform)), m_host(host) {
    s_instances.push_back(this);
    if (m_progress.m_prefs.GetInt(INITIALIZE_NOTIFICATIONS) > 0)
        m_platform.m_push.m_isTokenRegistrationOnInitEnabled = true;
    m_progress.m_analytics.SetUpload(std::bind_front(&ServerActions::InsertAnalytics, &m_actions));
}

OnlineManager::~OnlineManager() {
    // The uploader points into m_actions, so it is taken away before the members are destroyed.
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
    TakeDebugText();
    // Links and notifications wait until the save has loaded, while sign-in and callbacks run
    // regardless.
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
    const std::scoped_lock lock(m_textLock);
    m_textToAdd.append(line).push_back('\n');
    // Trimmed here too, so the waiting text stays bounded however long the next Update takes to
    // come.
    KeepLatestLines(m_textToAdd);
}

void OnlineManager::TakeDebugText() {
    const std::scoped_lock lock(m_textLock);
    if (m_textToAdd.empty())
        return;
    // m_debugText changes only here, within Update, which lets GetDebugText hand out a reference
    // without the lock.
    m_debugText.append(m_textToAdd);
    m_textToAdd.clear();
    KeepLatestLines(m_debugText);
}

void OnlineManager::RefreshGamesList() {
    MarkFeedDirty();
    m_gamesListChanged.Emit();
}

void OnlineManager::MarkFeedDirty() {
    GamesListCache(m_progress.m_prefs).MarkStale();
}

} // namespace glyph
