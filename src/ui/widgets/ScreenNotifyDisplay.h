// The badge on a button, which shows while the screen behind that button has something new.
#pragma once

#include "engine/scene/Component.h"
#include "ui/framework/ScreenType.h"

namespace glyph {

class Label;
class ScreenRegistry;
class UIScreen;
class INotifiable;

class ScreenNotifyDisplay : public Component {
public:
    static void Describe(ComponentTable<ScreenNotifyDisplay>& table);

    ScreenType GetTarget() const { return m_target; }
    int GetNotificationCount() const;

private:
    void OnUpdate() override;
    INotifiable* FindTarget() const;

    ScreenType m_target = ScreenType::BLANK;
    // The registry only ever adds screens after those it has, so the first of the type stays the first while it lives.
    mutable Handle<ScreenRegistry> m_targetRegistry;
    mutable Handle<UIScreen> m_targetScreen;
    mutable INotifiable* m_targetNotifiable = nullptr;
    Handle<Node> m_notificationVisual;
    Handle<Label> m_countText;
};

} // namespace glyph
