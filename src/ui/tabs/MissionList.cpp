/*
 * Shows one row for each mission in the shared tracker, and a panel that counts down to new ones
 * while there is room. Fill builds the rows in the tracker's order, and an index into one list is
 * used in the other, so a mission must leave both together. A skip either removes the mission at
 * once or, in the advert's split, completes it after the advert and emits m_forceCompleted once
 * its bar is full. OnLateUpdate keeps the countdown and the notification for the next refresh
 * current.
 */
#include "ui/tabs/MissionList.h"

#include "board/game/AnimatedState.h"
#include "board/sound/SfxManager.h"
#include "core/Clock.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "ui/adverts/AdScreen.h"
#include "ui/challenges/ChallengeDisplay.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

constexpr const char* NOTIFICATION_TEXT = "New Challenges are available!";

TimeSpan GetTimeUntil(DateTime time) {
    return time.ToUniversalTime() - PlayerProgress::Instance().m_clock.GetUtcNow();
}

bool GetIsBoardFree() {
    const AnimatedState* view = FindRunningGame();
    return (view && view->GetCanSelectCards()) || ScreenManager::Instance().GetIsDisplayingScreen(ScreenType::END);
}

} // namespace

REGISTER_COMPONENT(MissionList);

void MissionList::Describe(ComponentTable<MissionList>& table) {
    table.Ref("missionRows", &MissionList::m_rowParent)
        .Ref("newMissions", &MissionList::m_newChallengesPanel)
        .Ref("newMissionsText", &MissionList::m_newChallengesText)
        .Ref("notifications", &MissionList::m_notificationsToggle)
        .Ref("notificationsText", &MissionList::m_notificationsLabel)
        .Operation("SetHasNotifications", &MissionList::SetHasNotifications);
}

void MissionList::Fill(std::shared_ptr<MissionTracker> tracker) {
    // RemoveDisplay erases the row from m_displays, which is what ends this loop.
    while (!m_displays.empty())
        RemoveDisplay(*m_displays.back());
    m_tracker = std::move(tracker);
    m_newChallengesPanel->SetActive(false);
    if (!m_tracker)
        return;

    for (const MissionTracker::Row& row : m_tracker->GetRows()) {
        auto& display = Instantiate<ChallengeDisplay>("MissionRow", *m_rowParent);
        const ChallengeMetadata& metadata = row.m_mission.m_challengeMetadata;
        // The table must hold a container for each mission here, since the result is dereferenced
        // at once. A force-completed mission starts with its override target as its progress, not
        // with what was last shown.
        display.Initialize(*ChallengeTable::Get().GetChallengeContainer(metadata), row.m_mission,
                           PlayerProgress::Instance().m_challenges.GetChallengeData(metadata),
                           row.m_mission.m_forceCompleted ? row.m_mission.m_overrideTarget : row.m_shownProgress);
        display.Listen(display.m_skipRequested, [this, &display] { Skip(display); });
        m_displays.emplace_back(display);
    }
    // The rows were added after the panel, so it has to be moved below them again.
    m_newChallengesPanel->SetAsLastSibling();
    ShowNotificationSetting();
}

RoutineHandle MissionList::ShowChange(int index) {
    const MissionTracker::Row& row = m_tracker->GetRows().at(index);
    // A force-completed row is left alone, since SkipAnim fills its bar to the full requirement.
    if (!row.GetHasChange() || row.m_mission.m_forceCompleted)
        return {};
    // Marked before the bar fills, so the change counts as shown even if the fill is cut short.
    m_tracker->MarkShown(index);
    return m_displays[index]->FillTo(row.m_progress);
}

void MissionList::RemoveDisplay(ChallengeDisplay& display) {
    display.GetNode().Destroy();
    display.GetNode().SetActive(false);
    std::erase_if(m_displays, [&display](const ChallengeDisplay* other) { return other == &display; });
}

// Gives the size of the list when the row is not in it.
int MissionList::GetIndex(const ChallengeDisplay* display) const {
    return static_cast<int>(std::ranges::find(m_displays, display, &Handle<ChallengeDisplay>::Get) -
                            m_displays.begin());
}

