// Texts and numbers under text keys, in the order they were first set. A missing key gives the caller's default.
#pragma once

#include "core/Json.h"

namespace glyph {

class KeyValues {
public:
    KeyValues() = default;
    // Throws JsonError unless the document is an object.
    explicit KeyValues(const Json& document);

    // A number read as a text gives its digits, and a text read as a number gives what it parses to, or 0.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;

    void SetString(std::string_view key, std::string_view value) { Set(key, value); }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetLong(std::string_view key, int64_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    // A number that is not finite has no text, and is stored as 0.
    void Set(std::string_view key, Json value);

    bool HasKey(std::string_view key) const { return m_document.Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { m_document.Remove(key); }
    void DeleteAll() { m_document = Json::Object(); }

    std::vector<std::string> GetKeys() const;
    const Json& GetDocument() const { return m_document; }

private:
    Json m_document = Json::Object();
};

} // namespace glyph
