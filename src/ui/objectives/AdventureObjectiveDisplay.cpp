/*
 * Shows one objective as a row of stars, a "best/target" text and a hint in the board's speech
 * bubble. Initialize builds the row from stored stars, and UpdateProgress later raises it; both
 * pass through SetEarnedStars and SetBestProgress, which refuse to go down. The hint has a basic
 * form and a full one, and the full one is reached through a callback handed to the bubble. All
 * displays share that one bubble, so a static handle remembers which of them used it last.
 */
#include "ui/objectives/AdventureObjectiveDisplay.h"

#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "core/Numbers.h"
#include "core/Utf8.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "progress/PlayerProgress.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

using enum SpeechDisplayState;

CardGroupSpeechBubble* FindBubble() {
    const AnimatedState* view = FindRunningGame();
    return view ? &view->GetBoardGroup().GetSpeechBubble() : nullptr;
}

} // namespace

REGISTER_COMPONENT(AdventureObjectiveDisplay);

void AdventureObjectiveDisplay::Describe(ComponentTable<AdventureObjectiveDisplay>& table) {
    using Self = AdventureObjectiveDisplay;
    table.Field("starCurve", &Self::m_starCurve)
        .Ref("title", &Self::m_titleText)
        .Ref("progress", &Self::m_progressText)
        .Ref("icon", &Self::m_challengeIcon)
        .Ref("stars", &Self::m_starParent)
        .Operation("ShowHint", &Self::ShowHint);
}

void AdventureObjectiveDisplay::Initialize(Objective objective, int maxStars, int earnedStars,
                                           std::string_view modeName) {
    m_objective = std::move(objective);
    m_modeName = modeName;
    GetNode().SetName("Objective_" + ToString(GetStatType()));
    // With no ladder for this statistic, the title and icon keep what the template gave them.
    if (const auto* ladder = ChallengeTable::Get().GetChallengeContainer({GetStatType()})) {
        m_titleText->SetText(GetStatType() == StatType::SCORE ? "Score" : ladder->m_title);
        m_challengeIcon->SetSprite(ladder->m_unlockSprite);
    }

    // A daily chapter comes from the server.
    for (int i = 0; i < std::min(maxStars, MAX_STAR_RATING); ++i)
        m_stars.emplace_back(Instantiate<Animator>("ObjectiveStar", *m_starParent));
    // Must follow the loop above, since GetMaxStars counts the stars that were made and is the
    // upper limit of the clamp.
    SetEarnedStars(earnedStars);
    // Only the stars are stored, so the best so far is estimated from them.
    const double share = m_stars.empty() ? 0 : static_cast<double>(m_earnedStars) / GetMaxStars();
    // With 2 of 3 stars and a target of 900, the estimate is 600. With no stars the share is 0,
    // which also avoids dividing by zero.
    SetBestProgress(RoundToLong(share * static_cast<double>(m_objective.m_maxValue)));
}

// The curve turns the share of the target into a share of the stars, and the cast rounds down: a
// curve value of 0.7 with 3 stars gives 2.1, so 2 stars. A target of 0 is divided as if it were 1.
void AdventureObjectiveDisplay::UpdateProgress(int64_t newProgress) {
    const float share =
        static_cast<float>(newProgress) / static_cast<float>(std::max<int64_t>(m_objective.m_maxValue, 1));
    SetEarnedStars(static_cast<int>(m_starCurve.Evaluate(share) * static_cast<float>(GetMaxStars())));
    SetBestProgress(newProgress);
}

void AdventureObjectiveDisplay::SetBestProgress(int64_t progress) {
    // Progress beyond the target is cut to it: 1200 against 900 reads 900/900.
    m_bestProgress = std::min(m_objective.m_maxValue, std::max(m_bestProgress, progress));
    m_progressText->SetText(
        fmt::format("<style=HL2>{}</style>/{}", FormatNumber(m_bestProgress), FormatNumber(m_objective.m_maxValue)));
}

