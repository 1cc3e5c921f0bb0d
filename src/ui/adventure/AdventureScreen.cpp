/*
 * Shows the saved adventure as a stack of level buttons, offers a new one for coins or for
 * nothing, and plays out the progress after a level. OnFocus saves the level just played, rebuilds
 * the stack through PopulateAdventure, picks a tab and starts AnimateProgress, while OnGenerated
 * rebuilds the stack for a new adventure. m_adventure and m_spawnedButtons are filled together and
 * share their indices, and m_selectedLevel is an index into both. A running AnimateProgress relies
 * on those indices, so it is stopped, and m_isAnimatingProgress cleared, before the stack is
 * rebuilt.
 */
#include "ui/adventure/AdventureScreen.h"

#include "board/sound/SfxManager.h"
#include "core/DateTime.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/TextFunctions.h"
#include "engine/animation/Animator.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "ui/adventure/AdventureButtons.h"
#include "ui/framework/LoadScreen.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenScript.h"
#include "ui/menu/ModePreferences.h"
#include "ui/shop/CharacterSelectElement.h"

namespace glyph {
namespace {

constexpr std::string_view INTRO_TUTORIAL_KEY = "AdventureIntroTutorial";
constexpr std::string_view INTRO_TUTORIAL = "tutorials/menus/AdventureIntro.xml";
// Reached only at the highest difficulty, since PlayThud scales it down for the others.
constexpr float LOUDEST_THUD = 0.9f;
constexpr float ARRIVAL_SECONDS = 0.5f;
constexpr float COMPLETION_SECONDS = 1;
// The pause after each star counted in, so ten new stars take one second.
constexpr float STAR_SECONDS = 0.1f;
constexpr float CELEBRATION_SECONDS = 4;

AdventureStore& GetStore() {
    return PlayerProgress::Instance().m_adventure;
}

// Only once, so that it cannot be mistaken for a level of a later adventure.
std::shared_ptr<AdventureModeData> TakePlayedLevel() {
    const auto& game = SceneLoader::Instance().GetCachedGameData();
    // The exchange leaves null in the cached game data, so the next focus finds no played level
    // and animates nothing.
    return game ? std::exchange(game->m_adventureModeData, nullptr) : nullptr;
}

// What the stars collected so far have opened, or will.
std::string GetUnlockText() {
    // Climbs from difficulty 1 until the next one is still locked, so with 1 to 3 open it stops at
    // 3. If the player has chosen a lower one, the text points to 3; otherwise it gives the stars
    // still needed for 4. With 40 stars collected and the next unlock at 50, that is 10 more.
    const AdventureStore& store = GetStore();
    int highest = 1;
    while (highest < MAX_ADVENTURE_DIFFICULTY && store.GetIsDifficultyUnlocked(highest + 1))
        ++highest;
    if (highest > store.GetDifficulty())
        return fmt::format("Difficulty {} is open to you: choose it under New.", highest);
    if (const auto next = store.GetNextDifficultyUnlock())
        return fmt::format("{} more<sprite=2> open difficulty {}.", *next - store.GetStarsCollected(), highest + 1);
    return "Every difficulty is open to you.";
}

// Matches by seed, not by pointer, because PopulateAdventure loads the adventure afresh and the
// played level is a separate object. A missing adventure or level ends the loop before its first
// step, and a level from another adventure matches no seed, so both give nullopt.
std::optional<int> FindLevel(const std::optional<AdventureContainer>& adventure, const AdventureModeData* level) {
    for (size_t i = 0; adventure && level && i < adventure->m_adventureData.size(); ++i) {
        if (adventure->m_adventureData[i]->m_seed == level->m_seed)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace

REGISTER_COMPONENT(AdventureScreen);

void AdventureScreen::Describe(ComponentTable<AdventureScreen>& table) {
    // PlayThud has no caller among the methods here and is reached by the name registered for it.
    // These strings are separate from the member names, so renaming a member leaves the string as
    // it was.
    table.Inherit<TabScreen>()
        .Ref("stack", &AdventureScreen::m_levelParent)
        .Ref("characters", &AdventureScreen::m_characterSelectElement)
        .Ref("empty", &AdventureScreen::m_emptyNotice)
        .Ref("levelPanel", &AdventureScreen::m_levelPanel)
        .Ref("complete", &AdventureScreen::m_adventureCompleteText)
        .Ref("levelDetails", &AdventureScreen::m_levelDetails)
        .Ref("summary", &AdventureScreen::m_summary)
        .Ref("summaryStars", &AdventureScreen::m_summaryStarsText)
        .Ref("summaryUnlock", &AdventureScreen::m_summaryUnlockText)
        .Ref("level", &AdventureScreen::m_levelText)
        .Ref("levelDifficulty", &AdventureScreen::m_difficultyText)
        .Ref("play", &AdventureScreen::m_selectedButtonText)
        .Ref("stars", &AdventureScreen::m_totalStarsText)
        .Ref("starCount", &AdventureScreen::m_starCountAnimator)
        .Ref("difficulties", &AdventureScreen::m_difficultyButtons)
        .Ref("nextUnlock", &AdventureScreen::m_nextUnlockText)
        .Ref("price", &AdventureScreen::m_priceLabel)
        .Ref("coins", &AdventureScreen::m_coinsText)
        .Ref("difficultyIcon", &AdventureScreen::m_difficultyIcon)
        .Ref("generateText", &AdventureScreen::m_generateLabel)
        .Ref("generate", &AdventureScreen::m_generateButton)
        .Operation("GenerateAdventureData", &AdventureScreen::GenerateAdventureData)
        .Operation("OnPlayButtonPressed", &AdventureScreen::OnPlayButtonPressed)
        .Operation("ShowNewAdventure", &AdventureScreen::ShowNewAdventure)
        .Operation("IncrementDifficulty", &AdventureScreen::IncrementDifficulty)
        .Operation("DecrementDifficulty", &AdventureScreen::DecrementDifficulty)
        .Operation("PlayThud", &AdventureScreen::PlayThud);
}

void AdventureScreen::OnFocus() {
    TabScreen::OnFocus();
    // A stopped routine never gets to its own reset of the flag, so the flag is cleared by hand.
    // Left set, it would make SelectLevel ignore every choice that is not forced.
    m_progressRoutine.Stop();
    m_isAnimatingProgress = false;

    const auto played = TakePlayedLevel();
    // Looked up before the save and the reload below, because wasComplete must tell how the level
    // stood before this play. Afterwards the level would already count as complete and its
    // completion would not be animated.
    const auto shownIndex = FindLevel(m_adventure, played.get());
    const bool wasComplete = shownIndex && m_adventure->m_adventureData[*shownIndex]->m_complete;
    // Saved before PopulateAdventure, which reads the adventure back from the store and so picks
    // up the new result.
    if (played)
        GetStore().SaveAdventureData(*played);
    PopulateAdventure();
    ShowDifficulty();
    ShowDifficultyIcon();
    // A blank stamp is passed over; one that is present but cannot be parsed only leaves a
    // warning, and the screen carries on.
    if (const std::string stamp = PlayerProgress::Instance().m_save.GetString(LAST_GENERATION_TIMESTAMP);
        !GetIsBlank(stamp) && !ParseDateTime(stamp))
        Log::Warning("AdventureScreen, failed to parse last generation timestamp: {}", stamp);
    m_characterSelectElement->GetNode().SetActive(GetHasCharactersUnlocked());
    m_characterSelectElement->CustomizeCharacter(GameMode::ADVENTURE_ZEN);
    ShowTotalStars(GetStore().GetStarsCollected());

    // Taken after the save, so the count can include the level just played. AnimateProgress
    // subtracts it from the total to find where the counting starts.
    const int newStars = GetStore().TakeNewStars();
    // Looked up again, since m_adventure has been replaced by the reloaded one and the index must
    // fit the new buttons.
    const auto playedIndex = FindLevel(m_adventure, played.get());
    const bool needsIntro = PlayerProgress::Instance().m_save.GetInt(INTRO_TUTORIAL_KEY) == 0;
    // The tab chosen last stays chosen, but for the intro, and after a level, whose stars are shown coming in.
    TabType tab = GetSelectedTab();
    if (playedIndex)
        tab = TabType::ADVENTURE_PROGRESS;
    else if (needsIntro)
        tab = TabType::ADVENTURE_START;
    else if (tab == TabType::MAX)
        tab = m_isInProgress ? TabType::ADVENTURE_PROGRESS : TabType::ADVENTURE_START;
    // Selected before the routine starts, because SelectTab hides the completion text that the
    // routine may show.
    SelectTab(tab);
    if (playedIndex)
        m_progressRoutine = StartRoutine(AnimateProgress(*playedIndex, wasComplete, newStars));
    if (ScriptMachine* tutorial = needsIntro ? ScreenScript::Start(*this, INTRO_TUTORIAL) : nullptr)
        tutorial->SendEvent("StartTutorial");
}

void AdventureScreen::SelectTab(TabType tab) {
    TabScreen::SelectTab(tab);
    m_adventureCompleteText->SetActive(false);
    ShowOffer();
}

int AdventureScreen::GetTabNotificationCount(TabType tab) {
    // Gives 1 or 0, not a count of items. The progress tab is marked while an adventure is in
    // progress, and the other tab only when none is and the store has something to announce, so
    // the two are never marked together.
    return tab == TabType::ADVENTURE_PROGRESS ? m_isInProgress : !m_isInProgress && GetNotificationCount() > 0;
}

int AdventureScreen::GetNotificationCount() {
    return GetStore().GetNotificationCount();
}

void AdventureScreen::OnUpdate() {
    // Refreshed on every update while this tab is open, so that the countdown runs and the button
    // follows the price and the coins.
    if (GetSelectedTab() == TabType::ADVENTURE_START)
        ShowOffer();
}

void AdventureScreen::ShowOffer() {
    const int price = GetStore().GetAdventurePrice();
    // Whole seconds are enough for the text: a wait of 3725.8 seconds becomes 3725, which splits
    // into 1 hour, 2 minutes and 5 seconds.
    const std::chrono::hh_mm_ss wait(std::chrono::floor<std::chrono::seconds>(GetStore().GetTimeUntilFree()));
    m_generateLabel->SetText(price > 0 ? "Start New Adventure\n" + GetCurrencyText(price) : "Start New Adventure");
    m_priceLabel->SetText(price > 0 ? fmt::format("Next Free Adventure in: {}:{}:{}", wait.hours().count(),
                                                  wait.minutes().count(), wait.seconds().count())
                                    : "Free Adventure Available");
    const int coins = PlayerProgress::Instance().m_wallet.GetCoins();
    m_coinsText->SetText(GetCurrencyText(coins));
    // Having exactly the price is enough, and a price of 0 leaves the button usable with an empty
    // wallet.
    m_generateButton->SetInteractable(coins >= price);
}

void AdventureScreen::ShowDifficultyIcon() {
    // Without buttons the last index would be -1, and std::clamp is undefined when its upper bound
    // lies below its lower one.
    if (m_difficultyButtons.empty())
        return;
    const auto last = static_cast<int>(m_difficultyButtons.size()) - 1;
    // Difficulties count from 1 and the list from 0, so difficulty 3 takes the button at index 2.
    // This relies on the buttons being listed in order of difficulty; the clamp keeps a value
    // beyond either end on the nearest button.
    const Node* disc = m_difficultyButtons[std::clamp(GetStore().GetDifficulty() - 1, 0, last)]->GetNode().Find("Disc");
    if (!disc)
        return;
    m_difficultyIcon->SetColour(disc->Require<Slab>().GetColour());
    m_difficultyIcon->GetNode().GetComponentInChildren<Icon>()->SetIcon(
        disc->GetComponentInChildren<Icon>()->GetIcon());
    m_difficultyIcon->GetNode().Require<Animator>().Restart("AdventureDifficultytIcon_AnimIn");
}

void AdventureScreen::ShowDifficulty() {
    for (SetAdventureDifficultyButton* button : m_difficultyButtons) {
        button->SetUnlocked(GetStore().GetIsDifficultyUnlocked(button->GetDifficulty()));
        button->SetSelected(button->GetDifficulty() == GetStore().GetDifficulty());
    }
    const auto nextUnlock = GetStore().GetNextDifficultyUnlock();
    // With no further unlock the label is hidden, and the 0 written into it below is not seen.
    m_nextUnlockText->GetNode().SetActive(nextUnlock.has_value());
    m_nextUnlockText->SetText(fmt::format("Next difficulty unlock {}<sprite=2>", nextUnlock.value_or(0)));
}

void AdventureScreen::ShowTotalStars(int stars) {
    m_totalStarsText->SetText(FormatNumber(stars) + "<sprite=2>");
}

void AdventureScreen::SetDifficulty(int difficulty) {
    // The store is changed first, as both calls after it read the difficulty back from there.
    GetStore().SetDifficulty(difficulty);
    ShowDifficulty();
    ShowDifficultyIcon();
}

void AdventureScreen::IncrementDifficulty() {
    SetDifficulty(GetStore().GetDifficulty() + 1);
}

void AdventureScreen::DecrementDifficulty() {
    SetDifficulty(GetStore().GetDifficulty() - 1);
}

void AdventureScreen::GenerateAdventureData() {
    // The answer may come after the screen has gone, so the callback holds a Handle and tests it
    // instead of capturing a bare this.
    const bool hasStarted = GetStore().GenerateAdventureData([screen = Handle(this)](bool succeeded) {
        if (screen)
            screen->OnGenerated(succeeded);
    });
    // The load screen is shown only if the request started, because OnGenerated is what gives it
    // its result.
    if (hasStarted)
        ScreenManager::Instance().DisplayScreen(ScreenType::LOAD, false);
}

void AdventureScreen::OnGenerated(bool succeeded) {
    // Reported for both outcomes, so that the load screen learns of a failure too; the adventure
    // already on show is then left as it is.
    ScreenManager::Instance().GetScreen<LoadScreen>()->SetLoadState(
        succeeded, "No adventure could be found this time. Nothing was spent, so please try again.");
    if (!succeeded)
        return;
    // The routine may be waiting with an index into the old stack, whose buttons PopulateAdventure
    // is about to destroy.
    m_progressRoutine.Stop();
    m_isAnimatingProgress = false;
    ShowTotalStars(GetStore().GetStarsCollected());
    PopulateAdventure();
    SelectTab(TabType::ADVENTURE_PROGRESS);
    // Each button has an animation of its own, named by its index: the first level plays Fall0,
    // the second Fall1.
    for (const SelectAdventureLevelButton* button : m_spawnedButtons)
        button->GetNode().Require<Animator>().Restart(fmt::format("Fall{}", button->GetIndex()));
    SendIntroTutorialEvent("AdventureCreated");
}

void AdventureScreen::SendIntroTutorialEvent(std::string_view event) const {
    // Without a running walkthrough there is nothing to find, and the event is dropped.
    if (ScriptMachine* tutorial = ScreenScript::Find(*this, INTRO_TUTORIAL))
        tutorial->SendEvent(event);
}

void AdventureScreen::PlayThud() {
    // The cast comes before the division, which would otherwise be done in integers and give 0
    // below the highest difficulty. Half the highest difficulty gives 0.45, the highest 0.9.
    const float size = static_cast<float>(GetStore().GetDifficulty()) / MAX_ADVENTURE_DIFFICULTY * LOUDEST_THUD;
    SfxManager::Instance().PlaySoundWith(Sfx::BOOK_LAND, BOOK_LAND_PARAMETER, size);
}

void AdventureScreen::PopulateAdventure() {
    m_adventure = GetStore().LoadAdventureData();
    m_isInProgress = GetStore().GetHasAdventureInProgress();
    m_levelParent->DestroyChildren();
    // These handles belong to the buttons just destroyed, so they are dropped before new ones are
    // added.
    m_spawnedButtons.clear();
    const bool hasLevels = m_adventure && !m_adventure->m_adventureData.empty();
    m_emptyNotice->SetActive(!hasLevels);
    m_levelPanel->SetActive(hasLevels);
    m_levelParent->SetActive(hasLevels);
    // Everything below needs at least one level, as front() on an empty list is undefined.
    if (!hasLevels)
        return;

    ShowCompletion(!m_isInProgress);
    const auto& levels = m_adventure->m_adventureData;
    int lastUnlocked = 0;
    for (int i = 0; i < std::ssize(levels); ++i) {
        auto& button = Instantiate<SelectAdventureLevelButton>("AdventureLevel", *m_levelParent);
        // A level opens once the one before it is complete, and the first is open from the start.
        // With levels 0 and 1 complete out of four, 0 to 2 are unlocked and lastUnlocked ends at
        // 2.
        const bool isUnlocked = i == 0 || levels[i - 1]->m_complete;
        // Each new button goes in front of its earlier siblings, so three levels end up in the
        // order 2, 1, 0.
        button.GetNode().SetSiblingIndex(0);
        button.Initialize(i, *levels[i]);
        button.SetUnlocked(isUnlocked);
        button.SetCompleted(levels[i]->m_complete);
        // A button can be linked only once its successor exists, so each pass links the one
        // before. The newest starts with null, and the last level keeps it.
        if (!m_spawnedButtons.empty())
            m_spawnedButtons.back()->SetNextAdventureButton(&button);
        button.SetNextAdventureButton(nullptr);
        m_spawnedButtons.emplace_back(button);
        lastUnlocked = isUnlocked ? i : lastUnlocked;
    }
    Instantiate<AdventureBookVisual>("AdventureBaseBook", m_spawnedButtons.front()->GetNode())
        .Initialize(-1, levels.front()->m_difficulty, true);
    // Forced, because an unforced choice would hide the summary that ShowCompletion has just put
    // up for a finished adventure.
    SelectLevel(lastUnlocked, true);
}

void AdventureScreen::ShowCompletion(bool isShown) {
    m_levelDetails->SetActive(!isShown);
    m_summary->SetActive(isShown);
    // Hiding the summary ends here, before m_adventure is read; showing it needs a loaded
    // adventure.
    if (!isShown)
        return;
    int collected = 0;
    int total = 0;
    for (const auto& level : m_adventure->m_adventureData) {
        collected += level->m_progress.GetStarsCollected();
        total += level->m_progress.GetTotalStars();
    }
    m_summaryStarsText->SetText(fmt::format("{}/{}<sprite=2> collected on this adventure.", collected, total));
    m_summaryUnlockText->SetText(GetUnlockText());
}

void AdventureScreen::SelectLevel(int index, bool force) {
    if (m_isAnimatingProgress && !force)
        return;
    // A finished adventure's levels can still be played again: the player's own choice brings its panel back.
    if (!force)
        ShowCompletion(false);
    m_selectedLevel = index;
    for (SelectAdventureLevelButton* button : m_spawnedButtons)
        button->SetSelected(button->GetIndex() == index);
    // at() throws for an index outside the adventure, so callers must pass one that belongs to the
    // current stack.
    const AdventureModeData& level = *m_adventure->m_adventureData.at(index);
    m_levelText->SetText(fmt::format("Level: {}", level.m_levelNumber));
    m_difficultyText->SetText(fmt::format("Difficulty: {}", level.m_difficulty));
    m_selectedButtonText->SetText(fmt::format("Play Level {}", level.m_levelNumber));
}

void AdventureScreen::OnPlayButtonPressed() {
    // Sent before the game is loaded, while the walkthrough can still be found from this screen.
    SendIntroTutorialEvent("PlayPressed");
    SceneLoader::Instance().LoadGame(AdventureStore::GetLevelGameData(*m_adventure, m_selectedLevel));
}

// All of this is stored already, so leaving half way through loses nothing.
Routine AdventureScreen::AnimateProgress(int playedIndex, bool wasComplete, int newStars) {
    // A copy kept in the coroutine, so the steps after each wait go by the level as it stood at
    // the start.
    const AdventureModeData level = *m_adventure->m_adventureData[playedIndex];
    const bool isLast = playedIndex + 1 == std::ssize(m_spawnedButtons);
    const bool isNewlyComplete = level.m_complete && !wasComplete;
    const int totalStars = GetStore().GetStarsCollected();

    m_isAnimatingProgress = true;
    // Turns the counter back to before the level: with 20 stars of which 3 are new, it starts at
    // 17.
    ShowTotalStars(totalStars - newStars);
    SelectLevel(playedIndex, true);
    // PopulateAdventure has already shown the final state, so these lines put the old one back:
    // the level not yet complete, the next one locked, or the summary hidden after the last level.
    m_spawnedButtons[playedIndex]->SetCompleted(wasComplete);
    if (isNewlyComplete && !isLast)
        m_spawnedButtons[playedIndex + 1]->SetUnlocked(false);
    if (isNewlyComplete && isLast)
        ShowCompletion(false);
    co_await WaitSeconds(ARRIVAL_SECONDS);

    if (isNewlyComplete) {
        m_spawnedButtons[playedIndex]->PlayCompleteAnimation();
        co_await WaitSeconds(COMPLETION_SECONDS);
    }
    // Also taken when a completed level is played again, which moves the selection on without the
    // completion animation. An incomplete level takes neither branch and stays selected.
    if (level.m_complete && !isLast) {
        m_spawnedButtons[playedIndex + 1]->SetUnlocked(true);
        SelectLevel(playedIndex + 1, true);
    } else if (level.m_complete) {
        PlayerProgress::Instance().m_analytics.SendDesignEvent(
            fmt::format("AdventureScreen:AdventureComplete:{}", level.m_difficulty));
        m_adventureCompleteText->SetActive(true);
        ShowCompletion(true);
        SfxManager::Instance().PlaySound(Sfx::END_SCREEN_CHALLENGE);
    }
    // Cleared before the stars are counted, so the player can choose a level while they come in.
    m_isAnimatingProgress = false;

    // Counts left down to 0 so that the last step lands on the true total: with 20 stars and 3
    // new, it shows 18, 19 and 20. With no new stars the loop is skipped.
    for (int left = newStars - 1; left >= 0; --left) {
        ShowTotalStars(totalStars - left);
        m_starCountAnimator->Restart("ScoreText_AddScore");
        SfxManager::Instance().PlaySound(Sfx::COIN_SINGLE_TICK);
        co_await WaitSeconds(STAR_SECONDS);
    }
    co_await WaitSeconds(CELEBRATION_SECONDS);
    m_adventureCompleteText->SetActive(false);
}

} // namespace glyph
