/*
 * Lays out the lesson buttons whenever the screen gains focus, and counts the lessons still
 * waiting. Completion comes from the player's feed; ChainTutorials turns those flags into open or
 * locked links, and SetTutorialButtonEnabled passes each result to its button. Two optional
 * lessons stand outside the chain and are opened by the wallet instead. A click hands the button's
 * puzzle to the scene loader. Until the tutorial is completed, focus also raises a script global
 * that makes the main menu hold back its unlock walkthroughs.
 */
#include "ui/intro/TutorialScreen.h"

#include "engine/render/Graphic.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenScript.h"

namespace glyph {
namespace {

constexpr std::string_view TITLE = "Tutorials";
constexpr std::string_view FIRST_LESSON_WALKTHROUGH = "tutorials/menus/FirstLesson.xml";
constexpr int CASCADE_STAR = 1;
constexpr int ADVANCED_STAR = 2;

// Looked up by tutorial ID, not by puzzle, so giving the first button the shortened puzzle leaves
// its completion record as it was.
bool GetIsCompleted(const TutorialButton& button) {
    return PlayerProgress::Instance().m_feed.GetHasArrayValue(COMPLETED_ENTRY, button.GetTutorialID());
}

} // namespace

REGISTER_COMPONENT(TutorialButton);
REGISTER_COMPONENT(TutorialScreen);

void TutorialButton::Describe(ComponentTable<TutorialButton>& table) {
    using Self = TutorialButton;
    table.Field("starColour", &Self::m_colour)
        .Field("puzzle", &Self::m_puzzleRef)
        .Field("tutorialID", &Self::m_tutorialID)
        .Field("unlockedText", &Self::m_unlockedText)
        .Field("lockedText", &Self::m_lockedText)
        .Ref("star", &Self::m_starImage)
        .Ref("description", &Self::m_descriptionText)
        .OptionalRef("title", &Self::m_titleText);
}

void TutorialButton::Initialize(const TutorialScreen& screen, int number, bool unlocked, bool completed) {
    SetInteractable(unlocked);
    m_starImage->SetColour(completed ? m_colour : screen.GetStarIncompleteColour());
    if (m_titleText)
        m_titleText->SetText(unlocked ? fmt::format("Play Tutorial {}", number) : fmt::format("Tutorial {}", number));
    m_descriptionText->SetText(unlocked ? m_unlockedText : m_lockedText);
}

void TutorialButton::OnClick() {
    SceneLoader::Instance().LoadTutorial(m_puzzleRef);
}

// A link takes its open state from the flag before it: {true, false, false} gives open and done,
// then open and pending, then locked. An empty list gives no links.
std::vector<TutorialLink> ChainTutorials(const std::vector<bool>& completed) {
    std::vector<TutorialLink> links;
    bool unlocked = true;
    for (const bool isCompleted : completed) {
        links.push_back({unlocked, isCompleted});
        unlocked = isCompleted;
    }
    return links;
}

void TutorialScreen::Describe(ComponentTable<TutorialScreen>& table) {
    using Self = TutorialScreen;
    table.Inherit<UIScreen>()
        .Field("starIncompleteColour", &Self::m_starIncompleteColour)
        .Field("shortenedTutorial", &Self::m_shortenedTutorialRef)
        .Ref("tutorial", &Self::m_tutorialButtons)
        .Ref("goal", &Self::m_tutorialGoalObjects)
        .OptionalRef("stars", &Self::m_starParent)
        .OptionalRef("cascadeTutorial", &Self::m_cascadeTutorialBtn)
        .OptionalRef("advancedTutorial", &Self::m_advancedTutorialBtn)
        .OptionalRef("back", &Self::m_backButton)
        .OptionalRef("tipRoom", &Self::m_tipRoom)
        .OptionalRef("title", &Self::m_titleText);
}

void TutorialScreen::OnCreate() {
    // A template that binds no back button may still have a node at this path. If it has neither,
    // the handle stays null and OnFocus passes over it.
    if (!m_backButton)
        m_backButton = GetNode().Find("Top/Back");
}

bool TutorialScreen::GetHasCompletedTutorial() {
    return PlayerProgress::Instance().m_feed.GetHasCompletedTutorial();
}

// Keeps the list's order, so a position here matches the same position in GetLinks. Four buttons
// give a chain of buttons 0, 2 and 3; a single button gives a chain of one.
std::vector<TutorialButton*> TutorialScreen::GetChain() const {
    std::vector<TutorialButton*> chain;
    for (size_t index = 0; index < m_tutorialButtons.size(); ++index) {
        if (index != 1)
            chain.push_back(m_tutorialButtons[index].Get());
    }
    return chain;
}

std::vector<TutorialLink> TutorialScreen::GetLinks() const {
    std::vector<bool> completed;
    for (const TutorialButton* button : GetChain())
        completed.push_back(GetIsCompleted(*button));
    return ChainTutorials(completed);
}

void TutorialScreen::OnFocus() {
    UIScreen::OnFocus();
    const bool isCompleted = GetHasCompletedTutorial();
    if (m_backButton)
        m_backButton->SetActive(isCompleted);

    if (!m_tutorialButtons.empty() && !m_shortenedTutorialRef.empty())
        m_tutorialButtons.front()->SetPuzzle(m_shortenedTutorialRef);
    if (m_tutorialButtons.size() > 1)
        m_tutorialButtons[1]->GetNode().SetActive(false);
    const std::vector<TutorialButton*> chain = GetChain();
    const std::vector<TutorialLink> links = GetLinks();
    for (size_t index = 0; index < chain.size(); ++index) {
        // Each button keeps its own place, the hidden one's counted, for its star and its number.
        const int starIndex = static_cast<int>(index == 0 ? 0 : index + 1);
        // With four buttons in the list, chain positions 0, 1 and 2 become stars 0, 2 and 3, with
        // the numbers 1, 3 and 4 in their titles.
        SetTutorialButtonEnabled(*chain[index], links[index].m_unlocked, starIndex);
    }

    if (m_titleText)
        m_titleText->SetText(TITLE);
    // GetNotificationCount may have shown these; opening the screen puts them away.
    for (Node* goal : m_tutorialGoalObjects)
        goal->SetActive(false);
    // Called for the setting up alone; the count is dropped.
    CountExtraLessons(true);
    // This only raises the global: a visit after completion leaves it as it is.
    if (!isCompleted)
        *ScriptMachine::GetGlobals().Declare(MENU_TUTORIAL_GLOBAL, false) = true;
    // A newcomer is shown where to begin.
    ScriptMachine* walkthrough = nullptr;
    if (!chain.empty() && links.front().GetIsPending())
        walkthrough = ScreenScript::Start(*this, FIRST_LESSON_WALKTHROUGH);
    // Start may give null. Then no target is set, and the room for the tip stays hidden.
    if (walkthrough)
        walkthrough->GetVariables().Set("Target", Handle<Node>(chain.front()->GetNode()));
    if (m_tipRoom)
        m_tipRoom->SetActive(walkthrough != nullptr);
}

// Refreshes the button and switches off the star child at that index, if there is one. The title's
// number is starIndex + 1, so star 1 goes with number 2.
bool TutorialScreen::SetTutorialButtonEnabled(TutorialButton& button, bool unlocked, int starIndex) {
    const bool completed = GetIsCompleted(button);
    button.Initialize(*this, starIndex + 1, unlocked, completed);
    if (m_starParent && starIndex < std::ssize(m_starParent->GetChildren()))
        m_starParent->GetChildren()[starIndex]->SetActive(false);
    return TutorialLink{unlocked, completed}.GetIsPending();
}

// With setUp it also refreshes the buttons; without it, it only reads them. A button that the
// template leaves out adds nothing. With a cascade level of 1, its lesson not done and advanced
// mode locked, the result is 1.
int TutorialScreen::CountExtraLessons(bool setUp) {
    const Wallet& wallet = PlayerProgress::Instance().m_wallet;
    int count = 0;
    const auto add = [&](TutorialButton* button, bool unlocked, int starIndex) {
        if (!button)
            return;
        if (setUp)
            count += SetTutorialButtonEnabled(*button, unlocked, starIndex);
        else
            count += TutorialLink{unlocked, GetIsCompleted(*button)}.GetIsPending();
    };
    add(m_cascadeTutorialBtn.Get(), wallet.GetUpgradeLevel(UpgradeType::CASCADE_BONUS) > 0, CASCADE_STAR);
    add(m_advancedTutorialBtn.Get(), wallet.GetIsAdvancedModeUnlocked(), ADVANCED_STAR);
    return count;
}

int TutorialScreen::GetNotificationCount() {
    // Of the chain only the first lesson counts, and it is always open.
    const int first = !m_tutorialButtons.empty() && !GetIsCompleted(*m_tutorialButtons.front());
    // Asking for the count also updates the goal markers: they show while the first lesson is
    // undone and are hidden otherwise.
    for (Node* goal : m_tutorialGoalObjects)
        goal->SetActive(first > 0);
    return first + CountExtraLessons(false);
}

} // namespace glyph
