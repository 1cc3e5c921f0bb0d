// The lessons, as a chain in which each opens once the one before it has been completed, and the answer to whether
// the player has learnt the game, which the menu, the games list and the hub ask.
#pragma once

#include "engine/math/Colour.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

class Graphic;
class Label;
class TutorialScreen;

// One lesson: a star that turns to its colour once completed, and a button that starts its puzzle.
class TutorialButton : public UIButton {
public:
    static void Describe(ComponentTable<TutorialButton>& table);

    void Initialize(const TutorialScreen& screen, int number, bool unlocked, bool completed);

    const std::string& GetTutorialID() const { return m_tutorialID; }
    const std::string& GetPuzzle() const { return m_puzzleRef; }
    void SetPuzzle(std::string puzzle) { m_puzzleRef = std::move(puzzle); }

protected:
    void OnClick() override;

private:
    Colour m_colour = Colour(1, 1, 1, 1);
    Handle<Graphic> m_starImage;
    std::string m_puzzleRef;
    std::string m_tutorialID;
    Handle<Label> m_descriptionText;
    Handle<Label> m_titleText;
    std::string m_unlockedText;
    std::string m_lockedText;
};

// Of one lesson, in the order of the chain.
struct TutorialLink {
    bool m_unlocked = false;
    bool m_completed = false;

    // Open, and still to do.
    bool GetIsPending() const { return m_unlocked && !m_completed; }
};

// The first lesson is open; each later one opens once the one before it has been completed. A lesson that is still
// locked is not pending, and must not open the next.
std::vector<TutorialLink> ChainTutorials(const std::vector<bool>& completed);

class TutorialScreen : public UIScreen, public INotifiable {
public:
    static constexpr std::string_view FIRST_TUTORIAL = "1_TutorialData";
    static constexpr std::string_view MENU_TUTORIAL_GLOBAL = "MenuTutorial";

    static void Describe(ComponentTable<TutorialScreen>& table);

    TutorialScreen() : UIScreen(ScreenType::TUTORIAL) {}

    static bool GetHasCompletedTutorial();

    void OnFocus() override;
    // Says whether the button's lesson is pending. The number is the one its title shows.
    bool SetTutorialButtonEnabled(TutorialButton& button, bool unlocked, int starIndex);
    // The first lesson while it is pending, and the extra lessons that are open and not done.
    int GetNotificationCount() override;

    const Colour& GetStarIncompleteColour() const { return m_starIncompleteColour; }

private:
    void OnCreate() override;
    // The chain without the second button, which is kept hidden.
    std::vector<TutorialButton*> GetChain() const;
    std::vector<TutorialLink> GetLinks() const;
    int CountExtraLessons(bool setUp);

    Handle<Node> m_starParent;
    // Keeps the list clear of the newcomer's tip, where the tip would otherwise hide it.
    Handle<Node> m_tipRoom;
    std::vector<Handle<TutorialButton>> m_tutorialButtons;
    Handle<TutorialButton> m_cascadeTutorialBtn;
    Handle<TutorialButton> m_advancedTutorialBtn;
    Colour m_starIncompleteColour = Colour(0.5f, 0.5f, 0.5f, 1);
    Handle<Node> m_backButton;
    std::string m_shortenedTutorialRef;
    std::vector<Handle<Node>> m_tutorialGoalObjects;
    Handle<Label> m_titleText;
};

} // namespace glyph
