/*
 * Keeps a map from the digest of each error to its count and last report, ordered by when the
 * error was last seen. The constructor loads it, Count changes it in memory, and only Save writes
 * it back, so a run that ends without Save leaves the file as it was.
 */
#include "progress/analytics/ErrorHistory.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Record.h"
#include "core/Secrets.h"

namespace glyph {

void ErrorHistory::ErrorData::Describe(RecordTable<ErrorData>& table) {
    table.Field("m_lastSentTime", &ErrorData::m_lastSentTime).Field("m_timesOccured", &ErrorData::m_timesOccured);
}

ErrorHistory::ErrorHistory(const DataFolder& dataFolder)
    : m_folder(dataFolder.GetPath().parent_path()),
      m_fileName(dataFolder.GetPath().filename().string() + "Errors.json") {
    if (!m_folder.GetDoesFileExist(m_fileName))
        return;
    try {
        m_errorValues = FromJsonValue<decltype(m_errorValues)>(Json::Parse(m_folder.ReadTextFile(m_fileName).value()));
    } catch (const std::exception& error) {
        Log::Error("Loading error data failed: {}", error.what());
    }
}

std::optional<int> ErrorHistory::Count(const std::string& error, DateTime now) {
    // The error's text says what went wrong where, and may hold more than the player would have kept on the disk.
    const std::string digest = EncodeHex(GetSha256(error)).substr(0, DIGEST_LENGTH);
    ErrorData data;
    // Taking the entry out and adding it again moves it to the end. It also makes room, so a known
    // error pushes no other out.
    if (const ErrorData* seen = m_errorValues.Find(digest)) {
        data = *seen;
        m_errorValues.erase(digest);
    }
    if (m_errorValues.size() >= MAX_ERRORS) {
        const std::string forgotten = m_errorValues.begin()->first;
        m_errorValues.erase(forgotten);
    }
    ErrorData& kept = m_errorValues[digest] = data;
    kept.m_timesOccured = AddSaturating(kept.m_timesOccured, 1);
    // Measured from the last report, and silent repeats still count: an error reported as 1 and
    // seen four more times that day is reported as 6 when it next happens after the day is over.
    if (now - kept.m_lastSentTime < std::chrono::days(1))
        return std::nullopt;
    kept.m_lastSentTime = now;
    return kept.m_timesOccured;
}

void ErrorHistory::Save() const {
    try {
        if (!m_errorValues.empty())
            m_folder.WriteTextFile(m_fileName, ToJson(m_errorValues));
    } catch (const std::exception&) {
    }
}

} // namespace glyph
