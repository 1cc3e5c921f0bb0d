#include "progress/analytics/EventUploader.h"

#include "core/Log.h"

namespace glyph {
namespace {

constexpr size_t MAX_FILE_SIZE = 16'000'000;
// The most the server takes in one batch, as the array of events written compactly; it answers 413 to a larger one.
// The server's own bound on a report, which the game keeps a copy of.
constexpr size_t MAX_BATCH_SIZE = 512 << 10;
constexpr int HTTP_CONTENT_TOO_LARGE = 413;

// The events in their order, in batches that the server takes. An event too large on its own is a batch alone.
std::deque<Json> SplitIntoBatches(Json::Array events) {
    std::deque<Json> batches;
    size_t size = 0;
    for (Json& event : events) {
        const size_t eventSize = event.Write().size() + 1;
        if (batches.empty() || size + eventSize > MAX_BATCH_SIZE) {
            batches.emplace_back(Json::Array());
            size = 1;
        }
        batches.back().AsArray().push_back(std::move(event));
        size += eventSize;
    }
    return batches;
}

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
    UploadOfflineBatches(SplitIntoBatches(std::move(events->AsArray())));
}

// One at a time, so that a failure leaves what is not yet sent in the file and nothing that the server has.
void EventUploader::UploadOfflineBatches(std::deque<Json> batches) {
    if (batches.empty()) {
        m_uploadingOfflineEvents = false;
        return m_folder.DeleteFile(FILE_NAME);
    }
    Json batch = batches.front();
    Post(std::move(batch), [this, batches = std::move(batches)](const UploadAnswer& answer) mutable {
        // Only what the server refuses for its size is dropped: it would refuse it every time.
        if (answer.m_success || answer.m_httpStatus == HTTP_CONTENT_TOO_LARGE) {
            batches.pop_front();
            return UploadOfflineBatches(std::move(batches));
        }
        m_uploadingOfflineEvents = false;
        KeepOfflineEvents(std::move(batches));
    });
}

void EventUploader::KeepOfflineEvents(std::deque<Json> batches) const {
    Json::Array events;
    for (Json& batch : batches)
        std::ranges::move(batch.AsArray(), std::back_inserter(events));
    m_folder.DeleteFile(FILE_NAME);
    SaveAnalyticsEventsToFile(std::move(events));
}

} // namespace glyph
