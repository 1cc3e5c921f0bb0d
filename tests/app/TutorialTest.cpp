// The intro's questions and the lessons' chain, on the real screens.
#include "AppTest.h"
#include "app/BootSequence.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "ui/framework/SceneLoader.h"
#include "ui/intro/IntroScreen.h"
#include "ui/intro/PuzzleLoader.h"
#include "ui/intro/TutorialScreen.h"
#include "ui/notifications/BuildText.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// Starts each test with no lesson completed, so what is open depends only on the progress the test
// adds.
class TutorialScreens : public AppTest {
protected:
    TutorialScreens() { Progress().m_feed.ResetProgress(); }

    // The id must name a node on the tutorial screen, since the results of the lookups are
    // dereferenced unchecked.
    static Button& GetLesson(std::string_view id) {
        return *Get<TutorialScreen>().GetNode().Find(id)->GetComponent<Button>();
    }
    static std::string GetLessonTitle(std::string_view id) {
        return GetLesson(id).GetNode().Find("Column/Label")->GetComponent<Label>()->GetText();
    }
};

TEST_F(TutorialScreens, ALockedLessonKeepsTheNextLockedToo) {
    ScreenManager::Instance().DisplayScreen(ScreenType::TUTORIAL);
    Settle();
    EXPECT_TRUE(GetLesson("1_TutorialData").GetIsInteractable());
    // Lessons open in a chain: 3 waits for 1, and 4 waits for 3, so 4 stays locked while 3 is
    // merely open.
    EXPECT_FALSE(GetLesson("3_TutorialData").GetIsInteractable());
    EXPECT_FALSE(GetLesson("4_TutorialData").GetIsInteractable());
    EXPECT_TRUE(Get<TutorialScreen>().GetNode().Find("1_TutorialData")->GetIsActiveInHierarchy());
    EXPECT_FALSE(Get<TutorialScreen>().GetNode().Find("2_TutorialData")->GetIsActiveInHierarchy());
    // The button's node and the puzzle it starts have different names; completion is recorded
    // under the node's name, without "Short".
    EXPECT_EQ(GetLesson("1_TutorialData").GetNode().Require<TutorialButton>().GetPuzzle(), "1_TutorialDataShort");
    EXPECT_EQ(Get<TutorialScreen>().GetNotificationCount(), 1);
    EXPECT_EQ(ScriptMachine::GetGlobals().Get<bool>("MenuTutorial"), true);

    Progress().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
    // The feed was changed behind the screen's back, and gaining focus is what makes it work out
    // the locks again.
    Get<TutorialScreen>().OnFocus();
    EXPECT_TRUE(GetLesson("3_TutorialData").GetIsInteractable());
    EXPECT_FALSE(GetLesson("4_TutorialData").GetIsInteractable());
    // Lesson 3 has just opened but adds no notification, so the count is not simply that of open,
    // unfinished lessons.
    EXPECT_EQ(Get<TutorialScreen>().GetNotificationCount(), 0);
}

TEST_F(TutorialScreens, TheExtraLessonsOpenWithWhatTheyTeach) {
    Progress().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
    // The upgrade opens its lesson; the advanced one stays locked until its own upgrade is bought.
    Progress().m_wallet.SetUpgradeLevel(UpgradeType::CASCADE_BONUS, 1);
    ScreenManager::Instance().DisplayScreen(ScreenType::TUTORIAL);
    Settle();
    EXPECT_TRUE(GetLesson("CascadeTutorial").GetIsInteractable());
    EXPECT_FALSE(GetLesson("AdvancedTutorial").GetIsInteractable());
    EXPECT_EQ(Get<TutorialScreen>().GetNotificationCount(), 1);

    Progress().m_wallet.SetUpgradeLevel(UpgradeType::GAME_MODE_ADVANCED, 1);
    Progress().m_feed.AddArrayValue(COMPLETED_ENTRY, "CascadeTutorial");
    // The advanced lesson adds one and the finished cascade lesson takes one away, so the count
    // stays at 1. It is read without a new OnFocus, so it follows the progress directly.
    EXPECT_EQ(Get<TutorialScreen>().GetNotificationCount(), 1);
}

