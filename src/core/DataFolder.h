// The folder that the game keeps its own files in. A write replaces a file whole or not at all.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

enum class WriteStep { OPEN, WRITE, SYNC, RENAME };

// An empty name stands for a file that does not exist.
class DataFolder {
public:
    // Makes the folder when it is missing.
    explicit DataFolder(const std::filesystem::path& path);

    const std::filesystem::path& GetPath() const { return m_path; }

    // Throws std::invalid_argument for a name that is empty, absolute or holds "..".
    std::filesystem::path GetFilePath(std::string_view name) const;

    bool GetDoesFileExist(std::string_view name) const;
    // The names of the files directly in the folder, sorted.
    std::vector<std::string> GetFileNames() const;

    // None when the file cannot be read, which is logged.
    std::optional<std::string> ReadBinaryFile(std::string_view name) const;
    // The same as UTF-8, whichever encoding the file's byte-order mark names.
    std::optional<std::string> ReadTextFile(std::string_view name) const;

    // Throws when it fails, leaving the old file as it was.
    void WriteBinaryFile(std::string_view name, std::string_view bytes) const;
    void WriteTextFile(std::string_view name, std::string_view text) const { WriteBinaryFile(name, text); }

    // Both log a failure and carry on.
    void DeleteFile(std::string_view name) const;
    // Saves what could not be understood as "Damaged_<name>_<n>", before something newer overwrites it.
    void KeepDamagedCopy(std::string_view name, std::string_view content) const;

    // Called before each step of a write. A test throws from it to stand in for a full disk or a power cut.
    std::function<void(WriteStep)> m_beforeWriteStep;

private:
    std::filesystem::path m_path;
};

} // namespace glyph
