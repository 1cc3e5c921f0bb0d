/*
 * Turns a forecast for the arranged row into lines of coloured text, one for each match and one
 * for the row left at the end. UpdateVisuals makes a forecaster when there is none, asks it about
 * the row and calls Show only if a cascade differs from the one on screen or a refresh is forced.
 * The forecaster works on a copy of the game, so ResetState or SetSkipAnimation has to drop it
 * when the game moves on. OnUpdate separately makes room for the tabs.
 */
#include "ui/tabs/CascadePreviewPiece.h"

#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/hints/HintManager.h"
#include "board/looks/ColourCycle.h"
#include "core/Lists.h"
#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "rules/cards/State.h"
#include "ui/framework/ScreenFit.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/HudScreen.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

constexpr float UNUSED_ALPHA = 0.55f;
constexpr float UNDERLINE_ALPHA = 0.45f;
constexpr int COLOUR_DEPTH = 1;

// The matched letters stand out, and those that the step before sent to the end of the row are underlined. The first
// line has no step before it.
std::string FormatLine(std::string_view lineup, const CardIndices& matched, std::optional<size_t> movedCount,
                       size_t endLength, int colourIndex) {
    const Colour& colour = ColourCycle::GetColour(colourIndex, COLOUR_DEPTH);
    std::string text;
    for (size_t position = 0; position < lineup.size(); ++position) {
        // Moved letters stand at the end of the row: with 3 moved and a length of 7, the underline
        // opens at position 4 and covers 4 to 6. This counts on each line being as long as the end
        // row.
        if (movedCount && position + *movedCount == endLength)
            text += fmt::format("<u color=#{}>", colour.WithAlpha(UNDERLINE_ALPHA).ToHex());
        const bool isUsed = std::ranges::count(matched, static_cast<int>(position)) > 0;
        if (lineup[position] == ' ')
            text += "  ";
        else
            text += fmt::format("<color=#{}>{}</color>", colour.WithAlpha(isUsed ? 1 : UNUSED_ALPHA).ToHex(),
                                lineup[position]);
    }
    if (movedCount)
        text += "</u>";
    return text;
}

// During a partner's replay the running game is already past the turn that is being shown.
State& GetSource(const AnimatedState& view) {
    const auto& turnStart = view.GetGameStateManager().GetGameData().m_state;
    const bool isReplaying =
        view.GetState().GetIsCoopMode() && view.GetActionPlayer().GetIsRedoing() && !view.GetState().GetIsPuzzleMode();
    return isReplaying && turnStart ? *turnStart : view.GetState();
}

} // namespace

REGISTER_COMPONENT(CascadePreviewPiece);

void CascadePreviewPiece::Describe(ComponentTable<CascadePreviewPiece>& table) {
    table.Field("ignoresTabs", &CascadePreviewPiece::m_overrideHideTabs)
        .Ref("count", &CascadePreviewPiece::m_cascadeCountText)
        .Ref("lines", &CascadePreviewPiece::m_textParent)
        .Ref("tabRoom", &CascadePreviewPiece::m_tabRoom);
}

void CascadePreviewPiece::Reset() {
    ResetState();
    Clear();
}

void CascadePreviewPiece::SetSkipAnimation(bool skip) {
    m_skipping = skip;
    // Dropped both when skipping starts and when it ends, so a copy from before is not used
    // afterwards.
    m_forecaster.reset();
    if (skip)
        Clear();
}

void CascadePreviewPiece::Clear() {
    // Forgotten too, or the same forecast would count as already shown and stay hidden.
    m_shown.reset();
    GetNode().Require<Animator>().SetBool("display", false);
}

