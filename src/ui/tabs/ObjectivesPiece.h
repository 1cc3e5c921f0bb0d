// The missions tab. It draws the game's missions, and follows them from turn to turn.
#pragma once

#include "ui/hud/HudTab.h"

namespace glyph {

class AnimatedState;
class MissionList;
class MissionTracker;

class ObjectivesPiece : public HudTab {
public:
    static void Describe(ComponentTable<ObjectivesPiece>& table);

    ObjectivesPiece() : HudTab(1) {}

    // Joins the drawer, and opens it if there is something to aim for in this turn.
    void Begin(AnimatedState& view);
    void SetSelected(bool isSelected) override;
    void OnDisplay() override;

    // After a turn: shows what is new, or calls attention to it. The handle is that showing.
    RoutineHandle UpdateData();
    void SaveCurrentMissions();
    bool GetHasRareLetterMission() const { return m_hasRareLetterMission; }
    const std::shared_ptr<MissionTracker>& GetTracker() const { return m_tracker; }

private:
    bool UpdateMissions();
    Routine ShowChanges();
    Routine CallAttention();

    Handle<MissionList> m_list;
    Handle<AnimatedState> m_view;
    std::shared_ptr<MissionTracker> m_tracker;
    RoutineHandle m_sequence;
    bool m_firstAppear = true;
    bool m_hasRareLetterMission = false;
};

} // namespace glyph
