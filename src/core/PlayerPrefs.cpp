/*
 * Fills the KeyValues base from the preference file on construction, and writes the document back
 * on Save when its text differs from the text last known to be stored.
 */
#include "core/PlayerPrefs.h"

#include "core/DataFolder.h"
#include "core/Log.h"

namespace glyph {
namespace {

KeyValues ReadPreferences(const DataFolder& folder) {
    // A first run has no file, which is not an error and logs nothing.
    if (!folder.GetDoesFileExist(PlayerPrefs::FILE_NAME))
        return {};
    const std::string text = folder.ReadBinaryFile(PlayerPrefs::FILE_NAME).value_or("");
    try {
        return KeyValues(Json::Parse(text));
    } catch (const JsonError& error) {
        Log::Error("Could not read the preferences: {}", error.what());
        folder.KeepDamagedCopy(PlayerPrefs::FILE_NAME, text);
        return {};
    }
}

} // namespace

// Compares against the document written anew, not the file's own text, so a mere difference in
// layout causes no write. The folder is kept by reference and must outlive this object.
PlayerPrefs::PlayerPrefs(const DataFolder& folder)
    : KeyValues(ReadPreferences(folder)), m_folder(folder), m_savedText(GetDocument().Write()) {}

bool PlayerPrefs::Save() {
    try {
        std::string text = GetDocument().Write();
        if (text != m_savedText)
            m_folder.WriteTextFile(FILE_NAME, text);
        // Skipped when the write throws, so the next Save tries again.
        m_savedText = std::move(text);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Could not save the preferences: {}", error.what());
        return false;
    }
}

} // namespace glyph
