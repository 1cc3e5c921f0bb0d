// The badge on a button, which shows while the screen behind that button has something new.
#pragma once

#include "engine/scene/Component.h"
#include "ui/framework/ScreenType.h"

namespace glyph {

class Label;

// In the save once the games list has been opened. Until then its badge invites a look.
constexpr std::string_view OPENED_GAMES_LIST_KEY = "GK_OpenedGamesList";

class ScreenNotifyDisplay : public Component {
public:
    static void Describe(ComponentTable<ScreenNotifyDisplay>& table);

    ScreenType GetTarget() const { return m_target; }
    int GetNotificationCount() const;

private:
    void OnUpdate() override;

    ScreenType m_target = ScreenType::BLANK;
    Handle<Node> m_notificationVisual;
    Handle<Label> m_countText;
};

} // namespace glyph
