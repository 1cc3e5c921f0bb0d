/*
 * Keeps a game's missions in a tracker and shows their progress in a tab. Begin must come first,
 * as it creates the tracker and remembers the view whose stats feed it. After that UpdateData
 * pulls in new stats, and either runs ShowChanges on the open tab or wiggles the button of a
 * closed one.
 */
#include "ui/tabs/ObjectivesPiece.h"

#include "board/game/AnimatedState.h"
#include "board/sound/SfxManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/challenges/ChallengeDisplay.h"
#include "ui/hud/HudScreen.h"
#include "ui/tabs/MissionList.h"

namespace glyph {
namespace {

constexpr float ROW_SECONDS = 0.5f;
constexpr float ATTENTION_SECONDS = 1;

} // namespace

REGISTER_COMPONENT(ObjectivesPiece);

void ObjectivesPiece::Describe(ComponentTable<ObjectivesPiece>& table) {
    table.Inherit<HudTab>().Ref("missionList", &ObjectivesPiece::m_list);
}

void ObjectivesPiece::Begin(AnimatedState& view) {
    MissionStore& store = PlayerProgress::Instance().m_missions;
    std::vector<Mission> missions = store.TopUpMissions();
    // One from another version of the game could not be described.
    std::erase_if(missions, [](const Mission& mission) {
        return !ChallengeTable::Get().GetChallengeContainer(mission.m_challengeMetadata);
    });
    const State& state = view.GetState();
    m_view = view;
    m_tracker = std::make_shared<MissionTracker>(store, missions, state.GetYourStats(), state.GetYourGameMode());
    m_hasRareLetterMission = store.GetHasRareLetterMission(state.GetYourGameMode());

    GetNode().SetActive(true);
    OnLoaded();
    m_list->Fill(m_tracker);
    m_list->m_isBusy = true;
    // The rows start hidden; the first run of ShowChanges reveals them one by one.
    for (ChallengeDisplay* display : m_list->GetDisplays())
        display->SetDisplayState(false);
    if (view.GetIsYourTurnAnimated() && m_tracker->GetHasIncompleteMission())
        GetHudScreen()->SelectTab(*this, true);
}

void ObjectivesPiece::SetSelected(bool isSelected) {
    HudTab::SetSelected(isSelected);
    if (isSelected && GetHudScreen()->GetIsDisplayingTabs())
        OnDisplay();
}

void ObjectivesPiece::OnDisplay() {
    // One run at a time: two would reveal and fill the same rows at once.
    if (!m_sequence.GetIsRunning())
        m_sequence = StartRoutine(ShowChanges());
}

bool ObjectivesPiece::UpdateMissions() {
    // The view is tested first because before Begin there is neither view nor tracker. It also
    // yields false once the view is gone.
    return m_view && m_tracker->UpdateMissions(m_view->GetState().GetYourStats());
}

RoutineHandle ObjectivesPiece::UpdateData() {
    if (!UpdateMissions())
        return {};
    // The change stays unshown in the list, so ShowChanges still finds it when the tab is next
    // selected.
    if (!GetIsSelected())
        return StartRoutine(CallAttention());
    OnDisplay();
    return m_sequence;
}

void ObjectivesPiece::SaveCurrentMissions() {
    if (!m_tracker)
        return;
    // Takes in the latest stats before saving. Whether anything changed does not matter here, so
    // the result is dropped.
    UpdateMissions();
    m_tracker->SaveCurrentMissions();
}

Routine ObjectivesPiece::ShowChanges() {
    // The sheet is activated late in the frame in which the tab is selected.
    co_await NextFrame();
    // Cleared at the first showing, so later ones skip the half second per row: three rows add 1.5
    // seconds once.
    const bool isFirst = std::exchange(m_firstAppear, false);
    m_list->m_isBusy = true;
    for (int index = 0; index < std::ssize(m_list->GetDisplays()); ++index) {
        if (isFirst) {
            m_list->GetDisplays()[index]->SetDisplayState(true);
            co_await WaitSeconds(ROW_SECONDS);
        }
        // What the player closed the drawer on stays news.
        if (GetIsSelected()) {
            const RoutineHandle filling = m_list->ShowChange(index);
            co_await filling;
        }
    }
    m_list->m_isBusy = false;
}

Routine ObjectivesPiece::CallAttention() {
    GetNode().Require<Animator>().Restart("DisplayObjectivesButton_Wiggle");
    SfxManager::Instance().PlayExclamation();
    co_await WaitSeconds(ATTENTION_SECONDS);
}

} // namespace glyph
