// A notification that arrives while the game is open. It stays for a moment; a tap follows its link, and a swipe
// sends it away.
#pragma once

#include "ui/framework/UIButton.h"

namespace glyph {

class Label;
struct NotificationData;

class NotificationPopup : public UIButton, public DragHandler {
public:
    static void Describe(ComponentTable<NotificationPopup>& table);

    void Initialize(const NotificationData& notification);
    void OnDrag(const PointerEvent&) override { Hide(); }

private:
    void OnUpdate() override;
    void OnClick() override;
    void Hide();

    Handle<Label> m_titleText;
    Handle<Label> m_bodyText;
    std::string m_deeplink;
    float m_dt = 0;
};

// Shows the hub's notifications, over every screen.
class NotificationArea : public Component {
private:
    void OnStart() override;
};

} // namespace glyph
