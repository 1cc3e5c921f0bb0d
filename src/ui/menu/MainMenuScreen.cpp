/*
 * Refreshes the main menu each time it gains focus, from the mascot and level to the news and
 * update state, and picks at most one walkthrough. The first game comes before the unlocks, and
 * the release check runs only when no unlock is due; while the tutorial global is set, both
 * unlocks and release check wait. The buttons make their entrance only if the menu was not already
 * showing. After that, each late update decides which buttons take clicks and whether Escape
 * toggles the quit question.
 */
#include "ui/menu/MainMenuScreen.h"

#include "board/looks/CharacterLook.h"
#include "board/sound/SfxManager.h"
#include "core/Version.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/script/ScriptMachine.h"
#include "engine/ui/CanvasGroup.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "ui/coop/MultiplayerScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenScript.h"
#include "ui/menu/MenuPopups.h"
#include "ui/results/LevelUpPiece.h"
#include "ui/widgets/Overlay.h"
#include "ui/widgets/ScreenNotifyDisplay.h"

namespace glyph {
namespace {

constexpr std::string_view ANIM_IN_NAME = "Button_MainMenu_AnimIn";
constexpr std::string_view ANIM_WAITING_NAME = "Button_MainMenu_Waiting";
constexpr float BUTTON_INTERVAL = 0.1f;

// The shop's tutorial keeps the eye off the buttons that lead elsewhere.
bool GetIsCalmedByShopTutorial(const Node& button) {
    // A button without a badge is not calmed, nor is one whose badge points to the shop or the
    // tutorials.
    const auto* badge = button.GetComponentInChildren<ScreenNotifyDisplay>();
    return badge && badge->GetTarget() != ScreenType::SHOP && badge->GetTarget() != ScreenType::TUTORIAL;
}

} // namespace

REGISTER_COMPONENT(MainMenuScreen);

void MainMenuScreen::Describe(ComponentTable<MainMenuScreen>& table) {
    using Self = MainMenuScreen;
    table.Inherit<UIScreen>()
        .Ref("screenButton", &Self::m_screenButtons)
        .Ref("collection", &Self::m_collectionButton)
        .Ref("upgrade", &Self::m_upgradeButton)
        .Ref("newsButton", &Self::m_newsButton)
        .Ref("quitConfirmation", &Self::m_quitConfirmation)
        .Ref("levelPiece", &Self::m_levelUpPiece)
        .Ref("logo", &Self::m_logo)
        .Ref("mascot", &Self::m_mascot)
        .Operation("ToggleQuitConfirmation", &Self::ToggleQuitConfirmation)
        .Operation("QuitGame", &Self::QuitGame)
        .Operation("Tickle", &Self::Tickle);
}

void MainMenuScreen::OnFocus() {
    // Read before the base call, which may change it. A menu that was already showing is refreshed
    // but does not play its entrance again.
    const bool wasShowing = GetIsShowing();
    UIScreen::OnFocus();
    SfxManager::Instance().PlayBackgroundMusic();

    PlayerProgress& progress = PlayerProgress::Instance();
    m_levelUpPiece->InitializePlayer();
    // front() needs at least one character in the Zen list.
    m_mascot->SetCharacter(progress.m_wallet.GetCharactersForMode(GameMode::ZEN).front().m_characterType);
    m_collectionButton->SetActive(progress.m_profile.GetPlayerEntry().m_level >= COSMETIC_UNLOCK_LEVEL);
    // Hidden outright, so a question left open earlier is gone on return and the next toggle shows
    // it.
    m_quitConfirmation->GetNode().SetActive(false);

    // TutorialScreen declares and raises this global. Before that it has no value, which counts as
    // false.
    const bool isFirstTutorial = ScriptMachine::GetGlobals().Get<bool>("MenuTutorial").value_or(false);
    if (progress.m_feed.GetHasCompletedTutorial())
        ScreenManager::Instance().GetScreen<MultiplayerScreen>()->Refresh();
    OnlineManager::Instance().m_actions.GetGameInfo();

    // The first game comes before anything that it unlocks.
    const bool isFirstGame =
        !progress.m_save.HasKey(HINT_TUTORIAL_KEY) && progress.m_profile.GetLocalUser().m_isNewPlayer;
    if (isFirstGame)
        StartWalkthrough("tutorials/menus/FirstGame.xml", "", "Play");
    // StartUnlockTutorial acts as well as answers, so it must stay last in this test: during the
    // tutorial or the first game it is not called, and the release check inside it waits too.
    const bool isShopTutorial = !isFirstTutorial && !isFirstGame && StartUnlockTutorial();
    if (!wasShowing) {
        // Ends an entrance that is still running, which would otherwise go on restarting the same
        // buttons.
        StopAllRoutines();
        StartRoutine(AnimateButtonsIn(isShopTutorial));
        m_logo->Restart("Tumble");
    }
    // Lasts for one late update: OnLateUpdate clears it in the first part of its Escape test,
    // whether or not the key is down.
    m_wasJustFocused = true;
    UpdateCheck();
}

// Picks the first walkthrough that is due, and checks the release only when none is. True stands
// for the shop alone, whose walkthrough calms other buttons; the rest return false even when they
// start. With adventure and daily both unlocked and both keys at 0, adventure is picked, and daily
// has to wait until adventure's key is no longer 0.
bool MainMenuScreen::StartUnlockTutorial() {
    PlayerProgress& progress = PlayerProgress::Instance();
    const SaveGameManager& save = progress.m_save;
    if (progress.m_shop.GetShouldPlayTutorial() && !save.HasKey("MainMenuShopTutorial")) {
        StartWalkthrough("tutorials/menus/ShopUnlocked.xml", "ShopUnlocked", "Shop");
        return true;
    }
    if (progress.m_wallet.GetIsAdventureModeUnlocked() && save.GetInt("MainMenuAdventureTutorial") == 0)
        StartWalkthrough("tutorials/menus/AdventureUnlocked.xml", "AdventureUnlocked", "Modes");
    else if (progress.m_wallet.GetIsDailyModeUnlocked() && save.GetInt("MainMenuDailyTutorial") == 0)
        StartWalkthrough("tutorials/menus/DailyUnlocked.xml", "DailyUnlocked", "Modes");
    else if (save.GetInt("MainMenuCollectionTutorial") == 0 && progress.m_collection.GetShouldPlayTutorial())
        StartWalkthrough("tutorials/menus/CollectionUnlocked.xml", "CollectionUnlocked", "Collection");
    else
        CheckAppVersion();
    return false;
}

void MainMenuScreen::StartWalkthrough(std::string_view script, std::string_view event, std::string_view target) {
    ScriptMachine* walkthrough = ScreenScript::Start(*this, script);
    if (!walkthrough)
        return;
    // The target is set before the event is sent, so that a state the event leads to can already
    // use it.
    walkthrough->GetVariables().Set("Target", Handle<Node>(GetNode().Find(target)));
    walkthrough->SendEvent(event);
}

void MainMenuScreen::CheckAppVersion() {
    SaveGameManager& save = PlayerProgress::Instance().m_save;
    if (!GetIsOlderRelease(APP_VERSION, save.GetString(GAME_VERSION_KEY)))
        return;
    // Stored before the screen is shown, so the next check compares this version with itself.
    save.SetString(GAME_VERSION_KEY, APP_VERSION);
    ScreenManager::Instance().DisplayScreen<NewUpdateScreen>(false);
}

void MainMenuScreen::UpdateCheck() {
    RemoteSettings& settings = OnlineManager::Instance().m_settings;
    ScreenManager& screens = ScreenManager::Instance();
    // Read before StoreApiVersions, which may change the answer. The screen is hidden when no
    // upgrade is required afterwards, and displayed here only when one was required both before
    // and after.
    const bool wasRefused = settings.GetIsAppUpgradeRequired();
    settings.StoreApiVersions();
    if (!settings.GetIsAppUpgradeRequired())
        screens.HideScreen<ForceUpdateScreen>();
    else if (wasRefused)
        screens.DisplayScreen<ForceUpdateScreen>(false);
    m_upgradeButton->SetActive(settings.GetIsAppUpgradeAvailable());

    const std::string news = settings.GetRemoteConfigValue("news").value_or("");
    // The news screen takes the text first, and what its Initialize returns sets the button's
    // state.
    m_newsButton->InitializeState(screens.GetScreen<NewsScreen>()->Initialize(news));
}

Routine MainMenuScreen::AnimateButtonsIn(bool isShopTutorial) {
    // Works in two passes. Each entering button is first put into its waiting animation, so that
    // none stands ready while those before it are still coming in; the rest go to idle. The second
    // pass starts them 0.1 real seconds apart, so the fifth begins about 0.4 seconds after the
    // first.
    std::vector<Handle<Animator>> entering;
    for (Animator* button : m_screenButtons) {
        const Node& node = button->GetNode();
        const bool enters = node.GetIsActiveInHierarchy() && !(isShopTutorial && GetIsCalmedByShopTutorial(node));
        button->Restart(enters ? ANIM_WAITING_NAME : "Idle");
        if (enters)
            entering.emplace_back(button);
    }
    for (Animator* button : entering) {
        button->Restart(ANIM_IN_NAME);
        co_await WaitRealSeconds(BUTTON_INTERVAL);
    }
}

void MainMenuScreen::OnLateUpdate() {
    // A walkthrough only points: a button that did nothing while it runs would leave a newcomer wondering why.
    const Node* target = m_targetButton.Get();
    for (Animator* button : m_screenButtons) {
        Node& node = button->GetNode();
        // With input disabled, only a button that has the target under it can still be pressed.
        // Setting this on each late update lets a change of target or input take effect without a
        // call from elsewhere.
        CanvasGroup::Of(node).m_isInteractable = m_inputEnabled || (target && target->GetIsUnder(node));
    }
    const UIScreen* latest = ScreenManager::Instance().GetActiveScreen();
    // With no active screen the menu still counts as in front; any other active screen keeps
    // Escape from reaching the quit question.
    const bool isInFront = GetIsShowing() && (!latest || latest == this);
    // The key that closed another screen must not ask about quitting too.
    if (!std::exchange(m_wasJustFocused, false) && isInFront && Input::GetKeyDown(Key::ESCAPE))
        ToggleQuitConfirmation();
}

void MainMenuScreen::ToggleQuitConfirmation() {
    if (m_quitConfirmation->GetNode().GetIsActive())
        m_quitConfirmation->Close();
    else
        m_quitConfirmation->Show();
}

void MainMenuScreen::QuitGame() {
    World::Get().RequestQuit();
}

void MainMenuScreen::Tickle() {
    // The animation is the same for each character, while the sound follows the one the mascot has
    // now.
    m_mascot->GetAnimator().Restart("GroupFace_Surprised");
    SfxManager::Instance().PlayCharacterNoticeSound(m_mascot->GetCharacter());
}

} // namespace glyph