TEST_F(TutorialScreens, TheMenuLeadsToTheLessonsUntilTheFirstIsDone) {
    // Loads the menu scene afresh and returns the screen it lands on, which depends on the
    // progress at that moment.
    const auto loadMenu = [this] {
        SceneLoader::Instance().LoadMenuScene(false);
        Settle(2);
        return ScreenManager::Instance().GetActiveScreen()->GetScreenType();
    };
    EXPECT_EQ(loadMenu(), ScreenType::TUTORIAL);
    Progress().m_save.DeleteKey("AnalyticsEnabled");
    // A missing consent answer comes before unfinished lessons.
    EXPECT_EQ(loadMenu(), ScreenType::INTRO_SCREEN);
    // A stored 0 is a refusal but still an answer: the key's presence, not its value, keeps the
    // intro away.
    Progress().m_save.SetInt("AnalyticsEnabled", 0);

    Progress().m_feed.AddArrayValue(COMPLETED_ENTRY, "1_TutorialData");
    EXPECT_EQ(loadMenu(), ScreenType::MAIN_MENU);
}

// Opens the intro with no consent stored and records the analytics events that get forwarded, so
// tests can see what an answer lets through.
class Intro : public AppTest {
protected:
    Intro() {
        ScreenManager::Instance().DisplayScreen(ScreenType::INTRO_SCREEN);
        Settle();
        Progress().m_save.DeleteKey("AnalyticsEnabled");
        Listen();
    }

    void Listen() {
        m_forwarding =
            Progress().m_analytics.m_onForwardedEvent.Connect([this](const std::string& name, const Json& parameters) {
                m_forwarded.push_back(name);
                if (name == "tutorial_begin")
                    m_buildNumber = parameters["build_number"].AsString();
            });
    }
    static Node& Find(std::string_view name) { return *Get<IntroScreen>().GetNode().Find(name); }
    // Moves the slider and also calls the screen's handler, so the screen takes the age even if
    // setting the value does not notify it.
    static void SetAge(int age) {
        Find("AgeSlider").GetComponent<Slider>()->SetValue(static_cast<float>(age));
        Get<IntroScreen>().OnSliderValueChanged(static_cast<float>(age));
    }

    std::vector<std::string> m_forwarded;
    std::string m_buildNumber;
    // Declared last so that it is destroyed first, before the members its callback writes to.
    Connection m_forwarding;
};

TEST_F(Intro, AsksANameAndThenAnAgeBeforeTheMenu) {
    auto& submitName = *Find("SubmitName").GetComponent<Button>();
    EXPECT_FALSE(submitName.GetIsInteractable());
    // Calling the handler directly bypasses the disabled button, so the handler itself has to
    // refuse an empty name.
    Get<IntroScreen>().OnNameSubmitted();
    EXPECT_FALSE(Find("AgePanel").GetIsActiveInHierarchy());

    Find("Name").GetComponent<TextInput>()->SetText("Robin");
    Settle();
    EXPECT_TRUE(submitName.GetIsInteractable());
    Get<IntroScreen>().OnNameSubmitted();
    Settle();
    EXPECT_TRUE(Find("AgePanel").GetIsActiveInHierarchy());
    EXPECT_FALSE(Find("NamePanel").GetIsActiveInHierarchy());
    // The slider starts at 0, which counts as not answered and keeps the submit button disabled.
    EXPECT_EQ(Find("Age").GetComponent<Label>()->GetText(), "0 Years Old");
    EXPECT_FALSE(Find("SubmitAge").GetComponent<Button>()->GetIsInteractable());
    SetAge(85);
    EXPECT_EQ(Find("Age").GetComponent<Label>()->GetText(), "80+ Years Old");

    SetAge(16);
    Get<IntroScreen>().OnAgeSubmitted();
    Settle(3);
    // This fixture does not reset the lessons as TutorialScreens does, so the intro leads to the
    // main menu here.
    EXPECT_TRUE(ScreenManager::Instance().FindScreen(ScreenType::MAIN_MENU)->GetIsShowing());
}

