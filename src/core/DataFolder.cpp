/*
 * Keeps named files in one folder, checking a name before it becomes a path. Reading turns a
 * failure into a log line and an empty result, while writing throws. A write goes to a temporary
 * file that is synced and then renamed over the real one, so a reader sees either the old content
 * or the new. KeepDamagedCopy builds on both paths to put aside content under a free name.
 */
#include "core/DataFolder.h"

#include "core/Log.h"
#include "core/Utf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace glyph {
namespace {

namespace fs = std::filesystem;

// A NUL is refused because the system calls would end the path there, so the checked name and the
// opened one would differ. Subfolders pass: "a/b" is accepted, "a/../b" is not.
bool GetIsInsideFolder(std::string_view name) {
    const fs::path path(name);
    return !name.empty() && name.find('\0') == name.npos && !path.has_root_path() &&
           std::ranges::none_of(path, [](const fs::path& part) { return part == ".."; });
}

// Owns a descriptor from a successful open until destruction. When the constructor throws, the
// destructor does not run, so close never gets a negative descriptor. Copying is barred since two
// owners would close it twice.
class OpenFile {
public:
    OpenFile(const fs::path& path, int flags)
        : m_path(path), m_descriptor(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
        if (m_descriptor < 0)
            Fail("open");
    }
    ~OpenFile() { close(m_descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    void Write(std::string_view bytes) const {
        while (!bytes.empty()) {
            // The system may take fewer bytes than offered, so the loop goes on with the rest. An
            // interrupted call returns -1, which counts as 0 bytes and is tried again.
            const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno != EINTR)
                Fail("write");
            bytes.remove_prefix(std::max<ssize_t>(written, 0));
        }
    }

    void Sync() const {
        // EINVAL is how a file system says that it has no such thing.
        if (fsync(m_descriptor) != 0 && errno != EINVAL)
            Fail("sync");
    }

private:
    [[noreturn]] void Fail(std::string_view verb) const {
        // Taken first, because formatting the message could change errno.
        const std::error_code error(errno, std::generic_category());
        throw fs::filesystem_error(fmt::format("cannot {}", verb), m_path, error);
    }

    fs::path m_path;
    int m_descriptor;
};

std::string DecodeUtf16(std::string_view bytes, bool isBigEndian) {
    std::u16string units;
    // Two bytes make one unit: FE FF 00 41 arrives here as 00 41 and gives "A". An odd last byte
    // is dropped.
    for (size_t position = 0; position + 1 < bytes.size(); position += 2) {
        const auto high = static_cast<unsigned char>(bytes[position + (isBigEndian ? 0 : 1)]);
        const auto low = static_cast<unsigned char>(bytes[position + (isBigEndian ? 1 : 0)]);
        units += static_cast<char16_t>(high << 8 | low);
    }
    return ToUtf8(units);
}

} // namespace

DataFolder::DataFolder(const fs::path& path) {
    fs::create_directories(path);
    m_path = fs::canonical(path);
}

fs::path DataFolder::GetFilePath(std::string_view name) const {
    if (!GetIsInsideFolder(name))
        throw std::invalid_argument(fmt::format("\"{}\" is not a name in the data folder", name));
    return m_path / name;
}

bool DataFolder::GetDoesFileExist(std::string_view name) const {
    std::error_code ignored;
    return GetIsInsideFolder(name) && fs::is_regular_file(m_path / name, ignored);
}

std::vector<std::string> DataFolder::GetFileNames() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(m_path, ignored)) {
        if (entry.is_regular_file(ignored))
            names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<std::string> DataFolder::ReadBinaryFile(std::string_view name) const {
    try {
        const fs::path path = GetFilePath(name);
        // The buffer gets the file's full size first. If the file then yields fewer bytes, read
        // sets failbit, which throws, and the caller gets none rather than a padded result.
        std::string bytes(fs::file_size(path), '\0');
        std::ifstream file(path, std::ios::binary);
        file.exceptions(std::ios::failbit | std::ios::badbit);
        file.read(bytes.data(), std::ssize(bytes));
        return bytes;
    } catch (const std::exception& error) {
        Log::Error("Could not read {}: {}", name, error.what());
        return std::nullopt;
    }
}

std::optional<std::string> DataFolder::ReadTextFile(std::string_view name) const {
    auto text = ReadBinaryFile(name);
    if (text && text->starts_with("\xEF\xBB\xBF"))
        text->erase(0, 3);
    else if (text && (text->starts_with("\xFE\xFF") || text->starts_with("\xFF\xFE")))
        text = DecodeUtf16(std::string_view(*text).substr(2), text->front() == '\xFE');
    return text;
}

void DataFolder::WriteBinaryFile(std::string_view name, std::string_view bytes) const {
    const auto begin = [this](WriteStep step) {
        if (m_beforeWriteStep)
            m_beforeWriteStep(step);
    };
    const fs::path path = GetFilePath(name);
    // In the same folder as the target, so that the rename stays within one file system and can
    // replace the old file in a single step.
    const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".tmp");
    try {
        begin(WriteStep::OPEN);
        const OpenFile file(temporary, O_WRONLY | O_CREAT | O_TRUNC);
        begin(WriteStep::WRITE);
        file.Write(bytes);
        begin(WriteStep::SYNC);
        // Must come before the rename, or a power cut could leave the new name on a file whose
        // bytes never reached the disk.
        file.Sync();
        begin(WriteStep::RENAME);
        fs::rename(temporary, path);
    } catch (...) {
        std::error_code ignored;
        // The error code keeps a failed removal from throwing, so the caller gets the first error.
        fs::remove(temporary, ignored);
        throw;
    }
    // The new name survives a power cut only once the folder is synced too.
    OpenFile(path.parent_path(), O_RDONLY | O_DIRECTORY).Sync();
}

void DataFolder::DeleteFile(std::string_view name) const {
    std::error_code error;
    // A missing file or a refused name is passed over in silence, and GetFilePath cannot throw
    // here.
    if (GetDoesFileExist(name))
        fs::remove(GetFilePath(name), error);
    if (error)
        Log::Error("Could not delete {}: {}", name, error.message());
}

void DataFolder::KeepDamagedCopy(std::string_view name, std::string_view content) const {
    for (int number = 1;; ++number) {
        const std::string copy = fmt::format("Damaged_{}_{}", name, number);
        if (GetDoesFileExist(copy)) {
            // The same content is kept only once, however often it is reported. A copy that
            // differs or cannot be read moves the search on: with Damaged_save_1 taken,
            // Damaged_save_2 is tried.
            if (ReadBinaryFile(copy) == content)
                return;
            continue;
        }
        try {
            WriteBinaryFile(copy, content);
            Log::Warning("{} is damaged; a copy is kept as {}", name, copy);
        } catch (const std::exception& error) {
            Log::Error("Could not keep a copy of the damaged {}: {}", name, error.what());
        }
        return;
    }
}

} // namespace glyph
