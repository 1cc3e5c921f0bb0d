/*
 * Turns each notification the hub announces into a popup that shows itself, waits, plays its
 * leaving clip and destroys its node. One number, m_dt, is both the popup's clock and its state:
 * from WAIT_SECONDS on, it is leaving.
 */
#include "ui/notifications/NotificationPopup.h"

#include "board/sound/SfxManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "online/OnlineManager.h"

namespace glyph {
namespace {

constexpr float WAIT_SECONDS = 3;
// The length of the clip that takes it away.
constexpr float LEAVE_SECONDS = 0.2f;

} // namespace

REGISTER_COMPONENT(NotificationPopup);
REGISTER_COMPONENT(NotificationArea);

void NotificationPopup::Describe(ComponentTable<NotificationPopup>& table) {
    table.Ref("title", &NotificationPopup::m_titleText).Ref("body", &NotificationPopup::m_bodyText);
}

void NotificationPopup::Initialize(const NotificationData& notification) {
    m_titleText->SetText(EscapeMarkup(notification.m_title));
    m_bodyText->SetText(EscapeMarkup(notification.m_body));
    m_deeplink = notification.m_deeplink;
    SfxManager::Instance().PlayNotificationSound();
}

void NotificationPopup::OnUpdate() {
    // Tested before the time is added, because Hide does nothing once m_dt has reached the wait.
    // From 2.95 with a step of 0.1, Hide starts the clip and sets 3, the sum becomes 3.1, and the
    // node goes at 3.2.
    if (m_dt + Time::GetRealDelta() >= WAIT_SECONDS)
        Hide();
    m_dt += Time::GetRealDelta();
    if (m_dt >= WAIT_SECONDS + LEAVE_SECONDS)
        GetNode().Destroy();
}

void NotificationPopup::Hide() {
    // A further tap or drag while it leaves must not restart the clip or turn the clock back.
    if (m_dt >= WAIT_SECONDS)
        return;
    m_dt = WAIT_SECONDS;
    GetNode().Require<Animator>().Restart("Leaving");
}

void NotificationPopup::OnClick() {
    Hide();
    // The exchange empties the link, so a second tap during the leaving clip does not open it
    // again.
    if (!m_deeplink.empty())
        OnlineManager::Instance().m_links.OnDeeplinkOpened(std::exchange(m_deeplink, {}));
}

void NotificationArea::OnStart() {
    if (!OnlineManager::GetExists())
        return;
    Listen(OnlineManager::Instance().m_notifications.m_notificationReceived,
           [this](const NotificationData& notification) {
               Instantiate<NotificationPopup>("NotificationPopup", GetNode()).Initialize(notification);
           });
}

} // namespace glyph
