/*
 * Draws the adventure's levels as a stack of books and passes presses on them, or on the
 * difficulty buttons, to the AdventureScreen above them in the node tree. A level button sets up
 * its AdventureBookVisual, shows the level's figures, and keeps unlocked, completed and selected
 * flags of its own. The flags are recorded even while the node is inactive, but the animator is
 * then left alone, and OnEnable passes on the unlocked and selected states. Initialize has to come
 * before a press or the completion sound, since both use the index it stores.
 */
#include "ui/adventure/AdventureButtons.h"

#include "board/looks/ColourCycle.h"
#include "board/sound/SfxManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "ui/adventure/AdventureScreen.h"

namespace glyph {
namespace {

// The deepest shade of the difficulty's colour; the level's texts have a label of their own to stand on.
constexpr int OVERLAY_DEPTH = 4;
// The overlay's opacity falls by this much a book, and is gone from the fifth.
constexpr float OVERLAY_FADE = 0.2f;

// Every statistic that has a star has all its stars. A level that offers no stars has none to complete.
bool GetIsFullyComplete(const ChallengeProgress& progress) {
    // The tests for empty come first because all_of is true for an empty range, which would crown
    // a level with no stars. If two statistics allow 3 stars each, 3 and 3 pass, while 3 and 2 do
    // not.
    return !progress.m_totalStars.empty() && !progress.m_starsCollected.empty() &&
           std::ranges::all_of(progress.m_starsCollected, [&](const auto& entry) {
               return entry.second >= progress.GetMaxStarValue(entry.first);
           });
}

} // namespace

REGISTER_COMPONENT(AdventureBookVisual);
REGISTER_COMPONENT(SelectAdventureLevelButton);
REGISTER_COMPONENT(SetAdventureDifficultyButton);

void AdventureBookVisual::Describe(ComponentTable<AdventureBookVisual>& table) {
    table.Field("fullWidth", &AdventureBookVisual::m_fullWidth)
        .Field("indexWidthDecrease", &AdventureBookVisual::m_indexWidthDecrease)
        .Field("widthChange", &AdventureBookVisual::m_widthChange)
        .Field("horizontalMove", &AdventureBookVisual::m_horizontalMove)
        .Ref("overlay", &AdventureBookVisual::m_overlayImage);
}

// Index counts from 0 and sets both fade and width: the overlay's alpha is 0.8 at index 0, 0.2 at
// index 3 and 0 from index 4, where max keeps it from going negative.
void AdventureBookVisual::Initialize(int index, int difficulty, bool isLastBook) {
    RandomSource& random = PlayerProgress::Instance().m_random;
    Image& image = GetNode().Require<Image>();
    image.SetSprite(&ColourCycle::GetBookSprite(difficulty));
    m_overlayImage->SetSprite(&ColourCycle::GetBookSprite(difficulty));
    m_overlayImage->SetColour(ColourCycle::GetColour(difficulty, OVERLAY_DEPTH)
                                  .WithAlpha(std::max(1 - OVERLAY_FADE * static_cast<float>(index + 1), 0.0f)));
    // Each book is narrower than the one before, give or take a random amount. With a full width
    // of 400, a decrease of 10 and a change of 5, index 3 gives 365 to 375.
    const float width =
        m_fullWidth - m_indexWidthDecrease * static_cast<float>(index) + random.Range(-m_widthChange, m_widthChange);
    GetNode().SetSizeDelta({width, GetNode().GetSizeDelta().y});
    Vec2 offset(random.Range(-m_horizontalMove, m_horizontalMove), 0);
    // The book under the stack lies beneath the first level's.
    if (isLastBook)
        offset.y -= GetNode().GetSize().y;
    // The position is set outright, not added to the old one, so calling Initialize again does not
    // make the book drift.
    GetNode().SetAnchoredPosition(offset);
}

void SelectAdventureLevelButton::Describe(ComponentTable<SelectAdventureLevelButton>& table) {
    table.Ref("number", &SelectAdventureLevelButton::m_levelNumberText)
        .Ref("distance", &SelectAdventureLevelButton::m_difficultyText)
        .Ref("earned", &SelectAdventureLevelButton::m_earnedStarsText)
        .Ref("crown", &SelectAdventureLevelButton::m_fullCompleteIcon)
        .Ref("path", &SelectAdventureLevelButton::m_path);
}

void SelectAdventureLevelButton::Initialize(int index, const AdventureModeData& level) {
    m_index = index;
    GetNode().SetName(fmt::format("Level{}", level.m_levelNumber));
    GetNode().GetComponentInChildren<AdventureBookVisual>()->Initialize(index, level.m_difficulty, false);
    m_levelNumberText->SetText(std::to_string(level.m_levelNumber));
    // Rounds to one decimal: 1234 becomes 123.4, then 123, and shows as "12.3km". The g format
    // drops a trailing zero, so 1200 shows as "12km".
    m_difficultyText->SetText(fmt::format("{:g}km", std::round(level.m_judgedDifficulty / 10.0) / 10));
    m_earnedStarsText->SetText(
        fmt::format("Earned {}/{}<sprite=2>", level.m_progress.GetStarsCollected(), level.m_progress.GetTotalStars()));
    // Dimmed until every star that the level offers is collected.
    m_fullCompleteIcon->SetColour(GetIsFullyComplete(level.m_progress) ? Colour(1, 1, 76.0f / 255, 1)
                                                                       : Colour(0, 0, 0, 0.6f));
}

// Null marks the end of the chain: the handle is emptied and the path to a next level is hidden.
void SelectAdventureLevelButton::SetNextAdventureButton(SelectAdventureLevelButton* next) {
    m_nextAdventureButton = next ? Handle(next) : Handle<SelectAdventureLevelButton>();
    m_path->SetActive(next != nullptr);
}

void SelectAdventureLevelButton::SetUnlocked(bool isUnlocked) {
    m_unlocked = isUnlocked;
    SetInteractable(isUnlocked);
    // The flag above is stored in any case, so a button unlocked while inactive still gets its
    // "enabled" state from OnEnable.
    if (GetNode().GetIsActiveInHierarchy())
        GetNode().Require<Animator>().SetBool("enabled", isUnlocked);
}

void SelectAdventureLevelButton::SetCompleted(bool isCompleted) {
    m_completed = isCompleted;
    if (GetNode().GetIsActiveInHierarchy())
        GetNode().Require<Animator>().SetBool("completed", isCompleted);
}

void SelectAdventureLevelButton::SetSelected(bool isSelected) {
    m_selected = isSelected;
    if (GetNode().GetIsActiveInHierarchy())
        GetNode().Require<Animator>().SetBool("selected", isSelected);
}

// Catches up with setters called while the node was inactive. "selected" is written whether true
// or false, so a selection removed in the meantime is cleared as well; "enabled" is written only
// for an unlocked level.
void SelectAdventureLevelButton::OnEnable() {
    auto& animator = GetNode().Require<Animator>();
    if (m_unlocked)
        animator.SetBool("enabled", true);
    animator.SetBool("selected", m_selected);
}

// Plays once for a newly completed level. If SetCompleted(true) has been called already, as for a
// level finished earlier, nothing happens.
void SelectAdventureLevelButton::PlayCompleteAnimation() {
    if (m_completed)
        return;
    SetCompleted(true);
    GetNode().Require<Animator>().Restart("AdventureButton_Completed");
    // The index goes along as the chord parameter, so the sound can differ from level to level.
    SfxManager::Instance().PlaySoundWith(Sfx::EXCLAMATION, MUSIC_CHORD_PARAM, static_cast<float>(m_index));
}

// The button must sit somewhere below an AdventureScreen, since the result of the search is used
// without a test.
void SelectAdventureLevelButton::OnClick() {
    GetNode().GetComponentInParent<AdventureScreen>()->SelectLevel(m_index, false);
}

void SetAdventureDifficultyButton::Describe(ComponentTable<SetAdventureDifficultyButton>& table) {
    table.Field("difficulty", &SetAdventureDifficultyButton::m_difficulty)
        .Ref("lock", &SetAdventureDifficultyButton::m_lock);
}

void SetAdventureDifficultyButton::SetUnlocked(bool isUnlocked) {
    SetInteractable(isUnlocked);
    m_lock->SetActive(!isUnlocked);
}

// No flag is kept here, unlike in the level buttons: the selection lives in the animator alone.
void SetAdventureDifficultyButton::SetSelected(bool isSelected) {
    GetNode().Require<Animator>().SetBool("selected", isSelected);
}

// The difficulty comes from the component's "difficulty" field, so one class serves the button of
// any difficulty.
void SetAdventureDifficultyButton::OnClick() {
    GetNode().GetComponentInParent<AdventureScreen>()->SetDifficulty(m_difficulty);
}

} // namespace glyph
