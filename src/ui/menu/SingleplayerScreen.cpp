/*
 * Fills a card for each single-player mode with its purchase state, saved game or best score, and
 * derives a notification from them. SingleplayerScreen tells each ModeDisplay whether its mode is
 * unlocked, and the card looks up the rest. The m_initialized flag marks whether the cards are
 * fresh enough for the notification count.
 */
#include "ui/menu/SingleplayerScreen.h"

#include "core/Numbers.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/menu/GameButtons.h"
#include "ui/menu/ModePreferences.h"

namespace glyph {
namespace {

constexpr std::string_view NEW_MODE_TEXT = "New Mode!";

} // namespace

REGISTER_COMPONENT(ModeDisplay);
REGISTER_COMPONENT(SingleplayerScreen);

void ModeDisplay::Describe(ComponentTable<ModeDisplay>& table) {
    table.Field("gameMode", &ModeDisplay::m_gameMode)
        .Ref("play", &ModeDisplay::m_playButton)
        .Ref("playText", &ModeDisplay::m_playButtonText)
        .Ref("description", &ModeDisplay::m_descriptionText)
        .Ref("shop", &ModeDisplay::m_shopButton);
}

void ModeDisplay::SetUnlocked(bool isUnlocked) {
    m_playButton->SetInteractable(isUnlocked);
    // Cleared before the early returns, so a locked mode, adventure or a mode with a saved game
    // never counts as a first time.
    m_isFirstTime = false;
    m_isUnlocked = isUnlocked;
    // The play button cannot be pressed, so the way to the mode stands beside it.
    m_shopButton->GetNode().SetActive(!isUnlocked);
    if (!isUnlocked)
        return Show("Buy Mode from Shop", "Locked");

    PlayerProgress& progress = PlayerProgress::Instance();
    if (m_gameMode == GameMode::ADVENTURE_ZEN) {
        const int stars = progress.m_adventure.GetStarsCollected();
        return Show(stars != 0 ? "Stars Earned: " + FormatNumber(stars) : std::string(NEW_MODE_TEXT), "Explore");
    }
    // A saved game takes precedence over the high score, even when that is still 0.
    if (const auto saved = LoadSavedGame(m_gameMode)) {
        return Show(
            fmt::format("{} Score, {} Turns Remaining", FormatNumber(saved->GetScore()), saved->GetTurnsRemaining()),
            "Load Game");
    }
    const int64_t highScore = progress.GetHighscore(m_gameMode);
    // A score of 0 gives "New Mode!" and marks a first time; 1200 shows the score and does not.
    m_isFirstTime = highScore <= 0;
    Show(m_isFirstTime ? std::string(NEW_MODE_TEXT) : "High Score: " + FormatNumber(highScore), "New Game");
}

void ModeDisplay::OnUpdate() {
    // Replaces the description that SetUnlocked wrote, on every update. A locked card is left
    // alone, so its hint about the shop stays.
    if (m_isUnlocked && m_gameMode == GameMode::DAILY_ZEN)
        m_descriptionText->SetText(PlayerProgress::Instance().m_daily.GetDailyChallengeText());
}

void ModeDisplay::Show(std::string_view description, std::string_view buttonText) {
    m_descriptionText->SetText(description);
    m_playButtonText->SetText(buttonText);
}

void SingleplayerScreen::Describe(ComponentTable<SingleplayerScreen>& table) {
    table.Inherit<UIScreen>().Ref("mode", &SingleplayerScreen::m_displays);
}

void SingleplayerScreen::OnCreate() {
    if (PlayerProgress::GetExists())
        Listen(PlayerProgress::Instance().m_wallet.m_onChanged, [this] { m_initialized = false; });
}

void SingleplayerScreen::OnFocus() {
    UIScreen::OnFocus();
    Initialize();
    // A game may be started from here, which changes what the cards say.
    m_initialized = false;
}

void SingleplayerScreen::Initialize() {
    m_initialized = true;
    for (ModeDisplay* display : m_displays)
        display->SetUnlocked(GetIsModeUnlocked(display->GetGameMode()));
}

int SingleplayerScreen::GetNotificationCount() {
    // While the screen is active its cards are left as they are, and the count uses what they last
    // held.
    if (!m_initialized && !GetNode().GetIsActive())
        Initialize();
    // The bool becomes the count, 1 or 0. Other modes played for the first time do not add to it.
    return std::ranges::any_of(m_displays, [](const ModeDisplay* display) {
        return display->GetGameMode() == GameMode::ADVANCED && display->GetIsFirstTime();
    });
}

} // namespace glyph
