// The rows of the current missions, with their skip buttons, and the countdown to new ones while there is room for
// them. The missions tab and the results each hold one, over the same tracker.
#pragma once

#include "core/DateTime.h"
#include "engine/scene/Component.h"
#include "progress/missions/MissionTracker.h"

namespace glyph {

class ChallengeDisplay;
class Label;
class Toggle;

class MissionList : public Component {
public:
    static constexpr int OBJECTIVE_NOTIFICATION_ID = 33;

    static void Describe(ComponentTable<MissionList>& table);

    // The rows show the progress that the player has seen. With none, the list is empty.
    void Fill(std::shared_ptr<MissionTracker> tracker);
    // Row for row, those of the tracker.
    const std::vector<Handle<ChallengeDisplay>>& GetDisplays() const { return m_displays; }
    // Fills that row's bar, if it has news.
    RoutineHandle ShowChange(int index);
    // Takes away a row whose mission has left the tracker.
    void RemoveDisplay(ChallengeDisplay& display);

    // While it is set, nothing can be skipped and the countdown waits.
    bool m_isBusy = false;
    // An advert has completed a mission.
    Signal<> m_forceCompleted;

private:
    void OnLateUpdate() override;

    int GetIndex(const ChallengeDisplay* display) const;
    void Skip(ChallengeDisplay& display);
    Routine SkipAnim(Handle<ChallengeDisplay> display);
    void SetHasNotifications(bool isEnabled);
    void ShowNotificationSetting();
    void ScheduleNotification();

    Handle<Node> m_rowParent;
    Handle<Node> m_newChallengesPanel;
    Handle<Label> m_newChallengesText;
    Handle<Toggle> m_notificationsToggle;
    Handle<Label> m_notificationsLabel;

    std::shared_ptr<MissionTracker> m_tracker;
    std::vector<Handle<ChallengeDisplay>> m_displays;
    DateTime m_nextScheduledTime;
};

} // namespace glyph
