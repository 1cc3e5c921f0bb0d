#include "progress/analytics/ErrorHistory.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "core/Record.h"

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
    ErrorData& data = m_errorValues[error];
    data.m_timesOccured = AddSaturating(data.m_timesOccured, 1);
    if (now - data.m_lastSentTime < std::chrono::days(1))
        return std::nullopt;
    data.m_lastSentTime = now;
    return data.m_timesOccured;
}

void ErrorHistory::Save() const {
    try {
        if (!m_errorValues.empty())
            m_folder.WriteTextFile(m_fileName, ToJson(m_errorValues));
    } catch (const std::exception&) {
    }
}

} // namespace glyph
