/*
 * Forks and executes the server with its standard output on a pipe, and takes the first line it
 * prints as its URL, which also tells that it is up. Afterwards the process is steered with
 * signals, each followed by a wait, so that its state has changed by the time a method returns.
 */
#include "support/ServerProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

namespace glyph {

ServerProcess::ServerProcess(const std::filesystem::path& dataFolder, const std::vector<std::string>& options,
                             int openFileLimit) {
    // The server is looked for beside the running test program.
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("glyph-server");
    // The pointers borrow from the strings they came from, which outlive the fork. Port 0 lets the
    // kernel choose.
    std::vector<const char*> arguments = {program.c_str(), "--listen", "127.0.0.1:0", "--data-dir", dataFolder.c_str()};
    for (const std::string& option : options)
        arguments.push_back(option.c_str());
    arguments.push_back(nullptr);
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe can be made");
    const rlimit limit{.rlim_cur = static_cast<rlim_t>(openFileLimit), .rlim_max = static_cast<rlim_t>(openFileLimit)};
    const pid_t parent = getpid();
    // Between the fork and the program, only what is safe in a signal handler.
    m_processID = fork();
    if (m_processID == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect would send no signal, so the child checks
        // that it still has the same one.
        if (getppid() != parent || dup2(output[1], STDOUT_FILENO) < 0 ||
            (openFileLimit > 0 && setrlimit(RLIMIT_NOFILE, &limit) != 0))
            _exit(EXIT_FAILURE);
        execve(program.c_str(), const_cast<char**>(arguments.data()), environ);
        _exit(EXIT_FAILURE);
    }
    // With this end left open here, the read below would never see the end of the pipe if the
    // child died.
    close(output[1]);
    if (m_processID < 0) {
        close(output[0]);
        throw std::runtime_error("glyph-server cannot be started");
    }

    for (char character = 0; read(output[0], &character, 1) == 1 && character != '\n';)
        m_url += character;
    close(output[0]);
    if (!m_url.starts_with("http://") && !m_url.starts_with("https://")) {
        // The destructor does not run when a constructor throws, so the child is ended here.
        Kill();
        throw std::runtime_error("glyph-server did not start");
    }
}

void ServerProcess::Kill() {
    // Clearing the ID first makes a second call, such as the destructor's, do nothing.
    if (const int processID = std::exchange(m_processID, 0); processID > 0) {
        kill(processID, SIGKILL);
        waitpid(processID, nullptr, 0);
    }
}

size_t ServerProcess::ReadMemory(std::string_view field) const {
    std::ifstream status("/proc/" + std::to_string(m_processID) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The status counts in kB: "VmRSS: 2048 kB" gives 2048 << 10, or 2097152 bytes.
        if (line.starts_with(field))
            return std::stoull(line.substr(line.find_first_of("0123456789"))) << 10;
    }
    throw std::runtime_error("the server's memory cannot be read");
}

void ServerProcess::Freeze() {
    if (m_processID > 0) {
        kill(m_processID, SIGSTOP);
        // WUNTRACED makes the wait return when the child stops, not only when it ends.
        waitpid(m_processID, nullptr, WUNTRACED);
    }
}

void ServerProcess::Thaw() {
    if (m_processID > 0) {
        kill(m_processID, SIGCONT);
        waitpid(m_processID, nullptr, WCONTINUED);
    }
}

} // namespace glyph
