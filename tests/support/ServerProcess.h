// A real glyph-server on a free port of the loopback, for as long as this lives, and never longer than the thread that
// started it: however that ends, the server is killed with it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

class ServerProcess {
public:
    // Returns once it is listening. The options follow those that name the address and the folder. With an open-file
    // limit it starts as under `ulimit -n` with that, which it cannot raise. Throws std::runtime_error.
    explicit ServerProcess(const std::filesystem::path& dataFolder, const std::vector<std::string>& options = {},
                           int openFileLimit = 0);
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& GetUrl() const { return m_url; }
    // With SIGKILL, which gives it no chance to tidy up.
    void Kill();
    // It still takes connections, and answers none.
    void Freeze();
    // It answers what it was sent meanwhile.
    void Thaw();
    // The most memory it has held at once, and what it holds now, in bytes.
    size_t GetPeakMemory() const { return ReadMemory("VmHWM:"); }
    size_t GetMemory() const { return ReadMemory("VmRSS:"); }

private:
    // A line of its status that counts memory.
    size_t ReadMemory(std::string_view field) const;

    int m_processID = 0;
    std::string m_url;
};

} // namespace glyph
