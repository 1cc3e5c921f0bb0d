// The badge on a button, which shows while the screen behind that button has something new.
#pragma once

#include "engine/scene/Component.h"
#include "ui/framework/ScreenType.h"

namespace glyph {

class Label;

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
