// Counts each distinct error across runs, so that one that keeps happening is reported only once a day.
#pragma once

#include "core/DataFolder.h"
#include "core/DateTime.h"
#include "core/OrderedMap.h"
#include "core/RecordFwd.h"

namespace glyph {

class ErrorHistory {
public:
    // Beyond this many errors, the one seen least recently is forgotten.
    static constexpr size_t MAX_ERRORS = 200;

    // Its file lies beside the data folder, named after it with "Errors.json" added.
    explicit ErrorHistory(const DataFolder& dataFolder);

    // Gives how often the error has happened in all, when it is time to report it.
    std::optional<int> Count(const std::string& error, DateTime now);

    // A failure is not even logged, since that would be one more error to count.
    void Save() const;

private:
    struct ErrorData {
        static void Describe(RecordTable<ErrorData>& table);

        DateTime m_lastSentTime;
        int m_timesOccured = 0;
    };

    // Of the digest of the error's text, in hexadecimal digits.
    static constexpr size_t DIGEST_LENGTH = 16;

    DataFolder m_folder;
    std::string m_fileName;
    // The one seen least recently first.
    OrderedMap<std::string, ErrorData> m_errorValues;
};

} // namespace glyph
