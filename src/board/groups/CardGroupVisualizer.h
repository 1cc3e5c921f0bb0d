// One row on screen, with the creature that carries it. Its own order of cards runs ahead of the game's while a card is
// dragged, and behind it while actions play.
#pragma once

#include "board/game/BoardPart.h"
#include "board/hints/SpeechDisplayState.h"
#include "core/Routine.h"
#include "engine/math/Colour.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "rules/cards/CardGroup.h"
#include "rules/records/Cosmetic.h"

namespace glyph {

class Animator;
class CardGroupFace;
class CardGroupSpeechBubble;
class CardVisual;
class GroupHighlight;
class Label;
class WordLines;
struct GamePlayer;

class CardGroupVisualizer : public BoardPart {
public:
    static void Describe(ComponentTable<CardGroupVisualizer>& table);

    // Takes up a group, also one of another game. ResetCards then shows its cards.
    virtual void Initialize(std::shared_ptr<CardGroup> group);
    CardGroup& GetGroup() const { return *m_cardGroup; }
    int GetGroupIndex() const { return m_groupIndex; }
    // The player whose skin the cards wear.
    const GamePlayer& GetGamePlayer() const;

    // A hand has both too, but never shows them.
    CardGroupFace& GetFace() const;
    CardGroupSpeechBubble& GetSpeechBubble() const;
    WordLines& GetWordLines() const;

    // The cards as they are shown

    const std::vector<CardPtr>& GetCurrentCards() const { return m_currentCards; }
    int GetCurrentCardCount() const { return static_cast<int>(m_currentCards.size()); }
    // -1 for a card that is not here.
    int GetCurrentCardIndex(const Card& card) const;
    bool GetIsCurrentCard(const Card& card) const { return GetCurrentCardIndex(card) >= 0; }
    // Null outside the row, which is logged.
    CardVisual* GetCardVisual(int index) const;
    // These leave out cards that have no visual.
    std::vector<Handle<CardVisual>> GetCardVisuals() const;
    std::vector<Handle<CardVisual>> GetCardVisuals(const CardIndices& indices) const;
    std::string GetCurrentWord() const { return GetLetters(m_currentCards); }
    StateWord GetStateWord() const { return CardGroup::GetStateWord(m_currentCards); }
    MatchesContainer GetCurrentMatches() const;

    // These change the order only. UpdatePositions sends the cards to their slots.
    void SetCurrentCards(std::vector<CardPtr> cards) { m_currentCards = std::move(cards); }
    void InsertToCurrentCards(CardPtr card, int index);
    bool RemoveCurrentCard(const Card& card);
    // Takes the card away from whichever row shows it, and lays both out.
    void TakeCard(CardVisual& visual, int index);
    // A held card stays under the finger.
    void UpdatePositions() const;

    CardVisual& SpawnCard(CardPtr card, int index);
    // Shows the group's own cards, at rest.
    void ResetCards(bool animate);
    // Deals the cards in again, one after another.
    void PlaySpawn(std::span<const Handle<CardVisual>> visuals) const;
    // Remakes the cards when their player wears another skin now.
    void CosmeticUpdate();
    const PlayerCosmetic& GetCurrentCosmetic() const { return m_playerCosmetic; }
    void ResetCardsToIdle() const;
    void TransitionCardsToDefaultColours() const;

    // Layout

    // In the row's own space, and in the world.
    static Vec2 GetTargetPosition(int index);
    Vec2 GetSlotWorldPosition(int index) const;
    int GetCardsToSpawnCount() const { return m_animatedCardSize; }
    void SetAnimatedCardSize(int size) { m_animatedCardSize = size; }
    int GetSlotCount() const;
    Node& GetCardParent() const { return *m_cardGroupParent; }
    void SnapBacking();
    // The body and the head, in the world.
    Rect GetWorldBounds() const;
    // The body's middle across, and its width, in the row's own space.
    float GetBodyMiddle() const;
    float GetBodyWidth() const;

    // The preview of a drop

    void SetSelectedCard(const CardVisual& held);
    int GetClosestIndex(const CardVisual& visual) const;
    // In each frame of a drag: the one for the row that would take the card, the other for the rest.
    void OnPreviewUpdate(CardVisual& held);
    void OnPreviewNotUpdated(const CardVisual* held);
    // As any finger lifts: the next drag here previews afresh.
    void OnRelease() { m_selectedIndex.reset(); }
    // The glow is fuller in a co-op game. A hand has none.
    void SetGlowActive(bool isActive) const;
    // Makes the move of a card of this row within it, with no animation, as a script may. A drag goes through the
    // card's own Deselect instead. False when there is nothing to move.
    bool OnCardRelease(const CardVisual& visual);

    // Words for the player

    // The same for the whole turn. Null when the cards spell nothing.
    const Word* GetHintWord();
    void ForgetHintWord() { m_hintWord.reset(); }
    virtual std::string GetDescriptionText() const;
    virtual bool GetShouldHideDescriptionText() const;
    void SetSpeechText(SpeechDisplayState state, std::string_view text) const;
    void OnCannotAddCard() const { SetSpeechText(SpeechDisplayState::GROUP_INFO, "Your hand is full"); }
    // Shows the text at that point of the world for a moment.
    void SetBonusText(std::string_view text, Vec2 position);
    // Small and plain, where the bonuses appear, and there until the next bonus: for someone working on the game.
    void ShowNote(std::string_view text);

    void OnTurnCompleteAnimation();

    // For tutorials

    void SetGlowStrongActive(bool isActive) const;
    bool GetIsGlowingStrong() const;
    void AddGroupHighlight(GroupHighlight& highlight);
    void ClearGroupHighlights();

protected:
    void OnCreate() override;
    void OnUpdate() override;

    // From -1 for a head on the left, through 0 for none, to 1 for one on the right.
    int m_headSide = 1;
    bool m_hasDropGlow = true;

private:
    const PlayerCosmetic& GetWantedCosmetic() const;
    void UpdateMatches() const;
    // Grows or shrinks the body to that many slots.
    void UpdateBacking(int slots);
    Routine BounceAnim(int startSlots, int endSlots);
    void SetShownSlots(float slots);

    // An empty row still has room to drop a card into.
    int m_minSlots = 0;
    Handle<Animator> m_animator;
    Handle<Node> m_backing;
    Handle<Node> m_cardGroupParent;
    Handle<CardGroupFace> m_groupFace;
    Handle<CardGroupSpeechBubble> m_speechBubble;
    Handle<WordLines> m_wordLines;
    Handle<Label> m_scoreBonusText;
    // The font size and colour of the bonuses, while a note has taken their place.
    std::optional<std::pair<float, Colour>> m_bonusLook;

    std::shared_ptr<CardGroup> m_cardGroup;
    int m_groupIndex = 0;
    std::vector<CardPtr> m_currentCards;
    PlayerCosmetic m_playerCosmetic;
    // The slots that the row is laid out for, those that its body was last sized for, and those that it covers now.
    int m_animatedCardSize = 0;
    int m_cachedCardCount = -1;
    float m_shownSlots = 0;
    float m_bounceDt = 0.15f;
    Curve m_easeMoveCurve = Curve::Parse("0: 0, 1: 1 smooth");
    RoutineHandle m_bounceAnim;
    // The held card, when it was picked from here and this is a shared board.
    CardPtr m_lentCard;
    // Where the held card was last previewed.
    std::optional<int> m_selectedIndex;
    std::optional<Word> m_hintWord;
    std::vector<Handle<GroupHighlight>> m_groupHighlights;
};

} // namespace glyph
