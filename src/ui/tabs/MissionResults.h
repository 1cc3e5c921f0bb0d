// The missions on the results: celebrates and pays those that the game has completed, and shows how far the rest are.
#pragma once

#include "ui/results/ResultsSection.h"

namespace glyph {

class MissionCompleteDisplay;
class MissionList;
class MissionTracker;

class MissionResults : public ResultsSection {
public:
    static void Describe(ComponentTable<MissionResults>& table);

    Routine Present(Handle<EndScreen> screen) override;

private:
    struct Completion;

    void OnCreate() override;

    std::vector<Completion> PayCompleted();
    Routine CompleteMissions();
    Routine Celebrate(Completion completion);
    void ScrollTo(Node& node) const;

    Handle<MissionList> m_list;
    Handle<MissionCompleteDisplay> m_missionCompleteDisplay;
    Handle<EndScreen> m_screen;
    std::shared_ptr<MissionTracker> m_tracker;
};

} // namespace glyph
