/*
 * Gives each button its action on a click: sharing a payload, copying text, opening an address or
 * sending an analytics event. The share and copy buttons set whether they can be pressed at every
 * update, from what they hold.
 */
#include "ui/widgets/ShareButtons.h"

#include "core/Service.h"
#include "core/TextFunctions.h"
#include "engine/scene/ComponentTable.h"
#include "platform/Links.h"
#include "progress/PlayerProgress.h"

namespace glyph {

REGISTER_COMPONENT(ShareButton);
REGISTER_COMPONENT(LinkButton);
REGISTER_COMPONENT(CopyToClipboardButton);
REGISTER_COMPONENT(OpenUrlButton);
REGISTER_COMPONENT(SendDesignEventButton);

void ShareButton::OnClick() {
    // The payload may have been taken away since the last update, while the button could still be
    // pressed.
    if (m_sharePayload)
        Service<Sharing>::Get().Share(*m_sharePayload);
}

void LinkButton::Initialize(std::string_view url) {
    // A blank address becomes no payload, so the button is disabled at its next update instead of
    // sharing an empty text.
    ShareButton::Initialize(GetIsBlank(url) ? std::nullopt : std::optional(SharePayload{.m_text = std::string(url)}));
}

void CopyToClipboardButton::OnClick() {
    Service<Sharing>::Get().CopyToClipboard(m_text);
}

void OpenUrlButton::Describe(ComponentTable<OpenUrlButton>& table) {
    table.Inherit<UIButton>().Field("url", &OpenUrlButton::m_url);
}

void OpenUrlButton::OnClick() {
    Links::OpenUrl(m_url);
}

void SendDesignEventButton::Describe(ComponentTable<SendDesignEventButton>& table) {
    table.Inherit<UIButton>().Field("designEvent", &SendDesignEventButton::m_eventName);
}

void SendDesignEventButton::OnClick() {
    PlayerProgress::Instance().m_analytics.SendDesignEvent(m_eventName);
}

} // namespace glyph
