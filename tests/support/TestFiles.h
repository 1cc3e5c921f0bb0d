// Where tests find their fixtures and put what they write.
#pragma once

#include <filesystem>
#include <string_view>

namespace glyph {

// A file or folder under tests/.
std::filesystem::path GetTestPath(std::string_view name);

// A new empty folder that goes away with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& GetPath() const { return m_path; }

    // Makes the file, with any folders above it, and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view content) const;

private:
    std::filesystem::path m_path;
};

} // namespace glyph
