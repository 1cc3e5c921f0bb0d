/*
 * Resolves fixture paths against the tests folder, and makes and removes a uniquely named folder
 * for what a test writes.
 */
#include "support/TestFiles.h"

#include "core/Assets.h"

#include <cstdlib>
#include <fstream>

namespace glyph {

namespace fs = std::filesystem;

fs::path GetTestPath(std::string_view name) {
    return (Assets::GetPath(GLYPH_TESTS_DIR) / name).lexically_normal();
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "glyph-test-XXXXXX";
    // mkdtemp fills in the X's in place, so the pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path TemporaryFolder::Write(std::string_view name, std::string_view content) const {
    const auto path = m_path / name;
    fs::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

} // namespace glyph
