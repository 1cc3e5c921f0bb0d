/*
 * Builds the online services around one account secret. The secret is read from its file, or made
 * and written there when the file is missing. Hashed together with the server, it gives the scope
 * that is passed on to several services, the keyring among them. GetServices lends out references
 * to the members, and Update drives scheduled work and due notifications.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "core/Secrets.h"
#include "core/Strings.h"
#include "core/TextFunctions.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr std::string_view ACCOUNT_FILE = "Account.key";
constexpr size_t SECRET_BYTES = 32;

// A damaged file that the player named is refused, since it may be some other file. The game's own is kept aside and
// replaced, or the game could not start.
std::string LoadAccountSecret(const std::filesystem::path& namedFile, const DataFolder& dataFolder) {
    const auto file = namedFile.empty() ? dataFolder.GetFilePath(ACCOUNT_FILE) : namedFile;
    // Made absolute first, because a bare file name has no parent path.
    const DataFolder folder(std::filesystem::absolute(file).parent_path());
    const std::string name = file.filename();
    if (std::filesystem::exists(file)) {
        const std::string stored(Trim(folder.ReadTextFile(name).value_or("")));
        if (stored.size() == 2 * SECRET_BYTES && GetIsSafeID(stored))
            return stored;
        // For a named file this stays empty, so the next step throws, as it does when the game's
        // own file cannot be read back.
        const auto damaged = namedFile.empty() ? folder.ReadBinaryFile(name) : std::nullopt;
        if (!damaged)
            throw std::runtime_error(fmt::format("{} is not an account file", file.string()));
        folder.KeepDamagedCopy(name, *damaged);
    }
    const std::string secret = MakeSecret(SECRET_BYTES);
    folder.WriteTextFile(name, secret + '\n');
    return secret;
}

} // namespace

// The scope is hashed from the secret, so m_accountSecret must stay declared above m_scope. A
// built-in server is hashed under a fixed name, since its port would otherwise change the scope
// from run to run.
DesktopPlatform::DesktopPlatform(const DesktopOptions& options, HttpTransport& http, const DataFolder& folder,
                                 const Clock& clock)
    : m_options(options), m_http(http), m_accountSecret(LoadAccountSecret(options.m_accountFile, folder)),
      m_scope(EncodeHex(GetSha256(m_accountSecret + (options.m_isServerBuiltIn ? "built in" : options.m_serverUrl)))),
      m_auth(http, options.m_serverUrl, folder, clock, m_scope), m_gameServices(m_auth, m_accountSecret),
      m_savedGames(m_auth), m_remoteConfig(m_auth, folder, clock, m_scope),
      m_push(m_auth, m_scheduler, m_accountSecret + folder.GetPath().string()),
      m_notifications(clock, options.m_usesDesktop ? DesktopNotifications::ShowOnDesktop : nullptr),
      // By scope, so that one server's password is never offered to another.
      m_keyring(options.m_usesDesktop ? std::optional(m_scope) : std::nullopt) {}

// The result holds references into this object, and must not be used after it is gone.
OnlinePlatform DesktopPlatform::GetServices() {
    return {m_options.m_serverUrl,
            m_options.m_isServerBuiltIn,
            m_http,
            m_auth,
            m_gameServices,
            m_savedGames,
            m_remoteConfig,
            m_push,
            m_notifications,
            m_keyring,
            m_store};
}

void DesktopPlatform::Update(float realSeconds) {
    m_scheduler.Tick({realSeconds, realSeconds});
    m_notifications.Update();
}

} // namespace glyph
