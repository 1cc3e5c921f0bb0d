#include "ui/hud/HudScreen.h"

#include "engine/scene/ComponentTable.h"
#include "support/StageTest.h"
#include "ui/hud/HudTab.h"

namespace glyph {
namespace {

template <int PRIORITY>
struct PlainTab : HudTab {
    PlainTab() : HudTab(PRIORITY) {}
    void OnDisplay() override { ++m_displayed; }
    float GetButtonX() const { return m_tabButton->GetAnchoredPosition().x; }
    int m_displayed = 0;
};
using EarlyTab = PlainTab<1>;
using LateTab = PlainTab<4>;
REGISTER_COMPONENT(EarlyTab);
REGISTER_COMPONENT(LateTab);

struct Drawer : StageTest {
    Drawer() {
        m_hud = Show(R"(<HudScreen/><HudTab name="Late" class="LateTab" icon="add"/>
                        <HudTab name="Early" class="EarlyTab" icon="add"/>)")
                    .Require<HudScreen>();
        // With no game it would put its content away.
        m_hud->SetEnabled(false);
        Get("Drawer").GetParent()->SetActive(true);
        m_late = Get("Late").Require<LateTab>();
        m_early = Get("Early").Require<EarlyTab>();
        for (HudTab* tab : std::initializer_list<HudTab*>{m_late, m_early, m_late})
            m_hud->RegisterHudTab(*tab);
    }

    Handle<HudScreen> m_hud;
    Handle<EarlyTab> m_early;
    Handle<LateTab> m_late;
};

TEST_F(Drawer, PlacesEachTabOnceByPriority) {
    EXPECT_EQ(m_early->GetButtonX(), 9);
    EXPECT_EQ(m_late->GetButtonX(), 59);
    EXPECT_EQ(m_hud->GetTotalTabOffset(), 100);
}

TEST_F(Drawer, RunsWaitingWorkOnlyOnceItHasClosed) {
    int runs = 0;
    m_hud->DismissTabs([&] { ++runs; });
    EXPECT_EQ(runs, 1);

    m_hud->SelectTab(*m_early, false);
    m_hud->SelectTab(*m_early, true);
    Step(30);
    EXPECT_EQ(m_early->m_displayed, 1);

    // Opening it again puts the work off until the next closing.
    m_hud->DismissTabs([&] { ++runs; });
    m_hud->SelectTab(*m_late, false);
    Step(30);
    EXPECT_EQ(runs, 1);
    m_hud->SelectTab(*m_late, false);
    EXPECT_TRUE(m_hud->GetIsAnimatingOut());
    Step(30);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(m_hud->GetIsDisplayingTabs() || m_hud->GetIsAnimatingOut());
}

// The tabs here have no screen manager to find their screen by, so the sheet is shown as its tab would show it.
TEST_F(Drawer, BoundsTheBooksByTheHudsOwnBandWhicheverSheetIsOpen) {
    Step();
    EXPECT_FLOAT_EQ(m_hud->GetHudHeight(), 130);
    EXPECT_FLOAT_EQ(m_hud->GetHudHeightShare(), 130 / m_hud->GetNode().GetSize().y);
    m_hud->SelectTab(*m_early, true);
    m_early->GetVisuals()->SetActive(true);
    Step(30);
    EXPECT_FLOAT_EQ(m_hud->GetHudHeight(), 130);
}

} // namespace
} // namespace glyph
