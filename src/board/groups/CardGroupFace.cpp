/*
 * Animates the creature of a row, plays its sounds and shows what its characters' perks are worth.
 * SetCharacter stores the characters that the later score texts are worked out from. The inhaling
 * sound is held in one member, and the other reactions stop it before they end or take over.
 * Excitement has a target that AddExcitement raises in steps, and OnUpdate eases the shown value
 * towards it.
 */
#include "board/groups/CardGroupFace.h"

#include "board/cards/CardVisual.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/hints/HintManager.h"
#include "board/looks/CharacterLook.h"
#include "board/sound/SfxManager.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "rules/cards/Match.h"
#include "rules/records/GamePlayer.h"

namespace glyph {
namespace {

// Three calls of AddExcitement from 0 set the target to 0.6.
constexpr float EXCITEMENT_STEP = 0.2f;
constexpr float EXCITEMENT_SMOOTHING = 0.2f;

} // namespace

REGISTER_COMPONENT(CardGroupFace);

void CardGroupFace::Describe(ComponentTable<CardGroupFace>& table) {
    table.Inherit<SpriteButton>()
        .Ref("head", &CardGroupFace::m_head)
        .Ref("secondHead", &CardGroupFace::m_secondHead)
        .Ref("mouth", &CardGroupFace::m_mouth)
        .Ref("hintVisual", &CardGroupFace::m_hintVisual)
        .Ref("perkScore", &CardGroupFace::m_characterScoreTexts)
        .Ref("perkEffect", &CardGroupFace::m_characterEffectTexts);
}

void CardGroupFace::OnClick() {
    HintManager::Instance().OnButtonPressed();
}

void CardGroupFace::SetCharacter(const GamePlayer& player) {
    // A player without a list of characters is treated as one with an empty list, and
    // GetCharacterType then gives NONE.
    m_characters = player.m_characters.value_or(std::vector<Character>());
    m_head->SetCharacter(GetCharacterType());
    if (auto* body = GetNode().GetParent()->GetComponentInChildren<CharacterBody>())
        body->SetCharacter(GetCharacterType());

    // The default character fills an empty slot, and is no passenger.
    const bool hasSecond = m_characters.size() > 1 && m_characters[1].GetCharacterType() != CharacterType::NONE;
    m_secondHead->GetNode().GetParent()->SetActive(hasSecond);
    if (hasSecond)
        m_secondHead->SetCharacter(m_characters[1].GetCharacterType());
    // With no matches each score text is blanked, so no bonus of the previous character stays on
    // show.
    UpdateCharacterMatches({});
}

CharacterType CardGroupFace::GetCharacterType() const {
    return m_characters.empty() ? CharacterType::NONE : m_characters.front().GetCharacterType();
}

void CardGroupFace::SetHintVisualEnabled(bool isEnabled) const {
    m_hintVisual->Require<Animator>().SetBool("display", isEnabled);
}

void CardGroupFace::StartMatchingAnim() {
    m_head->GetAnimator().Play("GroupFace_Suck");
    // The old sound must be stopped before its handle is overwritten, or nothing here could stop
    // it any more.
    m_suckSound.Stop();
    m_suckSound = SfxManager::Instance().PlaySound(Sfx::INHALE);
}

void CardGroupFace::StopMatchingAnim() {
    m_head->GetAnimator().Play("Excitement Tree");
    m_suckSound.Stop();
    // The next card eaten starts the combo again from 0.
    m_eatCount = 0;
}

void CardGroupFace::PlaySurprisedAnim(int cascadeCount, CharacterType voice) {
    const SoundInstance sound = SfxManager::Instance().PlayCharacterNoticeSound(voice);
    // Set before the start, so the sound has its chord from the first moment.
    sound.SetParameter(MUSIC_CHORD_PARAM, static_cast<float>(cascadeCount));
    sound.Start();
    m_head->GetAnimator().Restart("GroupFace_Surprised");
    m_suckSound.Stop();
}

void CardGroupFace::PlayEatAnim() {
    m_head->GetAnimator().Restart("GroupFace_EatLetter");
    // The count goes up after it is used: the first card plays with 0, the second with 1.
    SfxManager::Instance().PlaySoundWith(Sfx::EAT_TILE, EAT_TILE_COMBO_PROP, static_cast<float>(m_eatCount++));
    m_suckSound.Stop();
}

void CardGroupFace::PlaySpitAnim() const {
    m_head->GetAnimator().Restart("GroupFace_Spit");
}

// The routine is started on the card, not on this face. On an inactive row nothing happens at all,
// and the card is neither eaten nor removed.
void CardGroupFace::EatCard(CardVisual& visual, bool deleteCard) {
    if (GetNode().GetIsActiveInHierarchy())
        visual.StartRoutine(Eat(visual, deleteCard));
}

Routine CardGroupFace::Eat(Handle<CardVisual> visual, bool deleteCard) {
    // Waits for the card to be done before the bite is shown and heard. Only then is the card
    // removed or hidden.
    co_await visual->BeEaten(m_mouth);
    PlayEatAnim();
    if (deleteCard)
        visual->Cleanup();
    else
        visual->GetNode().SetActive(false);
}

void CardGroupFace::AddExcitement() {
    m_targetExcitement += EXCITEMENT_STEP;
}

// Fills one text for each slot with the sum over all matches. Bonuses of 3 and 4 show 7, and a sum
// that is not above 0 leaves the text blank.
void CardGroupFace::UpdateCharacterMatches(const MatchesContainer& matches) const {
    for (size_t slot = 0; slot < m_characterScoreTexts.size(); ++slot) {
        int64_t bonus = 0;
        for (const Match& match : matches) {
            // There can be more texts than characters, and a match may come without cards. Neither
            // adds anything.
            if (slot < m_characters.size() && match.m_cards)
                bonus = AddSaturating(bonus, m_characters[slot].GetScoreBonus(*match.m_cards));
        }
        m_characterScoreTexts[slot]->SetText(bonus > 0 ? FormatNumber(bonus) : "");
    }
}

void CardGroupFace::PlayCharacterAnim(int64_t score, int slot) const {
    // A slot without a text throws here.
    Label& text = *m_characterEffectTexts.at(slot);
    text.SetText(FormatNumber(score));
    text.GetNode().GetParent()->Require<Animator>().Restart("CharacterEffectAnim");
    // Only the rider reacts with its head. For slot 0 the effect text is all that plays.
    if (slot > 0)
        m_secondHead->GetAnimator().Restart("GroupFace_Surprised");
}

void CardGroupFace::OnUpdate() {
    // This override hides the button's own update, so it has to be called by hand.
    SpriteButton::OnUpdate();
    // The velocity is kept in a member because the smoothing carries it over from frame to frame.
    m_excitement =
        SmoothDamp(m_excitement, m_targetExcitement, m_excitementVelocity, EXCITEMENT_SMOOTHING, Time::GetDelta());
    m_head->GetAnimator().SetFloat("Excitement", m_excitement);
    m_secondHead->GetAnimator().SetFloat("Excitement", m_excitement);
}

} // namespace glyph
