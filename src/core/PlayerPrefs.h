// The preference store: this device's settings and caches, and its progress until a cloud save takes that over.
// It is one file in the data folder. Changes stay in memory until Save. Main thread only.
#pragma once

#include "core/KeyValues.h"

namespace glyph {

class DataFolder;

class PlayerPrefs : public KeyValues {
public:
    static constexpr std::string_view FILE_NAME = "Preferences.json";

    // Starts empty when the file is damaged, having kept a copy of it.
    explicit PlayerPrefs(const DataFolder& folder);

    // Writes the file if anything has changed. False when that fails, which is logged.
    bool Save();

private:
    const DataFolder& m_folder;
    std::string m_savedText;
};

} // namespace glyph
