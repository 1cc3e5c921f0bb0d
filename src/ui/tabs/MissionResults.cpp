/*
 * Plays the missions part of the results: takes the tracker from the missions tab, brings it up to
 * the final stats, then pays and celebrates the completed missions. CompleteMissions is the shared
 * path, entered from Present and again when the list reports a forced completion. It lets
 * PayCompleted do all the paying in one go, plays Celebrate for one completion after another, and
 * lastly shows the progress of the missions that remain. Tracker rows and list displays are
 * matched by index, so both have to lose the same missions.
 */
#include "ui/tabs/MissionResults.h"

#include "board/sound/SfxManager.h"
#include "engine/scene/ComponentTable.h"
#include "engine/ui/ScrollView.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/challenges/ChallengeDisplay.h"
#include "ui/framework/ScreenManager.h"
#include "ui/results/EndScreen.h"
#include "ui/results/LevelUpPiece.h"
#include "ui/tabs/MissionList.h"
#include "ui/tabs/ObjectivesPiece.h"

#include <algorithm>

namespace glyph {
namespace {

constexpr float LEAD_SECONDS = 0.25f;
constexpr float STAMP_SECONDS = 0.75f;
constexpr float BANNER_SECONDS = 2.5f;

} // namespace

// A mission that has been paid, and what there is to show of it.
struct MissionResults::Completion {
    Handle<ChallengeDisplay> m_display;
    Mission m_mission;
    // True when the bar has nothing left to fill: the mission was forced, or its row holds no
    // change. Celebrate then goes straight to the stamp.
    bool m_isFilled;
    GameExperience m_experience;
    LevelChange m_levelChange;
};

REGISTER_COMPONENT(MissionResults);

void MissionResults::Describe(ComponentTable<MissionResults>& table) {
    table.Ref("missionList", &MissionResults::m_list).Ref("banner", &MissionResults::m_missionCompleteDisplay);
}

void MissionResults::OnCreate() {
    Listen(m_list->m_forceCompleted, [this] { StartRoutine(CompleteMissions()); });
}

Routine MissionResults::Present(Handle<EndScreen> screen) {
    m_screen = screen;
    const State& state = *screen->GetState();
    const auto* tab = ScreenManager::Instance().GetPiece<ObjectivesPiece>();
    m_tracker = tab ? tab->GetTracker() : nullptr;
    m_missionCompleteDisplay->GetNode().SetActive(false);
    m_list->Fill(m_tracker);
    GetNode().SetActive(m_tracker != nullptr);
    // Without the tab there is no tracker and the section stays hidden. PayCompleted uses
    // m_tracker unchecked, so CompleteMissions must not be reached from here.
    if (!m_tracker)
        co_return;
    m_tracker->UpdateAtGameEnd(state.GetYourStats());
    co_await CompleteMissions();
}

// All is stored before any of it is shown, so that closing the game meanwhile costs nothing.
std::vector<MissionResults::Completion> MissionResults::PayCompleted() {
    PlayerProgress& progress = PlayerProgress::Instance();
    // Copied before the removal below, so that the completed rows are still at hand and each index
    // still names its display in the list.
    const std::vector<MissionTracker::Row> rows = m_tracker->GetRows();
    m_tracker->RemoveCompletedMissions();

    std::vector<Completion> completions;
    for (size_t index = 0; index < rows.size(); ++index) {
        const MissionTracker::Row& row = rows[index];
        if (!row.GetIsComplete())
            continue;
        const auto experience = GetMissionExperience(row.m_mission, progress.m_profile.GetPlayerEntry().m_level);
        completions.push_back({m_list->GetDisplays()[index], row.m_mission,
                               row.m_mission.m_forceCompleted || !row.GetHasChange(), experience,
                               progress.m_experience.Grant(experience)});
        progress.m_analytics.SendDesignEvent("ChallengeComplete:" + row.m_mission.GetMissionKey());
    }
    return completions;
}

Routine MissionResults::CompleteMissions() {
    m_list->m_isBusy = true;
    const std::vector<Completion> completions = PayCompleted();
    // The missions not finished wait out of sight while the finished ones are celebrated, so that none of them
    // stands at its old count meanwhile.
    std::vector<Handle<ChallengeDisplay>> waiting;
    for (const Handle<ChallengeDisplay>& display : m_list->GetDisplays()) {
        if (std::ranges::none_of(completions, [&](const Completion& each) { return each.m_display == display; }))
            waiting.push_back(display);
    }
    // With nothing to celebrate, the rows simply stay in view.
    if (!completions.empty()) {
        for (const Handle<ChallengeDisplay>& display : waiting)
            display->GetNode().SetActive(false);
    }
    co_await WaitSeconds(LEAD_SECONDS);
    for (const Completion& completion : completions)
        co_await Celebrate(completion);

    ScrollTo(m_list->GetNode());
    for (const Handle<ChallengeDisplay>& display : waiting) {
        // Seconds may have passed in the celebrations, so a display could be gone by now.
        if (display)
            display->GetNode().SetActive(true);
    }
    // The changes start together rather than in turn. The handle kept is that of the last one
    // found running, and the list stays busy until it ends.
    RoutineHandle filling;
    for (int index = 0; index < std::ssize(m_list->GetDisplays()); ++index) {
        if (const RoutineHandle change = m_list->ShowChange(index); change.GetIsRunning())
            filling = change;
    }
    co_await filling;
    m_list->m_isBusy = false;
}

// Takes its completion by value, so the routine keeps its own copy across the waits. It only
// shows: the experience was granted in PayCompleted.
Routine MissionResults::Celebrate(Completion completion) {
    SfxManager& sfx = SfxManager::Instance();
    ChallengeDisplay& display = *completion.m_display;
    ScrollTo(display.GetNode());
    if (!completion.m_isFilled) {
        const RoutineHandle filling = display.FillTo(display.GetChallengeRequirement());
        co_await filling;
    }
    sfx.FakeCascade();
    sfx.PlaySoundWithCurrentChord(Sfx::END_SCREEN_CHALLENGE);
    display.PlayMissionComplete();
    co_await WaitSeconds(STAMP_SECONDS);

    // From here on the display must not be touched; the banner works from the copied mission.
    m_list->RemoveDisplay(display);
    m_missionCompleteDisplay->PlayMissionComplete(completion.m_mission, completion.m_levelChange.m_startLevel);
    LevelUpPiece& levelPiece = m_screen->GetLevelUpPiece();
    ScrollTo(levelPiece.GetNode());
    sfx.FakeCascade();
    sfx.PlaySound(Sfx::END_SCREEN_SCORE_TEXT);
    co_await WaitSeconds(BANNER_SECONDS);

    // A mission that earned nothing skips the level sequence, and its banner closes at once.
    if (completion.m_experience.GetTotal() > 0) {
        const RoutineHandle counting =
            levelPiece.PlayLevelUpSequence(completion.m_experience, completion.m_levelChange);
        co_await counting;
    }
    m_missionCompleteDisplay->GetNode().SetActive(false);
}

void MissionResults::ScrollTo(Node& node) const {
    if (auto* list = GetNode().GetComponentInParent<ScrollView>())
        list->Reveal(node);
}

} // namespace glyph
