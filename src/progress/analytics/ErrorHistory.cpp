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
    ErrorData& data = m_errorValues[EncodeHex(GetSha256(error)).substr(0, DIGEST_LENGTH)];
    data.m_timesOccured = AddSaturating(data.m_timesOccured, 1);
    if (now - data.m_lastSentTime < std::chrono::days(1))
        return std::nullopt;
    data.m_lastSentTime = now;
    return data.m_timesOccured;
}

void ErrorHistory::Save(DateTime now) const {
    // One that was last sent before the past day would be sent at once anyway.
    auto recent = m_errorValues;
    std::erase_if(recent, [&](const auto& entry) { return now - entry.second.m_lastSentTime >= std::chrono::days(1); });
    try {
        if (!m_errorValues.empty())
            m_folder.WriteTextFile(m_fileName, ToJson(recent));
    } catch (const std::exception&) {
    }
}

} // namespace glyph