void MissionList::Skip(ChallengeDisplay& display) {
    if (m_isBusy || !GetIsBoardFree())
        return;
    if (!OnlineManager::Instance().m_settings.GetIsInSplit(SplitTest::OBJECTIVE_SKIP_AD)) {
        // The tracker goes first: GetIndex needs the row to be in m_displays still.
        m_tracker->SkipMission(GetIndex(&display));
        return RemoveDisplay(display);
    }
    const Mission& mission = m_tracker->GetRows().at(GetIndex(&display)).m_mission;
    PlayerProgress::Instance().m_analytics.SendDesignEvent("Ad:SkipChallenge:" + mission.GetMissionKey());
    // A row never outlives its list.
    AdScreen::Show("SkipObjective", [this, row = Handle(display)](bool success) {
        if (!success || !row)
            return;
        // Looked up again, because rows above may have gone while the advert ran and moved this
        // one up.
        m_tracker->ForceComplete(GetIndex(row));
        row->StartRoutine(SkipAnim(row));
    });
}

Routine MissionList::SkipAnim(Handle<ChallengeDisplay> display) {
    const RoutineHandle filling = display->FillTo(display->GetChallengeRequirement());
    co_await filling;
    SfxManager::Instance().PlaySound(Sfx::END_SCREEN_SCORE_TEXT);
    display->PlayMissionComplete();
    // Emitted last, so listeners can take the row away without cutting off its filling.
    m_forceCompleted.Emit();
}

void MissionList::OnLateUpdate() {
    if (!m_tracker || m_isBusy)
        return;
    // While the list is full there is no countdown, and no notification is scheduled from here.
    m_newChallengesPanel->SetActive(m_displays.size() < MAX_MISSIONS);
    if (!m_newChallengesPanel->GetIsActive())
        return;

    MissionStore& store = PlayerProgress::Instance().m_missions;
    const DateTime next = store.GetNextRefreshTime();
    // Remembered while the notifications are off too, so that one is scheduled only for a time that comes anew.
    if (next != m_nextScheduledTime && store.GetHasNotificationsEnabled())
        ScheduleNotification();
    m_nextScheduledTime = next;
    const TimeSpan wait = GetTimeUntil(next);
    m_newChallengesText->SetText(wait > TimeSpan::zero() ? "New challenges in: " + FormatCountdown(wait)
                                                         : "New challenges available next game!");
}

void MissionList::SetHasNotifications(bool isEnabled) {
    PlayerProgress& progress = PlayerProgress::Instance();
    // Stored first, since ShowNotificationSetting reads the setting back from the store.
    progress.m_missions.SetHasNotificationsEnabled(isEnabled);
    ShowNotificationSetting();
    progress.m_analytics.SendDesignEvent(
        fmt::format("ChallengeNotifications:TogglePressed:{}", isEnabled ? "Enabled" : "Disabled"));
    // Scheduled here because OnLateUpdate may already have remembered the refresh time and would
    // then not see it as new.
    if (isEnabled)
        ScheduleNotification();
    else
        SocialManager::Instance().CancelNotification(OBJECTIVE_NOTIFICATION_ID);
}

void MissionList::ShowNotificationSetting() {
    const bool isEnabled = PlayerProgress::Instance().m_missions.GetHasNotificationsEnabled();
    m_notificationsToggle->SetIsOn(isEnabled);
    m_notificationsLabel->SetText(isEnabled ? "Notifications Enabled" : "Notifications Disabled");
}

void MissionList::ScheduleNotification() {
    m_nextScheduledTime = PlayerProgress::Instance().m_missions.GetNextRefreshTime();
    // A time that has passed is remembered but not scheduled. The fixed id is the one that
    // SetHasNotifications cancels by.
    if (GetTimeUntil(m_nextScheduledTime) > TimeSpan::zero())
        SocialManager::Instance().ScheduleNotification(
            {.m_title = NOTIFICATION_TEXT,
             .m_body = NOTIFICATION_TEXT,
             .m_notificationCategory = std::string(OBJECTIVES_REFRESHED_CHANNEL),
             .m_scheduledTime = m_nextScheduledTime,
             .m_id = OBJECTIVE_NOTIFICATION_ID});
}

} // namespace glyph
