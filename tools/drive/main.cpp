/*
 * Runs a script against the game and turns the outcome into an exit status. The arguments become
 * app options, a start time and a Driver, through which the script then plays. Failures along the
 * way are thrown as exceptions and end in main, which prints them to the error stream and returns
 * failure.
 */
#include "Driver.h"
#include "Script.h"
#include "core/Arguments.h"
#include "support/TestFiles.h"

namespace glyph {
namespace {

constexpr std::string_view USAGE =
    "usage: glyph-drive [--data-dir D] [--size WxH] [--server URL] [--server-ca FILE] [--account FILE]\n"
    "                   [--link LINK] [--seed N] [--now ISO-TIME] [--window] SCRIPT\n"
    "A script has one command a line, and - is standard input. With no data folder, a fresh one is used.\n";

void Drive(const Arguments& arguments) {
    // Declared before the driver and so destroyed after it: the folder has to outlast the game
    // that keeps its data there.
    const TemporaryFolder scratch;
    AppOptions options = AppOptions::Read(arguments);
    options.m_usesDevices = arguments.Has("--window");
    options.m_link = arguments.FindText("--link").value_or("");
    // A fixed seed, like the fixed time below, keeps runs without these options alike.
    options.m_seed = options.m_seed.value_or(1);
    if (options.m_dataFolder.empty())
        options.m_dataFolder = scratch.GetPath() / "data";
    const auto now = FromJSTime(arguments.FindText("--now").value_or("2026-12-18T12:00:00Z"));
    if (!now)
        throw UsageError("--now needs a time such as 2026-12-18T12:00:00Z");

    Driver driver(options, *now, arguments.Has("--window"));
    RunScript(driver, arguments.GetOperand(0));
    driver.Quit();
    // Comes after Quit, so that errors logged while quitting count too.
    driver.FailOnLoggedErrors();
}

} // namespace
} // namespace glyph

int main(int argc, char** argv) {
    using namespace glyph;
    try {
        const Arguments arguments({argv + 1, argv + argc}, {"--help", "--window"});
        arguments.RefuseAllBut({"--data-dir", "--size", "--server", "--server-ca", "--account", "--link", "--seed",
                                "--now", "--window", "--help"},
                               1);
        if (arguments.Has("--help")) {
            fmt::print("{}", USAGE);
            Command::PrintAll();
        } else {
            Drive(arguments);
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // The usage text follows only a UsageError; a script that fails gets its message alone.
        fmt::print(stderr, "glyph-drive: {}\n{}", error.what(), dynamic_cast<const UsageError*>(&error) ? USAGE : "");
        return EXIT_FAILURE;
    }
}
