/*
 * Fills the tab with seven day buttons and lets only the one for the current UTC day start a
 * challenge. The tab spawns the buttons and hands each its date and the screen to report to. From
 * then on a button compares its date with the clock on every update, so what can be tapped follows
 * the date, while the look chosen at spawning stays until the tab is initialized again.
 */
#include "ui/daily/DailyInfoTab.h"

#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "rules/records/DailyChallengeID.h"
#include "ui/daily/DailyChallengeScreen.h"

namespace glyph {
namespace {

constexpr int DAYS_IN_WEEK = 7;

DateTime GetNow() {
    return PlayerProgress::Instance().m_clock.GetUtcNow();
}

} // namespace

REGISTER_COMPONENT(DailyChallengeButton);
REGISTER_COMPONENT(DailyInfoTab);

void DailyChallengeButton::Describe(ComponentTable<DailyChallengeButton>& table) {
    table.Ref("date", &DailyChallengeButton::m_dateText).Ref("dayStars", &DailyChallengeButton::m_progressText);
}

void DailyChallengeButton::Initialize(DailyChallengeScreen& screen, DateTime startTime) {
    m_dailyChallengeScreen = &screen;
    m_startTime = startTime;
    m_dateText->SetText(PrettyPrintDate(startTime));
    const auto progress = PlayerProgress::Instance().m_daily.GetProgressFromDate(startTime);
    // A day without progress hides the stars and leaves their text untouched.
    m_progressText->GetNode().SetActive(progress.has_value());
    if (progress)
        m_progressText->SetText(
            fmt::format("{}/{}<sprite=2>", progress->GetStarsCollected(), progress->GetTotalStars()));
}

bool DailyChallengeButton::GetIsCurrentChallenge() const {
    // The comparison is exact, so m_startTime must be a bare date without a time of day. The tab
    // ensures this by counting from GetDate().
    return GetNow().GetDate() == m_startTime;
}

void DailyChallengeButton::OnUpdate() {
    SetInteractable(GetIsCurrentChallenge() && m_dailyChallengeScreen && !m_dailyChallengeScreen->GetIsRefreshing());
}

void DailyChallengeButton::OnClick() {
    if (m_dailyChallengeScreen)
        m_dailyChallengeScreen->PlayChallenge(GetDailyChallengeID(m_startTime));
}

void DailyInfoTab::Describe(ComponentTable<DailyInfoTab>& table) {
    table.Ref("days", &DailyInfoTab::m_spawnParent);
}

void DailyInfoTab::Initialize(DailyChallengeScreen& screen) {
    m_spawnParent->DestroyChildren();
    const DateTime today = GetNow().GetDate();
    const DateTime monday = StartOfWeek(today, std::chrono::Monday);
    for (int i = 0; i < DAYS_IN_WEEK; ++i) {
        const DateTime day = monday + std::chrono::days(i);
        // If today is a Thursday, i = 0 to 2 get the past look, i = 3 today's, and i = 4 to 6 the
        // coming one.
        const char* look = day == today ? "DailyToday" : day < today ? "DailyPastDay" : "DailyComingDay";
        Instantiate<DailyChallengeButton>(look, *m_spawnParent).Initialize(screen, day);
    }
}

} // namespace glyph
