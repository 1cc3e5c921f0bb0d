/*
 * Reads the command line, then prints the help or the version, or plays. Playing first settles the
 * data folder and the link, because a game already running on that folder may take the link, and
 * then this process ends without a window. Otherwise it installs the link handler, opens the
 * window, boots the app and runs its engine. Exceptions from any of this end up in main, which
 * turns them into a message and an exit status.
 */
#include "app/App.h"
#include "core/Arguments.h"
#include "core/Clock.h"
#include "engine/render/Window.h"
#include "platform/desktop/LinkHandler.h"
#include "platform/desktop/LinkInbox.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr int EXIT_USAGE = 2;

constexpr std::string_view USAGE = R"(usage: glyph-tumble [options] [LINK]
  LINK               a friend's invitation, to accept
  --data-dir FOLDER  where to keep saves and settings
  --size WxH         the window's size, such as 414x736
  --server URL       the game server, for playing with friends
  --server-ca FILE   the authorities that may vouch for its certificate, in place of the system's
  --account FILE     who you are there; copy the data folder's Account.key to play on a second device
  --version          print the version
  --help             print this
)";

// This very game, for the desktop to start with a link: the same program, folder and server.
std::vector<std::string> GetOwnCommand(const AppOptions& options) {
    // On Linux this link leads to the running executable, whatever name or working directory it
    // was started with.
    std::vector<std::string> command = {std::filesystem::read_symlink("/proc/self/exe").string(), "--data-dir",
                                        options.m_dataFolder.string()};
    if (options.m_serverUrl)
        command.insert(command.end(), {"--server", *options.m_serverUrl});
    // Made absolute, because the desktop may start the command from another working directory,
    // where a relative path would lead elsewhere.
    if (!options.m_serverAuthorities.empty())
        command.insert(command.end(), {"--server-ca", std::filesystem::absolute(options.m_serverAuthorities).string()});
    if (!options.m_accountFile.empty())
        command.insert(command.end(), {"--account", std::filesystem::absolute(options.m_accountFile).string()});
    return command;
}

void Play(const Arguments& arguments) {
    AppOptions options = AppOptions::Read(arguments);
    // Must come before the inbox and the link handler, which both use the folder.
    if (options.m_dataFolder.empty())
        options.m_dataFolder = AppOptions::GetUsualDataFolder();
    if (arguments.GetOperandCount() > 0)
        options.m_link = arguments.GetOperand(0);
    // True means that the running game took the link. If not, it stays in the options and goes to
    // the app below.
    if (!options.m_link.empty() && LinkInbox::Send(options.m_dataFolder, options.m_link))
        return fmt::print("The game that is running has the link.\n");
    LinkHandler::Install(LinkHandler::GetApplicationsFolder(), GetOwnCommand(options), LinkHandler::RunInBackground);

    const SystemClock clock;
    Window window({"Glyph Tumble", options.m_size});
    App app(options, clock);
    // Declared last and so destroyed first, before the app it listens to and the window that its
    // callback refers to.
    const Connection turning =
        app.m_orientationWanted.Connect([&window](bool isLandscape) { window.SetIsLandscape(isLandscape); });
    app.Boot();
    app.GetEngine().Run(window);
}

} // namespace
} // namespace glyph

int main(int argc, char** argv) {
    using namespace glyph;
    try {
        const Arguments arguments({argv + 1, argv + argc}, {"--help", "--version"});
        arguments.RefuseAllBut({"--data-dir", "--size", "--server", "--server-ca", "--account", "--help", "--version"},
                               1);
        if (arguments.Has("--help"))
            fmt::print("{}", USAGE);
        else if (arguments.Has("--version"))
            fmt::print("Glyph Tumble {}\n", GLYPH_VERSION);
        else
            Play(arguments);
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        // Bad usage is handled ahead of other exceptions, so that it also prints the options and
        // exits with 2 instead of the general failure status.
        fmt::print(stderr, "glyph-tumble: {}\n{}", error.what(), USAGE);
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        fmt::print(stderr, "glyph-tumble: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
