// Gets batches of analytics events to the server. A batch that fails is kept in a file, and sent after the next one
// that succeeds, in batches of the size that the server takes.
#pragma once

#include "core/DataFolder.h"
#include "core/Json.h"

#include <deque>
#include <memory>

namespace glyph {

struct UploadAnswer {
    bool m_success = false;
    // 0 when no answer came.
    int m_httpStatus = 0;
    std::string m_text;
};

// Posts the array as the "data" of "InsertAnalytics", and calls back on the main thread.
using PostAnalytics = std::function<void(Json events, std::function<void(const UploadAnswer&)> onAnswer)>;

// Events as the log shows them, one or an array of them: all but whose they are.
Json WithheldWhose(Json events);

class EventUploader {
public:
    static constexpr std::string_view FILE_NAME = "Events.txt";

    explicit EventUploader(const DataFolder& folder) : m_folder(folder) {}

    // `putBack` is called instead of writing the file when the batch fails while that file is being uploaded, since the
    // file is about to be deleted.
    void Upload(Json events, std::function<void()> putBack);

    // While it is empty, every upload fails.
    PostAnalytics m_post;

private:
    void Post(Json events, std::function<void(const UploadAnswer&)> onAnswer);
    void SaveAnalyticsEventsToFile(Json events) const;
    std::optional<Json> ReadOfflineEvents() const;
    void UploadOfflineEvents();
    void UploadOfflineBatches(std::deque<Json> batches);
    // Leaves in the file only the events of these batches.
    void KeepOfflineEvents(std::deque<Json> batches) const;

    const DataFolder& m_folder;
    bool m_uploadingOfflineEvents = false;
    // An answer that comes after this is gone finds its weak pointer empty.
    std::shared_ptr<void> m_lifetime = std::make_shared<bool>();
};

} // namespace glyph
