#include "progress/analytics/EventUploader.h"

#include "core/Log.h"

namespace glyph {
namespace {

constexpr size_t MAX_FILE_SIZE = 16'000'000;
constexpr int HTTP_CONTENT_TOO_LARGE = 413;

} // namespace

Json WithheldWhose(Json events) {
    if (events.GetIsArray()) {
        for (Json& event : events.AsArray())
            event = WithheldWhose(std::move(event));
    } else if (events.GetIsObject() && events.Find("userID")) {
        events.Set("userID", Log::WITHHELD);
    }
    return events;
}

void EventUploader::Post(Json events, std::function<void(const UploadAnswer&)> onAnswer) {
    if (!m_post)
        return onAnswer({});
    m_post(std::move(events), [lifetime = std::weak_ptr(m_lifetime), onAnswer](const UploadAnswer& answer) {
        Log::Info("Result: {}, resultText: {}", answer.m_success, answer.m_text);
        if (!lifetime.expired())
            onAnswer(answer);
    });
}

void EventUploader::Upload(Json events, std::function<void()> putBack) {
    Post(events, [this, events, putBack](const UploadAnswer& answer) {
        if (!answer.m_success)
            m_uploadingOfflineEvents ? putBack() : SaveAnalyticsEventsToFile(events);
        else if (!m_uploadingOfflineEvents)
            UploadOfflineEvents();
    });
}

// The file holds the events with commas between them and no brackets around them.
void EventUploader::SaveAnalyticsEventsToFile(Json events) const {
    try {
        std::string text = m_folder.GetDoesFileExist(FILE_NAME) ? m_folder.ReadTextFile(FILE_NAME).value_or("") : "";
        if (text.size() > MAX_FILE_SIZE)
            text.clear();
        for (Json& event : events.AsArray()) {
            event.Set("eventOffline", true);
            text += (text.empty() ? "" : ",") + event.Write();
        }
        m_folder.WriteTextFile(FILE_NAME, text);
    } catch (const std::exception& error) {
        Log::Error("SaveAnalyticsEventsToFile failed, error: {}, data: {}", error.what(),
                   WithheldWhose(std::move(events)).Write());
    }
}

std::optional<Json> EventUploader::ReadOfflineEvents() const {
    const auto text = m_folder.ReadTextFile(FILE_NAME);
    if (!text || text->size() > MAX_FILE_SIZE)
        return std::nullopt;
    try {
        return Json::Parse("[" + *text + "]");
    } catch (const JsonError& error) {
        Log::Error("Upload offline events error: {}", error.what());
        // The file goes so that later batches can be kept in it, but not the earlier ones with it.
        m_folder.KeepDamagedCopy(FILE_NAME, *text);
        return std::nullopt;
    }
}

void EventUploader::UploadOfflineEvents() {
    if (!m_folder.GetDoesFileExist(FILE_NAME))
        return;
    auto events = ReadOfflineEvents();
    if (!events)
        return m_folder.DeleteFile(FILE_NAME);

    m_uploadingOfflineEvents = true;
    Post(std::move(*events), [this](const UploadAnswer& answer) {
        m_uploadingOfflineEvents = false;
        if (answer.m_success || answer.m_httpStatus == HTTP_CONTENT_TOO_LARGE)
            m_folder.DeleteFile(FILE_NAME);
    });
}

} // namespace glyph
