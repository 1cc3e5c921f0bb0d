// The creature that carries a row: how it reacts, sounds and eats, and what its perk adds. A tap on it asks for a hint.
#pragma once

#include "board/input/SpriteButton.h"
#include "engine/audio/SoundInstance.h"
#include "rules/characters/Character.h"

namespace glyph {

class CardVisual;
class CharacterFace;
class Label;
class MatchesContainer;
struct GamePlayer;

class CardGroupFace : public SpriteButton {
public:
    static void Describe(ComponentTable<CardGroupFace>& table);

    void OnClick() override;

    // The first character carries the row, and a second rides along.
    void SetCharacter(const GamePlayer& player);
    CharacterType GetCharacterType() const;
    void SetHintVisualEnabled(bool isEnabled) const;

    void StartMatchingAnim();
    void StopMatchingAnim();
    void PlaySurprisedAnim(int cascadeCount, CharacterType voice);
    void PlayEatAnim();
    void PlaySpitAnim() const;
    // A card that is not deleted is only put away, for whoever still has a use for it.
    void EatCard(CardVisual& visual, bool deleteCard = true);
    void AddExcitement();
    void ClearExcitement() { m_targetExcitement = 0; }

    // What each character would add to these words.
    void UpdateCharacterMatches(const MatchesContainer& matches) const;
    // What the character in that slot has added.
    void PlayCharacterAnim(int64_t score, int slot) const;

private:
    void OnUpdate() override;
    void OnDisable() override { m_suckSound.Stop(); }

    Routine Eat(Handle<CardVisual> visual, bool deleteCard);

    Handle<CharacterFace> m_head;
    Handle<CharacterFace> m_secondHead;
    Handle<Node> m_mouth;
    Handle<Node> m_hintVisual;
    // One for each slot.
    std::vector<Handle<Label>> m_characterScoreTexts;
    std::vector<Handle<Label>> m_characterEffectTexts;

    std::vector<Character> m_characters;
    SoundInstance m_suckSound;
    float m_excitement = 0;
    float m_excitementVelocity = 0;
    float m_targetExcitement = 0;
    int m_eatCount = 0;
};

} // namespace glyph
