// The services that the desktop itself offers. Those that talk to it do so on threads of their own, since it may take
// its time or ask the player something.
#pragma once

#include "core/Clock.h"
#include "platform/AppStore.h"
#include "platform/Keyring.h"
#include "platform/Notifications.h"

#include <functional>

namespace glyph {

// The desktop's secret service. Each installation has a password of its own.
class DesktopKeyring final : public Keyring {
public:
    // With no name it keeps nothing, as on a desktop that has no such service.
    explicit DesktopKeyring(std::optional<std::string> installationName) : m_name(std::move(installationName)) {}

    Future<bool> StorePassword(std::string password) override;
    Future<std::string> LoadPassword() override;

private:
    const std::optional<std::string> m_name;
};

// Nothing on a desktop wakes the game, so a notification is shown only if it falls due while the game runs.
class DesktopNotifications final : public NotificationScheduler {
public:
    using Show = std::function<void(const LocalNotification&)>;

    static void ShowOnDesktop(const LocalNotification& notification);
    // For runs that must not reach the desktop: what falls due goes here instead. An empty one brings back the default.
    static void SetShower(Show show);

    // With nothing to show them, they pass unseen.
    DesktopNotifications(const Clock& clock, Show show) : m_clock(clock), m_show(std::move(show)) {}

    void Initialize(std::vector<NotificationChannel> channels) override { m_channels = std::move(channels); }
    bool Schedule(LocalNotification notification) override;
    void Cancel(int id) override;

    void Update();

private:
    const Clock& m_clock;
    const Show m_show;
    std::vector<NotificationChannel> m_channels;
    std::vector<LocalNotification> m_scheduled;
    static inline Show s_shower;
};

// The desktop has no store, so there is nowhere to review the game.
class NoAppStore final : public AppStore {
public:
    Task<bool> PrepareReview() override { co_return false; }
    Task<bool> LaunchReview() override { co_return false; }
    void OpenPage(std::string_view url) override;
};

} // namespace glyph
