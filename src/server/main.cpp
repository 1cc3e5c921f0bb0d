/*
 * Starts the game server from its command line and runs it until SIGINT or SIGTERM arrives. After
 * main has checked the option names, Serve reads the options and sets up the open-file limit, the
 * signal mask, the clock, the server and the listener in that order. The clock is handed to the
 * server and the server to the listener, so each must be there before the next and outlive it.
 * They are locals of Serve, so its return takes them down in reverse. Errors travel as exceptions
 * to main, which turns them into messages and exit codes.
 */
#include "core/Arguments.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Strings.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"

#include <sys/resource.h>

#include <csignal>

namespace glyph {
namespace {

// Sets a mistake in the arguments apart from a failure while running, which exits with
// EXIT_FAILURE.
constexpr int EXIT_USAGE = 2;

// The default address and folder are written again where the options are read, so a change to
// either belongs in both places.
constexpr std::string_view USAGE = R"(usage: glyph-server [options]
  --listen HOST:PORT    where to listen (127.0.0.1:8642); port 0 takes any that is free, and an IPv6
                        host goes in brackets: [::]:8642 listens on every address of both kinds
  --data-dir FOLDER     where to keep the database (glyph-server-data)
  --max-stored-mb N     what the database may hold in all (what it holds at start and half of what its
                        disk has free then)
  --cert FILE --key FILE
                        speak HTTPS, which the game insists on for a server on another machine
  --now ISO-TIME        start the clock at this time, from which it runs on as usual
  --seed N              make up the same names in every run
  --help                print this
Players join with: glyph-tumble --server URL
)";

// Runs at the pace of the system's, from another start, so that a test can have the same dates in every run.
class StartedClock final : public Clock {
public:
    // Started at 12:00 when the system says 15:00, the offset is minus three hours, and at 15:10
    // this clock says 12:10.
    explicit StartedClock(DateTime start) : m_offset(start - m_system.GetUtcNow()) {}

    DateTime GetUtcNow() const override { return m_system.GetUtcNow() + m_offset; }
    // No offset, so the machine's time zone does not alter the dates of a run.
    std::chrono::seconds GetUtcOffset(DateTime) const override { return {}; }

private:
    // Must stay declared before m_offset, whose initializer reads it: members are initialized in
    // the order of their declaration.
    const SystemClock m_system;
    const TimeSpan m_offset;
};

std::unique_ptr<Clock> ReadClock(const Arguments& arguments) {
    const auto start = arguments.FindText("--now");
    if (!start)
        return std::make_unique<SystemClock>();
    const auto time = FromJSTime(*start);
    if (!time)
        throw UsageError("--now needs a time such as 2026-12-18T12:00:00Z");
    return std::make_unique<StartedClock>(*time);
}

ListenOptions ReadListenOptions(const Arguments& arguments) {
    const std::string address = arguments.FindText("--listen").value_or("127.0.0.1:8642");
    // The last colon, since an IPv6 host has its own: [::]:8642 splits into [::] and 8642, and the
    // brackets are removed further down. With no colon at all, npos + 1 wraps to 0, so the substr
    // is harmless and the check below refuses the address.
    const size_t colon = address.rfind(':');
    const auto port = ParseNumber<uint16_t>(address.substr(colon + 1));
    if (colon == address.npos || colon == 0 || !port)
        throw UsageError("--listen takes an address such as 127.0.0.1:8642");
    if (arguments.Has("--cert") != arguments.Has("--key"))
        throw UsageError("--cert and --key go together");

    std::string host = address.substr(0, colon);
    std::erase_if(host, [](char character) { return character == '[' || character == ']'; });
    return {host, *port, arguments.FindText("--cert").value_or(""), arguments.FindText("--key").value_or("")};
}

// Every connection holds an open file, and the usual soft limit would run out long before the connections may.
rlim_t RaiseOpenFileLimit() {
    // Gives the soft limit now in force, or 0 if it cannot be read. When raising it fails, it is
    // read again, because the struct already holds the value that was not granted.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            getrlimit(RLIMIT_NOFILE, &limit);
    }
    return limit.rlim_cur;
}

void Serve(const Arguments& arguments) {
    const ListenOptions options = ReadListenOptions(arguments);
    const rlim_t openFileLimit = RaiseOpenFileLimit();
    // Blocked before any thread starts, so that only this one hears them.
    sigset_t endings;
    sigemptyset(&endings);
    sigaddset(&endings, SIGINT);
    sigaddset(&endings, SIGTERM);
    // New threads inherit this mask, and sigwait below needs the signals blocked. Unblocked,
    // either would end the process at once, without the destructors.
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const auto clock = ReadClock(arguments);
    GameServer::DiskBounds bounds;
    if (arguments.Has("--max-stored-mb")) {
        const int64_t megabytes = arguments.GetNumber("--max-stored-mb");
        // The shift by 21 leaves a bit to spare: the largest number allowed stays below 2^62 once
        // turned into bytes. 4096 becomes 4294967296.
        if (megabytes <= 0 || megabytes > INT64_MAX >> 21)
            throw UsageError("--max-stored-mb takes a number of megabytes such as 4096");
        bounds.m_maxStoredBytes = megabytes << 20;
    }
    GameServer server(arguments.FindText("--data-dir").value_or("glyph-server-data"), *clock,
                      arguments.Has("--seed") ? RandomSource(arguments.GetNumber("--seed")) : RandomSource(), bounds);
    const HttpListener listener(server, options);
    fmt::print(stderr,
               "glyph-server: up to {} connections at once, for an open-file limit of {} less what the database, "
               "the pipes and TLS hold\n",
               listener.GetMaxConnections(), openFileLimit);
    fmt::print(stderr, "glyph-server: the database may hold up to {} MB\n", server.m_maxStoredBytes >> 20);
    // The URL is all that goes to standard output, while the notes go to standard error. The flush
    // matters when the output is a pipe, where the line would otherwise wait in the buffer.
    fmt::print("{}\n", listener.GetUrl());
    std::fflush(stdout);

    int ending = 0;
    // The main thread sleeps here while the server runs, and either signal lets Serve return.
    sigwait(&endings, &ending);
}

} // namespace
} // namespace glyph

int main(int argc, char** argv) {
    using namespace glyph;
    try {
        const Arguments arguments({argv + 1, argv + argc}, {"--help"});
        arguments.RefuseAllBut(
            {"--listen", "--data-dir", "--max-stored-mb", "--cert", "--key", "--now", "--seed", "--help"}, 0);
        if (arguments.Has("--help"))
            fmt::print("{}", USAGE);
        else
            Serve(arguments);
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        // Here the usage follows the message on standard error, while --help prints it to standard
        // output and succeeds.
        fmt::print(stderr, "glyph-server: {}\n{}", error.what(), USAGE);
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "glyph-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