// Enter presses the button of the question on screen once its answer is valid, whether or not the name's field still
// has the keyboard.
TEST_F(Intro, EnterAnswersTheQuestionThatShows) {
    const auto pressEnter = [this] {
        Input::FeedKey(Key::ENTER, true);
        Input::FeedKey(Key::ENTER, false);
        Settle();
    };
    pressEnter();
    EXPECT_TRUE(Find("NamePanel").GetIsActiveInHierarchy()) << "an empty name was taken";
    auto& field = *Find("Name").GetComponent<TextInput>();
    field.SetText("Robin");
    // Setting the text does not focus the field; the check makes sure that the next Enter is
    // handled without it.
    ASSERT_NE(EventSystem::Find()->GetFocus(), &field) << "the field has the keyboard";
    pressEnter();
    EXPECT_TRUE(Find("AgePanel").GetIsActiveInHierarchy()) << "the name was not taken";
    EXPECT_FALSE(Find("NamePanel").GetIsActiveInHierarchy());
    pressEnter();
    EXPECT_TRUE(Find("AgePanel").GetIsActiveInHierarchy()) << "an age of 0 was taken";
    SetAge(16);
    pressEnter();
    Settle(2);
    EXPECT_TRUE(ScreenManager::Instance().FindScreen(ScreenType::MAIN_MENU)->GetIsShowing());
}

// Consent is all or nothing: 15 stores 0 under all three keys and 16 stores 1. The default of -1
// tells a key that was never written from a stored 0.
TEST_F(Intro, FifteenConsentsToNothingAndSixteenToAll) {
    for (const auto& [age, stored] : {std::pair{15, 0}, {16, 1}}) {
        // Forgets the events of the previous age, so that the count below belongs to this one:
        // none at 15, one at 16.
        m_forwarded.clear();
        SetAge(age);
        Get<IntroScreen>().OnAgeSubmitted();
        for (const char* key : {"AdConsent", "AbleToConsent", "AnalyticsEnabled"})
            EXPECT_EQ(Progress().m_save.GetInt(key, -1), stored) << key << " at " << age;
        EXPECT_EQ(std::ranges::count(m_forwarded, "tutorial_begin"), stored) << age;
        EXPECT_EQ(Progress().m_analytics.GetAnalyticsConsented(), stored == 1);
    }
    // The build line's own number, as shipped.
    EXPECT_EQ(m_buildNumber, BuildText::ReadBuildNumber());
    // Without this, two empty strings would pass the comparison above.
    EXPECT_FALSE(m_buildNumber.empty());
}