void CascadePreviewPiece::UpdateVisuals(AnimatedState& view, const StateWord& row, int startColourIndex,
                                        bool forceRefresh) {
    if (m_skipping)
        return;
    try {
        if (!m_forecaster)
            m_forecaster.emplace(GetSource(view));
        const std::optional<CascadeForecast> forecast = m_forecaster->Forecast(row);
        // A lone match is no cascade, so the preview is hidden. A row that spells nothing leaves
        // the last preview as it was. The start colour is not part of the comparison, so a change
        // in it alone needs forceRefresh.
        if (forecast && forecast->GetCascadeCount() == 0)
            Clear();
        else if (forecast && (forceRefresh || forecast != m_shown))
            Show(*forecast, startColourIndex);
    } catch (const std::exception& error) {
        Log::Error("CascadePreviewPiece.UpdateVisuals(): {}", error.what());
        // The copy may have stopped halfway through a turn, so the next call starts from a new
        // one.
        m_forecaster.reset();
    }
}

void CascadePreviewPiece::Show(const CascadeForecast& forecast, int colourIndex) {
    size_t line = 0;
    std::optional<size_t> movedCount;
    const size_t endLength = forecast.m_endLineup.size();
    for (const CascadeForecast::Step& step : forecast.m_steps) {
        SetLine(line++, FormatLine(step.m_lineup, step.m_matchedPositions, movedCount, endLength, colourIndex));
        movedCount = step.m_matchedPositions.GetLength();
        // Each match's line starts where the scores before it left the cycle. From 4, with steps
        // that take 2 and 1, the lines use 4 and 6; the end row then gets 7 plus 2 lines, which is
        // 9.
        colourIndex += step.m_colourCount;
    }
    // Its colour is set apart from the last match's by as many steps as there are lines.
    SetLine(line, FormatLine(forecast.m_endLineup, {}, movedCount.value_or(0), endLength,
                             colourIndex + static_cast<int>(line)));
    ++line;
    // Lines left over from a longer forecast are hidden, not destroyed.
    for (; line < m_textParent->GetChildren().size(); ++line)
        m_textParent->GetChildren()[line]->SetActive(false);

    const int count = forecast.GetCascadeCount();
    m_cascadeCountText->SetText(std::to_string(count));
    auto& animator = GetNode().Require<Animator>();
    animator.SetBool("display", true);
    // Only a preview that replaces another restarts the quick animation; after Clear the old value
    // is empty and the display flag alone brings it in.
    if (std::exchange(m_shown, forecast))
        animator.Restart("CascadePreviewPiece_AnimInQuick");
}

// Lines are kept and used again, since this happens in the middle of a drag.
void CascadePreviewPiece::SetLine(size_t index, std::string_view text) {
    // Adds at most one line, so callers must go up from 0 without gaps.
    if (index == m_textParent->GetChildren().size())
        Instantiate("CascadeLine", *m_textParent);
    Node& line = *m_textParent->GetChildren()[index];
    line.Require<Label>().SetText(text);
    line.SetActive(true);
    // A step played earlier may have switched this line's display off.
    SetCascadeDisplay(static_cast<int>(index), true);
}

void CascadePreviewPiece::SetCascadeDisplay(int cascadeIndex, bool display) {
    if (GetInsideBounds(m_textParent->GetChildren(), cascadeIndex))
        m_textParent->GetChildren()[cascadeIndex]->Require<Animator>().SetBool("display", display);
}

bool CascadePreviewPiece::GetIsDisplayingTabs() const {
    const AnimatedState* view = FindRunningGame();
    if (m_overrideHideTabs || !view)
        return false;
    const SpeechDisplayState bubble = HintManager::Instance().GetDisplayState();
    if (bubble != SpeechDisplayState::HIDDEN && bubble != SpeechDisplayState::HINT_FULL)
        return true;
    return view->GetState().GetIsCoopMode() && view->GetHud().GetIsDisplayingTabs();
}

void CascadePreviewPiece::OnUpdate() {
    auto& animator = GetNode().Require<Animator>();
    animator.SetBool("tabOpen", GetIsDisplayingTabs());
    if (const auto* hud = ScreenManager::Instance().GetScreen<HudScreen>()) {
        m_tabRoom->SetSizeDelta({m_overrideHideTabs ? 0 : hud->GetTotalTabOffset(), 0});
        animator.SetBool("underDrawer",
                         !m_overrideHideTabs && hud->GetIsDisplayingTabs() && ScreenFit::GetIsPortrait());
    }
}

} // namespace glyph