void AdventureObjectiveDisplay::SetEarnedStars(int stars) {
    // The present count is the lower limit, which is what keeps stars from being lost. It never
    // exceeds the upper one, as stars are only ever added to the row.
    m_earnedStars = std::clamp(stars, m_earnedStars, GetMaxStars());
    const bool isComplete = m_earnedStars == GetMaxStars();
    for (int i = 0; i < GetMaxStars(); ++i) {
        m_stars[i]->SetBool("Opaque", i < m_earnedStars);
        m_stars[i]->SetBool("Completed", isComplete);
    }
    GetNode().Require<Animator>().SetBool("glowActive", isComplete);
}

// Each unit of the line-up carries a letter and its card type. The letter is escaped by itself, so
// that the style tags put around HEART and GLITCH cards still work as tags.
std::string AdventureObjectiveDisplay::GetBestCombination() const {
    std::string text;
    for (const char16_t unit : m_objective.m_bestCombination) {
        const auto [letter, type] = ExtractCardType(unit);
        const std::string shown = EscapeMarkup(ToUtf8(std::u16string(1, letter)));
        const bool isStyled = type == CardType::HEART || type == CardType::GLITCH;
        text += isStyled ? fmt::format("<style={}>{}</style>", ToString(type), shown) : shown;
    }
    return text;
}

void AdventureObjectiveDisplay::ShowHint() {
    CardGroupSpeechBubble* bubble = FindBubble();
    if (!bubble)
        return;
    const bool isShowingHint =
        bubble->GetDisplayState() == OBJECTIVE_HINT || bubble->GetDisplayState() == OBJECTIVE_HINT_FULL;
    // The exchange runs on every call, so this display takes over the bubble even when nothing is
    // showing. A repeat on the same display hides its hint; a call on another display replaces the
    // text instead.
    if (std::exchange(s_hinting, this) == this && isShowingHint)
        return bubble->SetDisplayState(HIDDEN);

    PlayerProgress::Instance().m_analytics.SendDesignEvent(
        fmt::format("{}:{}:{}", m_modeName, m_hasFullHint ? "FullHint" : "BasicHint", ToString(GetStatType())));
    // Paid for once, it shows again with nothing more to buy.
    if (m_hasFullHint) {
        ShowFullHint(true);
        return bubble->SetDisplayState(OBJECTIVE_HINT);
    }
    const std::string word = EscapeMarkup(m_objective.m_hintWord);
    // For the best word, the hint word holds just its opening letters, hence the dots. For other
    // statistics it is the first word of the line-up.
    bubble->SetText(GetStatType() == StatType::BEST_WORD ? "The best word is " + word + "..."
                                                         : "The first word is " + word);
    bubble->SetDisplayState(OBJECTIVE_HINT, GetFullHintOffer());
}

void AdventureObjectiveDisplay::ShowFullHint(bool wasPaidFor) {
    CardGroupSpeechBubble* bubble = FindBubble();
    if (!bubble)
        return;
    // A refusal shows the failure and hands over a fresh offer, so the player can try again.
    // m_hasFullHint stays false.
    if (!wasPaidFor)
        return bubble->SetDisplayState(AD_FAILED, GetFullHintOffer());
    m_hasFullHint = true;
    bubble->SetText((GetStatType() == StatType::BEST_WORD ? "The best word is " : "Arrange ") + GetBestCombination());
    bubble->SetDisplayState(OBJECTIVE_HINT_FULL);
}

std::function<void(bool)> AdventureObjectiveDisplay::GetFullHintOffer() {
    // The answer may come after this row has been destroyed, as when a new chapter replaces the
    // rows. The handle is tested for that, where a bare pointer would dangle.
    return [display = Handle(this)](bool wasPaidFor) {
        if (display)
            display->ShowFullHint(wasPaidFor);
    };
}

} // namespace glyph