// From the very first start, which has no consent stored: the loading display goes once the intro has led to the menu,
// and lies over none of what follows.
TEST(FirstStart, TheIntroLeadsToTheLessonsAndTakesTheLoadingDisplayAway) {
    const TemporaryFolder folder;
    // Nothing advances this clock, so whatever changes between the checks comes from the engine's
    // steps and the work the app finishes.
    const ManualClock clock;
    App app({.m_dataFolder = folder.GetPath() / "data", .m_usesDevices = false}, clock);
    app.Boot();
    const auto settle = [&app] {
        for (int frame = 0; frame < 120; ++frame) {
            app.GetEngine().Step();
            app.WaitUntilIdle();
        }
    };
    settle();
    auto& intro = *ScreenManager::Instance().GetScreen<IntroScreen>();
    ASSERT_TRUE(intro.GetIsShowing());
    // The boot sequence lives on behind the intro and is gone only after the intro has led on.
    EXPECT_TRUE(BootSequence::Exists());

    intro.GetNode().Find("Name")->GetComponent<TextInput>()->SetText("Robin");
    settle();
    intro.OnNameSubmitted();
    settle();
    // Carrying on before choosing an age only rings the age.
    const Node& flash = *intro.GetNode().Find("AgeFlash");
    EXPECT_FALSE(flash.GetIsActive());
    // The click goes through the event system rather than calling OnAgeSubmitted, so it covers
    // what the button does while the age is still 0.
    EventSystem::Click(*intro.GetNode().Find("SubmitAge"));
    EXPECT_TRUE(flash.GetIsActive());
    settle();
    EXPECT_FALSE(flash.GetIsActive());
    EXPECT_TRUE(intro.GetNode().Find("AgePanel")->GetIsActiveInHierarchy());
    intro.GetNode().Find("AgeSlider")->GetComponent<Slider>()->SetValue(30);
    intro.OnSliderValueChanged(30);
    intro.OnAgeSubmitted();
    settle();
    // Leaving the intro gets two rounds, 240 steps, before the lessons are expected.
    settle();
    // No lesson is completed in this new data folder, so the lessons show instead of the main
    // menu.
    EXPECT_TRUE(ScreenManager::Instance().FindScreen(ScreenType::TUTORIAL)->GetIsShowing());
    EXPECT_FALSE(BootSequence::Exists());

    // After a reset of everything the intro asks again, from its first question.
    ScreenManager::Instance().DisplayScreen(ScreenType::INTRO_SCREEN);
    settle();
    EXPECT_TRUE(intro.GetNode().Find("NamePanel")->GetIsActiveInHierarchy());
    EXPECT_FALSE(intro.GetNode().Find("ThanksPanel")->GetIsActiveInHierarchy());
    // No name is entered this time; the one from the first pass still answers the question.
    intro.OnNameSubmitted();
    settle();
    EXPECT_TRUE(intro.GetNode().Find("AgePanel")->GetIsActiveInHierarchy());
}

TEST_F(TutorialScreens, APuzzleLoaderStartsTheRememberedPuzzleOfItsList) {
    // Registers the template from text, so that Instantiate finds it by name without a file.
    World::Get().GetTemplates().AddText("PuzzleList.xml",
                                        R"(<Node><PuzzleLoader puzzles="1_TutorialData,3_TutorialData"/></Node>)");
    // Caches the puzzle before the list exists, then steps once so that the loader can act.
    // Returns the name of the node whose script started, or an empty string if none did.
    const auto getStartedScript = [this](const char* cached) -> std::string {
        PuzzleLoader::CachePuzzle(cached);
        const Node& list = Instantiate("PuzzleList", World::Get().GetActiveScene());
        m_app.GetEngine().Step();
        const ScriptMachine* script = list.GetComponentInChildren<ScriptMachine>();
        return script ? script->GetNode().GetName() : "";
    };
    EXPECT_EQ(getStartedScript("3_TutorialData"), "3_TutorialData");
    // Puzzle 4 is not in the loader's list, so nothing starts, not even one of the listed puzzles.
    EXPECT_EQ(getStartedScript("4_TutorialData"), "");

    // Whatever the puzzle, the way back to the menu forgets it.
    PuzzleLoader::CachePuzzle("3_TutorialData");
    SceneLoader::Instance().LoadMenuScene(false);
    EXPECT_EQ(PuzzleLoader::GetCachedPuzzle(), "");
}

TEST(IntroAges, TheMascotCountsWholeYears) {
    const DateTime born = DateTime::FromUtc(2019, 1, 19);
    // The seventh birthday is on 19 January 2026, so December 2025 still gives 6 although the
    // years differ by 6 and nearly 7 have passed.
    EXPECT_EQ(GetYearsSince(born, DateTime::FromUtc(2025, 12, 1)), 6);
    EXPECT_EQ(GetYearsSince(born, DateTime::FromUtc(2026, 2, 1)), 7);
    // A date before the birth gives 0, not a negative age.
    EXPECT_EQ(GetYearsSince(born, DateTime::FromUtc(2018, 5, 1)), 0);
    EXPECT_EQ(GetAgeText(79), "79 Years Old");
    EXPECT_EQ(GetAgeText(80), "80+ Years Old");
}

} // namespace
} // namespace glyph
