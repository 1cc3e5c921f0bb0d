// The week of daily challenges, from Monday, each day with its stars. Only today's can be played.
#pragma once

#include "core/DateTime.h"
#include "ui/framework/UIButton.h"

namespace glyph {

class DailyChallengeScreen;
class Label;

class DailyChallengeButton : public UIButton {
public:
    static void Describe(ComponentTable<DailyChallengeButton>& table);

    void Initialize(DailyChallengeScreen& screen, DateTime startTime);
    bool GetIsCurrentChallenge() const;

private:
    void OnUpdate() override;
    void OnClick() override;

    Handle<Label> m_dateText;
    Handle<Label> m_progressText;
    Handle<DailyChallengeScreen> m_dailyChallengeScreen;
    DateTime m_startTime;
};

class DailyInfoTab : public Component {
public:
    static void Describe(ComponentTable<DailyInfoTab>& table);

    void Initialize(DailyChallengeScreen& screen);

private:
    Handle<Node> m_spawnParent;
};

} // namespace glyph
