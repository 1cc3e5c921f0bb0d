/*
 * Fills the list of ladders each time the screen gains focus, making the rows that are still
 * lacking and binding each row afresh to the player's record.
 */
#include "ui/challenges/ChallengeScreen.h"

#include "core/Numbers.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "ui/challenges/ChallengeDisplay.h"

namespace glyph {
REGISTER_COMPONENT(ChallengeScreen);

void ChallengeScreen::Describe(ComponentTable<ChallengeScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("challenges", &ChallengeScreen::m_challengeParent)
        .Ref("count", &ChallengeScreen::m_challengeCountText)
        .Field("emblemColours", &ChallengeScreen::m_emblemColours);
}

void ChallengeScreen::OnFocus() {
    UIScreen::OnFocus();
    Challenges& challenges = PlayerProgress::Instance().m_challenges;
    for (size_t index = 0; const ChallengeContainer& ladder : ChallengeTable::Get().m_challenges) {
        // The index meets the list's size only when a row is missing. With three ladders the first
        // focus makes rows 0, 1 and 2, and the next one reuses them.
        if (index == m_challengeDisplays.size()) {
            Node& row = Instantiate("LadderRow", *m_challengeParent);
            // The check keeps the remainder from dividing by zero. With four colours, the ladder
            // at index 5 takes colour 1.
            if (!m_emblemColours.empty())
                row.Find("ChallengeEmblem")->Require<Slab>().SetColour(m_emblemColours[index % m_emblemColours.size()]);
            m_challengeDisplays.emplace_back(row.Require<ChallengeDisplay>());
        }
        const ChallengeData record = challenges.GetChallengeData(ladder.m_challengeMetadata);
        // Rows and ladders are paired by position alone, so the table's order has to stay the same
        // between showings.
        m_challengeDisplays[index++]->Initialize(ladder, record, ClampLongToInt(record.m_progress));
    }
    m_challengeCountText->SetText(fmt::format("Challenges Completed: {}", challenges.GetChallengesCompleted()));
}

} // namespace glyph
