/*
 * Talks to the secret service through libsecret and to the notification service over D-Bus, each
 * call on a detached thread. Keyring calls hand back a future. Notifications wait in a plain list,
 * with no lock or timer, until Update finds them due, so Update must be called regularly, on the
 * thread that schedules and cancels them.
 */
#include "platform/desktop/DesktopServices.h"

#include "core/Log.h"

#include <libsecret/secret.h>

namespace glyph {
namespace {

constexpr const char* APP_NAME = "Glyph Tumble";
constexpr const char* INSTALLATION_ATTRIBUTE = "installation";
const SecretSchema LOGIN_SCHEMA{
    "org.glyphtumble.Login", SECRET_SCHEMA_NONE, {{INSTALLATION_ATTRIBUTE, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// The thread is not waited for, so the job must own all that it uses.
template <class T>
Future<T> AskDesktop(std::function<T()> job) {
    // The thread holds its own copy of the promise, so it can settle the future after this
    // function has returned.
    const Promise<T> promise;
    std::thread([promise, job = std::move(job)] { promise.Resolve(job()); }).detach();
    return promise.GetFuture();
}

} // namespace

Future<bool> DesktopKeyring::StorePassword(std::string password) {
    if (!m_name)
        return MakeReadyFuture(false);
    // The name is copied, since this object may be gone before the desktop answers.
    return AskDesktop<bool>([name = *m_name, password = std::move(password)] {
        return secret_password_store_sync(&LOGIN_SCHEMA, SECRET_COLLECTION_DEFAULT, APP_NAME, password.c_str(), nullptr,
                                          nullptr, INSTALLATION_ATTRIBUTE, name.c_str(), nullptr);
    });
}

Future<std::string> DesktopKeyring::LoadPassword() {
    if (!m_name)
        return MakeReadyFuture(std::string());
    return AskDesktop<std::string>([name = *m_name] {
        // Null stands for a missing password and for a failed lookup alike, and both become an
        // empty string.
        const std::unique_ptr<gchar, decltype(&secret_password_free)> password(
            secret_password_lookup_sync(&LOGIN_SCHEMA, nullptr, nullptr, INSTALLATION_ATTRIBUTE, name.c_str(), nullptr),
            secret_password_free);
        return std::string(password ? password.get() : "");
    });
}

void DesktopNotifications::ShowOnDesktop(const LocalNotification& notification) {
    AskDesktop<bool>([notification] {
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (!bus)
            return false;
        constexpr const char* SERVICE = "org.freedesktop.Notifications";
        constexpr int DEFAULT_TIMEOUT = -1;
        // The 0 asks for a new notification instead of replacing one, and the two nulls are empty
        // lists of actions and hints. The call below takes over the floating variant, so it is not
        // released here.
        GVariant* arguments = g_variant_new("(susssasa{sv}i)", APP_NAME, 0u, "", notification.m_title.c_str(),
                                            notification.m_subtitle.c_str(), nullptr, nullptr, DEFAULT_TIMEOUT);
        GVariant* reply =
            g_dbus_connection_call_sync(bus, SERVICE, "/org/freedesktop/Notifications", SERVICE, "Notify", arguments,
                                        nullptr, G_DBUS_CALL_FLAGS_NONE, DEFAULT_TIMEOUT, nullptr, nullptr);
        if (reply)
            g_variant_unref(reply);
        g_object_unref(bus);
        return reply != nullptr;
    });
}

bool DesktopNotifications::Schedule(LocalNotification notification) {
    // Before Initialize has supplied the channels, no group matches.
    if (std::ranges::count(m_channels, notification.m_group, &NotificationChannel::m_id) == 0)
        return false;
    // Some have no id to be cancelled by, and are scheduled anew after every game.
    std::erase_if(m_scheduled, [&](const LocalNotification& other) {
        // The same title and time count as the same notification, so the newer one takes its
        // place.
        return other.m_title == notification.m_title && other.m_deliveryTime == notification.m_deliveryTime;
    });
    m_scheduled.push_back(std::move(notification));
    return true;
}

void DesktopNotifications::Cancel(int id) {
    std::erase_if(m_scheduled, [id](const LocalNotification& notification) { return notification.m_id == id; });
}

void DesktopNotifications::SetShower(Show show) {
    s_shower = std::move(show);
}

void DesktopNotifications::Update() {
    const Show& show = s_shower ? s_shower : m_show;
    std::erase_if(m_scheduled, [&](const LocalNotification& notification) {
        // One without a time falls due at the next update. What is due leaves the list even with
        // nothing to show it. The shower must not schedule or cancel, which would change the list
        // during this walk.
        const bool isDue = notification.m_deliveryTime.value_or(DateTime()) <= m_clock.GetUtcNow();
        if (isDue && show)
            show(notification);
        return isDue;
    });
}

void NoAppStore::OpenPage(std::string_view url) {
    Log::Info("There is no store here to open {} in", url);
}

} // namespace glyph
