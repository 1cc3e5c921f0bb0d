// The results screen's sequence: the score, the experience counted up, the missions, what the new levels bring, the
// highlight, and last the buttons.
#include "board/looks/CharacterLook.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/script/ScriptMachine.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/framework/ScreenScript.h"
#include "ui/hud/TurnPieces.h"
#include "ui/results/EndScreen.h"
#include "ui/results/LevelUpPiece.h"
#include "ui/results/ResultsSection.h"
#include "ui/results/UnlockPopupScreen.h"
#include "ui/widgets/CoinCounter.h"

namespace glyph {
namespace {

// The wait between the start of the score's animation and the next step, the experience count or,
// for a puzzle, the buttons.
constexpr float SCORE_SECONDS = 0.5f;
constexpr int REVIEW_LEVEL = 10;
constexpr float RESTING_EXCITEMENT = 0.3f;

// What cannot be prepared is left as it stands: the gift is still announced.
UnlockDescription DescribeGift(std::shared_ptr<const Cosmetic> gift) {
    UnlockDescription unlock{.m_title = "A gift!", .m_colour = "plum", .m_cosmetic = gift};
    try {
        // A cosmetic without properties keeps the general title and gets no description.
        if (const CosmeticProperties* skin = CosmeticCatalogue::Get().GetCosmeticProperties(*gift)) {
            unlock.m_title = skin->GetDisplayName(*gift, false, true);
            if (gift->GetCosmeticCategory() == CosmeticCategory::CARD)
                unlock.m_description =
                    "You unlocked a new card cosmetic!\nIt's " + skin->GetDisplayName(*gift, true, true);
        }
    } catch (const std::exception& error) {
        Log::Error("PlayLevelUpRewards failed, cosmetic: {}, error: {}", gift->GetProductID(), error.what());
    }
    return unlock;
}

// One description covers the whole climb: the level reached at its end, and the coins of the
// passed levels added up.
UnlockDescription DescribeCoins(const LevelRewards& rewards) {
    return {.m_title = fmt::format("Level {}!", rewards.m_level),
            .m_description =
                fmt::format("You earned {} coins!\nSpend them in the shop.", FormatNumber(rewards.m_coins)),
            .m_icon = "results/coins",
            .m_colour = "plum"};
}

} // namespace

void EndScreen::PlayTextAnim() {
    // The flag stays up until ShowEndButtons, so a call during the sequence or after it starts
    // nothing.
    if (m_displaying && !m_endRoutine.GetIsRunning())
        m_endRoutine = StartRoutine(ResultsRoutine());
}

// The steps run strictly in turn, since each wait holds back the rest. A puzzle goes from the
// score straight to the buttons, as it has no results to count.
Routine EndScreen::ResultsRoutine() {
    PlayerProgress& progress = PlayerProgress::Instance();
    const bool isPuzzle = m_state->GetIsPuzzleMode();
    GetAnimator()->Restart("ScoreIn");
    m_mascot->GetAnimator().SetFloat("Excitement", 1);
    SfxManager::Instance().PlaySound(Sfx::END_SCREEN_CHALLENGE);
    co_await WaitRealSeconds(SCORE_SECONDS);

    if (!isPuzzle) {
        // Record has granted this experience already. The overload that takes the level change
        // just plays it back; the other one would grant it a second time.
        const RoutineHandle counting =
            m_levelUpPiece->PlayLevelUpSequence(m_results.m_experience, m_results.m_levelChange);
        co_await counting;
        co_await PresentSection(m_missions, UpgradeType::CHALLENGE_BOOK);
        // Missions give experience too.
        m_results.m_rewards.Claim(progress);
        // Asked after the second claim, so that levels gained through missions count. From level
        // 4, a game that leads to 5 and missions that lead to 6 give one round of rewards for both
        // levels.
        if (m_results.GetHasLevelledUp())
            co_await PlayLevelUpRewards();
        m_coinCounter->Release();
        SetCanAffordUpgrades(progress.m_shop.GetAvailableUpgrade(m_state->GetYourGameMode()));
        co_await PresentSection(m_highlight, UpgradeType::HIGHLIGHTS);
    }

    SfxManager::Instance().ResetMusicParameters();
    m_mascot->GetAnimator().SetFloat("Excitement", RESTING_EXCITEMENT);
    // PresentSection switches the highlight's node on and the section switches it off again if it
    // has nothing to show, so an active node here means that there is a highlight.
    ShowEndButtons(isPuzzle, m_highlight && m_highlight->GetNode().GetIsActive());
    SocialManager& social = SocialManager::Instance();
    if (m_results.GetHasLevelledUp() && m_results.m_rewards.m_level >= REVIEW_LEVEL && !social.GetHasRequestedReview())
        social.RequestReview();
}

Routine EndScreen::PresentSection(Handle<ResultsSection> section, UpgradeType upgradeType) {
    // Upgrade level 0 means that the player does not own the feature; its node is then left
    // untouched.
    if (!section || PlayerProgress::Instance().m_wallet.GetUpgradeLevel(upgradeType) == 0)
        co_return;
    // This must come before Present, which may deactivate the node; afterwards it would bring an
    // empty section back.
    section->GetNode().SetActive(true);
    // Run apart, so that a failure in it cannot keep the buttons from coming.
    const RoutineHandle presenting = StartRoutine(section->Present(this));
    co_await presenting;
}

// The gifts come first, in the order of their levels, and the coins last. Two gifts on the way
// from level 4 to 6 make three pop-ups, the last headed "Level 6!" with the coins of both levels.
Routine EndScreen::PlayLevelUpRewards() {
    std::vector<UnlockDescription> unlocks;
    std::ranges::transform(m_results.m_rewards.m_cosmetics, std::back_inserter(unlocks), DescribeGift);
    unlocks.push_back(DescribeCoins(m_results.m_rewards));
    for (const UnlockDescription& unlock : unlocks) {
        Announce(unlock);
        // Without this wait the pop-ups would all be opened at once.
        co_await WaitUntil([this] { return !m_isAnnouncing; });
    }
    SetBonusCurrencyText(m_results.m_rewards.m_coins, PlayerProgress::Instance().m_shop.GetMaxCoins());
}

void EndScreen::Announce(const UnlockDescription& unlock) {
    SfxManager::Instance().PlaySoundWithCurrentChord(Sfx::SWAP);
    SfxManager::Instance().IncrementMusicChord();
    // Raised before the pop-up opens: a callback that ran during Show would otherwise be
    // overwritten, and PlayLevelUpRewards would wait forever.
    m_isAnnouncing = true;
    UnlockPopupScreen::Show(unlock, [this] { m_isAnnouncing = false; });
}

// With hide set, the leaderboard, the highlights and the tabs stay away, while the row with the
// shop button still appears.
void EndScreen::ShowEndButtons(bool hide, bool hasHighlights) {
    // Every player sees the shop first among the buttons.
    m_shopButton->SetSiblingIndex(0);
    m_optionsPiece->GetNode().SetActive(true);
    m_leaderboardButton->SetActive(!hide);
    m_highlightsButton->SetActive(!hide && hasHighlights);
    m_tabButtons->SetActive(!hide);
    GetAnimator()->SetBool("finished", true);
    // From here on GetIsFinishedDisplaying answers true, and PlayTextAnim can no longer start the
    // sequence.
    m_displaying = false;
    // Sent last, when the buttons that the tutorial points to are active. The script is null when
    // no such tutorial is found.
    if (ScriptMachine* tutorial = ScreenScript::Find(*this, SHOP_TUTORIAL))
        tutorial->SendEvent("EndButtonsShown");
}

} // namespace glyph
