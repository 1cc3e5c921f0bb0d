// One installation of the game with no screens, and a fixture that gives it a server.
#pragma once

#include "core/Assets.h"
#include "online/OnlineManager.h"
#include "online/account/CloudSave.h"
#include "platform/desktop/CurlTransport.h"
#include "platform/desktop/DesktopPlatform.h"
#include "progress/PlayerProgress.h"
#include "rules/words/WordManager.h"
#include "server/BuiltInServer.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

#include <fstream>

namespace glyph {

// The real transport, with a way to lose requests, or to answer one with a body of its own.
class FaultyTransport final : public HttpTransport {
public:
    Future<HttpResponse> Send(HttpRequest request) override {
        if (m_garbling && request.m_url.find(m_garbling->first) != std::string::npos)
            return MakeReadyFuture(HttpResponse{.m_status = 200, .m_text = m_garbling->second});
        if (m_rewriting && request.m_url.find(m_rewriting->first) != std::string::npos) {
            HttpResponse response = m_real.Send(std::move(request)).Get();
            response.m_text = m_rewriting->second(std::move(response.m_text));
            return MakeReadyFuture(std::move(response));
        }
        if (!m_losing || request.m_url.find(*m_losing) == std::string::npos)
            return m_real.Send(std::move(request));
        ++m_lostCount;
        return MakeReadyFuture(HttpResponse{.m_text = "No connection"});
    }

    CurlTransport m_real;
    // Those whose address holds this text. An empty one is in them all.
    std::optional<std::string> m_losing;
    int m_lostCount = 0;
    // The text in the address of those to answer so, and the body that answers them.
    std::optional<std::pair<std::string, std::string>> m_garbling;
    // The text in the address of those whose real answer is changed, and how.
    std::optional<std::pair<std::string, std::function<std::string(std::string)>>> m_rewriting;
};

// The real cloud saves, with a way to make a commit fail as the platform does not promise.
class FaultySavedGames final : public SavedGames {
public:
    explicit FaultySavedGames(SavedGames& real) : m_real(real) {}

    Task<std::vector<SavedGame>> FetchAll() override { return m_real.FetchAll(); }
    Task<Opened> Open(std::string fileName) override { return m_real.Open(std::move(fileName)); }
    Task<std::string> Read(SavedGame save) override { return m_real.Read(std::move(save)); }
    Task<SavedGame> Commit(SavedGame save, std::string data, std::optional<SavedGame> merged) override {
        if (m_breakingCommits > 0) {
            --m_breakingCommits;
            throw std::length_error("the save is too large");
        }
        return m_real.Commit(std::move(save), std::move(data), std::move(merged));
    }

    SavedGames& m_real;
    // How many of the next commits throw.
    int m_breakingCommits = 0;
};

// The system's secret service, as a file of the installation's own.
class FileKeyring final : public Keyring {
public:
    explicit FileKeyring(std::filesystem::path file) : m_file(std::move(file)) {}

    Future<bool> StorePassword(std::string password) override {
        std::ofstream(m_file) << password;
        return MakeReadyFuture(true);
    }
    Future<std::string> LoadPassword() override {
        std::string password;
        std::getline(std::ifstream(m_file), password);
        return MakeReadyFuture(std::move(password));
    }

private:
    std::filesystem::path m_file;
};

class Device final : OnlineHost {
public:
    Device(const std::filesystem::path& folder, const DesktopOptions& options, const Clock& clock, uint64_t seed)
        : m_random(seed), m_progress(folder, clock, m_random), m_platform(options, m_http, m_progress.m_folder, clock) {
    }

    // Long enough for any exchange with the server to end.
    void Settle() {
        for (int frame = 0; frame < 100; ++frame) {
            m_hub.Update(0);
            m_http.m_real.WaitUntilIdle(std::chrono::seconds(30));
        }
    }
    bool SignIn() {
        const Future<bool> result = m_hub.m_account.SignIn(false);
        Settle();
        return result.GetIsDone() && result.Get();
    }
    void Save() {
        m_progress.WriteEverything();
        Settle();
    }
    // Gives the request its callback, and returns what that was told. None when it was never called.
    std::optional<bool> Await(const std::function<void(OnWebRequest)>& request) {
        const auto result = std::make_shared<std::optional<bool>>();
        request([result](bool success, const std::string&) { *result = success; });
        Settle();
        return *result;
    }

    // What the overlay has shown. The player dismisses each at once.
    std::vector<std::string> m_errors;
    RandomSource m_random;
    PlayerProgress m_progress;
    FaultyTransport m_http;
    DesktopPlatform m_platform;
    FaultySavedGames m_savedGames{m_platform.GetServices().m_savedGames};
    FileKeyring m_keyring{m_progress.m_folder.GetFilePath("keyring")};
    OnlineManager m_hub{m_progress, GetServices(), *this};

private:
    OnlinePlatform GetServices() {
        const OnlinePlatform real = m_platform.GetServices();
        return {real.m_serverUrl, real.m_isServerBuiltIn, real.m_http, real.m_auth,      real.m_gameServices,
                m_savedGames,     real.m_remoteConfig,    real.m_push, real.m_scheduler, m_keyring,
                real.m_store};
    }
    void DisplayLoadScreen() override {}
    void CloseLoadScreen() override {}
    void DisplayLoadError(std::string_view error) override { m_errors.emplace_back(error); }
    bool GetIsLoadScreenActive() const override { return false; }
    std::shared_ptr<GameLoadingData> GetCachedGameData() const override { return nullptr; }
};

class OnlineTest : public testing::Test {
protected:
    const ScopedWordList m_words{Assets::Read(WordManager::WORD_LIST_ASSET)};

    std::unique_ptr<Device> Install(const std::string& folder, const std::string& account = "ada") {
        const DesktopOptions options{m_server.GetUrl(), false, m_folder.GetPath() / (account + ".key")};
        return std::make_unique<Device>(m_folder.GetPath() / folder, options, m_clock, ++m_launches);
    }
    std::unique_ptr<Device> Launch(const std::string& folder, const std::string& account = "ada") {
        m_clock.Advance(std::chrono::minutes(1));
        auto device = Install(folder, account);
        EXPECT_TRUE(device->SignIn());
        return device;
    }

    TemporaryFolder m_folder;
    ManualClock m_clock;
    BuiltInServer m_server{m_folder.GetPath() / "server", m_clock};
    uint64_t m_launches = 0;
};

} // namespace glyph
