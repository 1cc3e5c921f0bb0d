// Buttons that reach outside the game. Those that are given something to send cannot be pressed until they have it.
#pragma once

#include "platform/Sharing.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class ShareButton : public UIButton {
public:
    void Initialize(std::optional<SharePayload> payload) { m_sharePayload = std::move(payload); }

protected:
    void OnClick() override;
    void OnUpdate() override { SetInteractable(m_sharePayload.has_value()); }

private:
    std::optional<SharePayload> m_sharePayload;
};

// Shares an address alone.
class LinkButton : public ShareButton {
public:
    void Initialize(std::string_view url);
};

class CopyToClipboardButton : public UIButton {
public:
    void SetText(std::string text) { m_text = std::move(text); }

private:
    void OnClick() override;
    void OnUpdate() override { SetInteractable(!m_text.empty()); }

    std::string m_text;
};

class OpenUrlButton : public UIButton {
public:
    static void Describe(ComponentTable<OpenUrlButton>& table);

private:
    void OnClick() override;

    std::string m_url;
};

// Reports each click to analytics, under the name in its designEvent.
class SendDesignEventButton : public UIButton {
public:
    static void Describe(ComponentTable<SendDesignEventButton>& table);

    bool GetPlaySounds() const override { return false; }

private:
    void OnClick() override;

    std::string m_eventName;
};

} // namespace glyph
