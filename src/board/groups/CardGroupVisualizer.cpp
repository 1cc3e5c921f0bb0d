/*
 * Draws one row of cards with its backing, head and texts, from a list of shown cards that may
 * differ from the group in the rules. ResetCards copies the group's cards into m_currentCards, and
 * dragging or taking a card then changes that list alone, through InsertToCurrentCards and
 * RemoveCurrentCard. Positions and matches are worked out from it. OnCardRelease is where a drag
 * within the row becomes a move in the game. The backing follows the slot count from OnUpdate
 * through UpdateBacking and BounceAnim to SetShownSlots. Initialize must come first, as it stores
 * the group.
 */
#include "board/groups/CardGroupVisualizer.h"

#include "board/HapticFeedbackManager.h"
#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/GroupHighlight.h"
#include "board/groups/ObjectSorter.h"
#include "board/groups/WordLines.h"
#include "board/hints/CardGroupSpeechBubble.h"
#include "board/sound/SfxManager.h"
#include "core/Lists.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "rules/actions/MoveAction.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/cards/State.h"
#include "rules/modes/PuzzleModeManager.h"
#include "rules/solvers/AutoSolver.h"

namespace glyph {
namespace {

// How far the cards on either side stand back from a held one.
constexpr float GAP = 0.5f;
// From the middle of the slot at that end of the row to the middle of the head, and to its far edge: the board is
// fitted with room for three units beyond the end card's edge, and the head is drawn within them.
constexpr float HEAD_OFFSET = 2.55f;
constexpr float HEAD_REACH = 4;
constexpr float ROW_HEIGHT = 4.2f;
constexpr float DEAL_STAGGER = 0.06f;
constexpr float LONGEST_DEAL = 0.35f;
constexpr float COLOUR_TIME = 0.5f;
constexpr float NOTE_FONT_SIZE = 10;
constexpr const char* NOTE_COLOUR = "#FF9326";

} // namespace

REGISTER_COMPONENT(CardGroupVisualizer);

void CardGroupVisualizer::Describe(ComponentTable<CardGroupVisualizer>& table) {
    table.Field("minSlots", &CardGroupVisualizer::m_minSlots)
        .Field("bounceTime", &CardGroupVisualizer::m_bounceDt)
        .Field("bounceCurve", &CardGroupVisualizer::m_easeMoveCurve)
        .Ref("backing", &CardGroupVisualizer::m_backing)
        .Ref("cards", &CardGroupVisualizer::m_cardGroupParent)
        .Ref("face", &CardGroupVisualizer::m_groupFace)
        .Ref("bubble", &CardGroupVisualizer::m_speechBubble)
        .Ref("wordLines", &CardGroupVisualizer::m_wordLines)
        .Ref("bonusText", &CardGroupVisualizer::m_scoreBonusText);
}

void CardGroupVisualizer::OnCreate() {
    m_animator = GetNode().Require<Animator>();
}

void CardGroupVisualizer::Initialize(std::shared_ptr<CardGroup> group) {
    m_cardGroup = std::move(group);
    m_groupIndex = m_cardGroup->GetIndex();
    // The larger of the two counts, so a row that is not yet full has room for the cards still to
    // come.
    m_animatedCardSize = std::max(m_cardGroup->GetCardsToSpawnCount(), m_cardGroup->GetCardCount());
    GetNode().SetName(m_cardGroup->GetName());
}

// A row that belongs to no player takes the player whose turn is being shown.
const GamePlayer& CardGroupVisualizer::GetGamePlayer() const {
    const GamePlayer* owner = GetState().GetPlayer(m_groupIndex);
    return owner ? *owner : GetAnimatedState().GetAnimatedActivePlayer();
}

CardGroupFace& CardGroupVisualizer::GetFace() const {
    return *m_groupFace;
}

CardGroupSpeechBubble& CardGroupVisualizer::GetSpeechBubble() const {
    return *m_speechBubble;
}

WordLines& CardGroupVisualizer::GetWordLines() const {
    return *m_wordLines;
}

// Compares addresses, so another card with the same letter is not a match. Gives -1 for a card
// that is not shown here.
int CardGroupVisualizer::GetCurrentCardIndex(const Card& card) const {
    const auto place = std::ranges::find(m_currentCards, &card, &CardPtr::get);
    return place == m_currentCards.end() ? -1 : static_cast<int>(place - m_currentCards.begin());
}

// Null has two meanings: an index outside the row, which is logged as an error, or a card that has
// no visual at the moment. Callers have to check.
CardVisual* CardGroupVisualizer::GetCardVisual(int index) const {
    if (GetInsideBounds(m_currentCards, index))
        return GetAnimatedState().FindVisual(*m_currentCards[index]);
    Log::Error("GetCardVisual attempted to use a selectedCardVisual out of bounds: {}, currentCardSize: {}", index,
               m_currentCards.size());
    return nullptr;
}

std::vector<Handle<CardVisual>> CardGroupVisualizer::GetCardVisuals() const {
    std::vector<int> indices(m_currentCards.size());
    std::iota(indices.begin(), indices.end(), 0);
    return GetCardVisuals(CardIndices(std::move(indices)));
}

// Indices outside the row are dropped before GetCardVisual could log them. As cards without a
// visual are dropped too, a place in the result need not be the place in the row.
std::vector<Handle<CardVisual>> CardGroupVisualizer::GetCardVisuals(const CardIndices& indices) const {
    std::vector<Handle<CardVisual>> visuals;
    for (const int index : indices) {
        if (CardVisual* visual = GetInsideBounds(m_currentCards, index) ? GetCardVisual(index) : nullptr)
            visuals.emplace_back(visual);
    }
    return visuals;
}

// Judges the cards as they are shown, with a held card at its preview place, and leaves out the
// words that the tally excludes.
MatchesContainer CardGroupVisualizer::GetCurrentMatches() const {
    const Tally& tally = GetAnimatedState().GetTally();
    return m_cardGroup->GetMatches(m_currentCards,
                                   [&tally](std::string_view word) { return tally.GetIsWordExcluded(word); });
}

// The card is taken out first, so it is never listed twice, and the index counts in the row
// without it. In A, B, C, putting A at 2 gives B, C, A. An index beyond either end is moved to
// that end.
void CardGroupVisualizer::InsertToCurrentCards(CardPtr card, int index) {
    std::erase(m_currentCards, card);
    m_currentCards.insert(m_currentCards.begin() + std::clamp(index, 0, GetCurrentCardCount()), std::move(card));
}

bool CardGroupVisualizer::RemoveCurrentCard(const Card& card) {
    // The result tells whether the card was here, and only then does the strong glow go out.
    if (std::erase_if(m_currentCards, [&card](const CardPtr& each) { return each.get() == &card; }) == 0)
        return false;
    SetGlowStrongActive(false);
    return true;
}

void CardGroupVisualizer::TakeCard(CardVisual& visual, int index) {
    visual.AddToGroup(*this);
    InsertToCurrentCards(visual.GetCard(), index);
    // Every row is laid out again, including this one, but the card is taken only from the others.
    for (const auto& row : GetAnimatedState().GetVisualizers()) {
        if (row != this)
            row->RemoveCurrentCard(*visual.GetCard());
        row->UpdatePositions();
    }
}

void CardGroupVisualizer::UpdatePositions() const {
    // A card without a visual still takes up its index, so its neighbours leave its place open.
    for (int index = 0; index < GetCurrentCardCount(); ++index) {
        CardVisual* visual = GetCardVisual(index);
        if (!visual)
            continue;
        visual->SetIndex(index);
        // A selected card gets its new index but is not moved, as this would pull it away from the
        // player.
        if (!visual->GetIsSelected())
            visual->AnimToLocalPosition(GetTargetPosition(index));
    }
}

CardVisual& CardGroupVisualizer::SpawnCard(CardPtr card, int index) {
    auto& visual = Instantiate<CardVisual>("BoardCard", *m_cardGroupParent);
    visual.Initialize(std::move(card), *this, m_playerCosmetic, index);
    return visual;
}

// Brings the row back to the game's own cards. Visuals that exist are kept and calmed, and missing
// ones are spawned.
void CardGroupVisualizer::ResetCards(bool animate) {
    m_currentCards = m_cardGroup->GetCards();
    m_cardGroup->Reload();
    m_hintWord.reset();
    // A new look cannot be put on a visual that is already there. The old ones are cleaned up, and
    // the loop below spawns replacements wherever it finds none.
    if (!m_playerCosmetic.GetIsSame(GetWantedCosmetic())) {
        for (CardVisual* visual : GetCardVisuals())
            visual->Cleanup();
        m_playerCosmetic = GetWantedCosmetic();
    }
    std::vector<Handle<CardVisual>> spawned;
    for (int index = 0; index < GetCurrentCardCount(); ++index) {
        CardVisual* visual = GetCardVisual(index);
        if (!visual) {
            spawned.emplace_back(SpawnCard(m_currentCards[index], index));
            continue;
        }
        // The visual may have been put in another row since, so it is tied to this one again.
        visual->AddToGroup(*this);
        visual->ResetSwapSelected();
        visual->PlayTransitionToIdle();
    }
    UpdatePositions();
    // Only the new cards are dealt in. Those that were kept just glide to their places.
    if (animate)
        PlaySpawn(spawned);
}

void CardGroupVisualizer::PlaySpawn(std::span<const Handle<CardVisual>> visuals) const {
    if (visuals.empty())
        return;
    SfxManager::Instance().PlaySpawnSound(visuals.front()->GetTileSoundType());
    // Short rows are dealt at the full step, long ones faster, so that the last card starts within
    // 0.35. With 5 cards the step is 0.06, with 10 it is 0.035. The check for an empty list above
    // also keeps this from dividing by zero.
    const float stagger = std::min(DEAL_STAGGER, LONGEST_DEAL / visuals.size());
    for (size_t index = 0; index < visuals.size(); ++index)
        visuals[index]->PlaySpawn(stagger * index);
}

// Without a player entry it gives back the look already in use, so the comparisons in ResetCards
// and CosmeticUpdate find no change.
const PlayerCosmetic& CardGroupVisualizer::GetWantedCosmetic() const {
    const auto& entry = GetGamePlayer().m_playerEntry;
    return entry ? entry->m_cosmetics : m_playerCosmetic;
}

// By the cards on screen, since the game's own may be some moves ahead.
void CardGroupVisualizer::CosmeticUpdate() {
    if (m_playerCosmetic.GetIsSame(GetWantedCosmetic()))
        return;
    // Has to happen while the held card's visual still exists, since all the visuals of this row
    // are about to be cleaned up.
    GetAnimatedState().ReturnHeldCard();
    // SpawnCard reads this member, so it is set before the new visuals are made.
    m_playerCosmetic = GetWantedCosmetic();
    for (CardVisual* visual : GetCardVisuals())
        visual->Cleanup();
    for (int index = 0; index < GetCurrentCardCount(); ++index)
        SpawnCard(m_currentCards[index], index);
    PlaySpawn(GetCardVisuals());
    // The lines were drawn for the visuals that have just been replaced.
    m_wordLines->UpdateWordLines(true);
}

void CardGroupVisualizer::ResetCardsToIdle() const {
    for (CardVisual* visual : GetCardVisuals())
        visual->PlayIdle();
}

void CardGroupVisualizer::TransitionCardsToDefaultColours() const {
    for (CardVisual* visual : GetCardVisuals())
        visual->GetColours().TransitionToDefaultColour(COLOUR_TIME);
}

// Measured from the middle of the first slot, within the parent node of the cards. Index 0 is at
// the origin, and index 3 lies three card widths to the right.
Vec2 CardGroupVisualizer::GetTargetPosition(int index) {
    return {CardVisual::WIDTH * index, 0};
}

Vec2 CardGroupVisualizer::GetSlotWorldPosition(int index) const {
    return m_cardGroupParent->GetWorldTransform().Apply(GetTargetPosition(index));
}

int CardGroupVisualizer::GetSlotCount() const {
    // A card that has been taken out of a shared board keeps its room there until it is dropped.
    const bool hasLentCard = m_lentCard && !GetIsCurrentCard(*m_lentCard);
    // With 7 cards, a minimum of 5 and one card lent out, the 6 left and its kept slot still make
    // 7. A lent card that is back in the row is counted once.
    return std::max({m_minSlots, m_animatedCardSize, GetCurrentCardCount() + (hasLentCard ? 1 : 0)});
}

Rect CardGroupVisualizer::GetWorldBounds() const {
    const float tail = m_backing->GetSize().x / 2;
    const float head = m_headSide != 0 ? HEAD_REACH : tail;
    const float middle = m_shownSlots - 1;
    const float left = m_headSide < 0 ? head : tail;
    const float right = m_headSide < 0 ? tail : head;
    return GetNode().GetWorldTransform().Apply(
        Rect::FromCorners({middle - left, -ROW_HEIGHT / 2}, {middle + right, ROW_HEIGHT / 2}));
}

float CardGroupVisualizer::GetBodyMiddle() const {
    return m_backing->GetLocalPosition().x;
}

float CardGroupVisualizer::GetBodyWidth() const {
    return m_backing->GetSize().x;
}

void CardGroupVisualizer::OnUpdate() {
    // This can run in many frames, but UpdateBacking does nothing until the slot count changes.
    if (GetAnimatedState().GetObjectSorter().UpdateSizes())
        UpdateBacking(GetSlotCount());
}

void CardGroupVisualizer::SnapBacking() {
    // A bounce left running would overwrite the width again in the next frame.
    m_bounceAnim.Stop();
    m_cachedCardCount = GetSlotCount();
    SetShownSlots(static_cast<float>(m_cachedCardCount));
}

// The cached count is the one being bounced to, not the width on screen. A bounce under way is
// therefore not started again for the same count.
void CardGroupVisualizer::UpdateBacking(int slots) {
    if (slots == m_cachedCardCount)
        return;
    RestartRoutine(m_bounceAnim, BounceAnim(std::exchange(m_cachedCardCount, slots), slots));
}

// From the count that it was last sized for, as a bounce that is cut short has been overtaken anyway.
Routine CardGroupVisualizer::BounceAnim(int startSlots, int endSlots) {
    const auto start = static_cast<float>(std::max(startSlots, 0));
    for (float elapsed = 0; elapsed <= m_bounceDt;) {
        // Time is added before the size is set, so the last pass lies beyond the bounce time and
        // evaluates the curve at its end. A bounce time of 0 goes straight to the end as well.
        elapsed += Time::GetDelta();
        // From 5 to 7 slots, a curve value of 0.5 gives 6. The clamp keeps a curve that overshoots
        // from stretching the row past its target.
        SetShownSlots(Lerp(start, static_cast<float>(endSlots),
                           Clamp01(m_easeMoveCurve.Evaluate(m_bounceDt > 0 ? elapsed / m_bounceDt : 1))));
        co_await NextFrame();
    }
}

// Takes fractions too, as the bounce passes through them. For 5 slots the span is 4 card widths,
// the body is 6 wide, and its middle lies 2 widths from the first slot.
void CardGroupVisualizer::SetShownSlots(float slots) {
    m_shownSlots = slots;
    // Between the middles of the first and the last slot. The body reaches on under the head.
    const float span = CardVisual::WIDTH * (m_shownSlots - 1);
    m_backing->SetSizeDelta({span + 2 * CardVisual::WIDTH, m_backing->GetSizeDelta().y});
    m_backing->SetLocalPosition({span / 2, 0});
    m_groupFace->GetNode().SetLocalPosition({m_headSide < 0 ? -HEAD_OFFSET : span + HEAD_OFFSET, 0});
}

void CardGroupVisualizer::SetSelectedCard(const CardVisual& held) {
    // Forgets the last drop place, so that the first preview counts as a change.
    m_selectedIndex.reset();
    // Only a shared row keeps room for a card that has been lifted.
    if (dynamic_cast<SharedGroup*>(m_cardGroup.get()))
        m_lentCard = held.GetCard();
    HapticFeedbackManager::Instance().FeatherShake();
}

// Rounds to the nearest slot: 2.6 card widths give 3. The result may lie one past the last card or
// in an empty slot, so both callers limit it further.
int CardGroupVisualizer::GetClosestIndex(const CardVisual& visual) const {
    const float x = m_cardGroupParent->ToLocal(visual.GetNode().GetWorldPosition()).x;
    return std::clamp(RoundToInt(x / CardVisual::WIDTH), 0, std::max(GetCurrentCardCount(), m_animatedCardSize));
}

void CardGroupVisualizer::OnPreviewUpdate(CardVisual& held) {
    m_animator->SetBool("selected", m_hasDropGlow);
    const bool isHere = GetIsCurrentCard(*held.GetCard());
    // A card that is already in the row can go no further than the last place, a newcomer may go
    // behind it. With 5 cards shown, that is 4 or 5.
    const int heldIndex = std::min(GetClosestIndex(held), GetCurrentCardCount() - (isHere ? 1 : 0));
    // The new index is stored either way. The rest is skipped while the card stays over the same
    // slot, or the sound and the search for matches would run on each update.
    if (std::exchange(m_selectedIndex, heldIndex) == heldIndex && isHere)
        return;

    SfxManager::Instance().PlayMatchPlonk(1);
    InsertToCurrentCards(held.GetCard(), heldIndex);
    for (int index = 0; index < GetCurrentCardCount(); ++index) {
        CardVisual* visual = GetCardVisual(index);
        if (!visual)
            continue;
        visual->SetIndex(index);
        // The cards on both sides step half a unit away from the held one, which itself stays with
        // the player.
        if (index != heldIndex)
            visual->SetTargetPos(GetTargetPosition(index) + Vec2(index < heldIndex ? -GAP : GAP, 0));
    }
    UpdateMatches();
}

void CardGroupVisualizer::OnPreviewNotUpdated(const CardVisual* held) {
    SetGlowActive(false);
    // The glow stays lit only while a card would land here.
    m_animator->SetBool("selected", false);
    if (!held) {
        // Nothing is held any more, so the slot kept for a lent card can go too.
        m_lentCard.reset();
        m_selectedIndex.reset();
    } else if (RemoveCurrentCard(*held->GetCard())) {
        UpdatePositions();
        UpdateMatches();
    }
}

void CardGroupVisualizer::SetGlowActive(bool isActive) const {
    // Lights up only in co-op games, and only in a row that has such a glow.
    if (m_hasDropGlow)
        m_animator->SetBool("Opaque", isActive && GetState().GetIsCoopMode());
}

// Returns true only if a move was made. A card of another group, or one dropped back on its own
// place, changes nothing in the game.
bool CardGroupVisualizer::OnCardRelease(const CardVisual& visual) {
    m_selectedIndex.reset();
    const CardPtr& card = visual.GetCard();
    if (!card || card->GetGroup() != m_cardGroup.get())
        return false;
    // Taken from the game's group, because the preview has already moved the card in
    // m_currentCards.
    const int startIndex = card->GetIndex();
    // The card stays in this group, so the last place it can reach is the count less one.
    const int newIndex = std::clamp(GetClosestIndex(visual), 0, m_cardGroup->GetCardCount() - 1);
    if (startIndex == newIndex)
        return false;
    State& state = GetState();
    const int groupIndex = state.GetGroupIndex(*m_cardGroup);
    state.DoGameAction(MoveActionData(startIndex, newIndex, groupIndex, groupIndex).CreateAction());
    return true;
}

void CardGroupVisualizer::UpdateMatches() const {
    m_wordLines->UpdateWordLines();
    // Reads the lines that were updated just above, so the shake tells whether the cards now form
    // a match.
    if (m_wordLines->GetLines().empty())
        HapticFeedbackManager::Instance().FeatherShake();
    else
        HapticFeedbackManager::Instance().MatchShake();
}

// Picks one of the possible words and keeps it until it is forgotten, so repeated calls give the
// same one. The pointer leads into m_hintWord and must not be used after that is reset. If there
// are no words it returns null and looks again on the next call.
const Word* CardGroupVisualizer::GetHintWord() {
    if (!m_hintWord) {
        const std::vector<Word> words = AutoSolver::GetPossibleWords(GetState());
        if (words.empty())
            return nullptr;
        // Seeded from the game's own state, so the same list of words in the same state leads to
        // the same hint.
        m_hintWord =
            words.at(CustomRandom(GetState().GetWordState().m_randomSeed).Range(0, static_cast<int>(words.size())));
    }
    return &*m_hintWord;
}

std::string CardGroupVisualizer::GetDescriptionText() const {
    if (dynamic_cast<CollectableGroup*>(m_cardGroup.get()))
        return "I can only hold powerups!";
    if (const auto* puzzle = GetAnimatedState().GetModeManager<PuzzleModeManager>();
        puzzle && !puzzle->GetTargetWord().empty())
        return "You can spell " + puzzle->GetTargetWord();
    // Uses a hint only if GetHintWord has found one before. It does not search by itself.
    if (m_hintWord)
        return "You can spell " + m_hintWord->m_text;
    return fmt::format("I can only hold {} letters!", m_cardGroup->GetCardsToSpawnCount());
}

bool CardGroupVisualizer::GetShouldHideDescriptionText() const {
    return !m_hintWord || GetAnimatedState().GetActionPlayer().GetIsAnimating();
}

void CardGroupVisualizer::SetSpeechText(SpeechDisplayState state, std::string_view text) const {
    m_speechBubble->SetText(text);
    m_speechBubble->SetDisplayState(state);
}

void CardGroupVisualizer::SetBonusText(std::string_view text, Vec2 position) {
    Node& holder = *m_scoreBonusText->GetNode().GetParent();
    // Bonus and note share one label. If a note has changed it, its size, colour and animator are
    // restored first, and the saved look is used up.
    if (const auto look = std::exchange(m_bonusLook, std::nullopt)) {
        m_scoreBonusText->SetFontSize(look->first);
        m_scoreBonusText->SetColour(look->second);
        holder.Require<Animator>().SetEnabled(true);
    }
    m_scoreBonusText->SetText(text);
    // Cancels the row's own scale, so the text is equally large in small and large rows.
    holder.SetScale(1.0f / GetNode().GetScale());
    holder.SetWorldPosition(position);
    holder.Require<Animator>().Restart("FadeAnimation");
}

void CardGroupVisualizer::ShowNote(std::string_view text) {
    Node& holder = *m_scoreBonusText->GetNode().GetParent();
    // Saved only for the first of several notes, as a second one would otherwise store the note's
    // look as that of the bonus.
    if (!m_bonusLook)
        m_bonusLook = {m_scoreBonusText->GetFontSize(), m_scoreBonusText->GetColour()};
    // The fade animation must not run on, or it could change the opacity that is set below.
    holder.Require<Animator>().SetEnabled(false);
    holder.SetScale(Vec2(1));
    holder.SetOpacity(1);
    m_scoreBonusText->GetNode().SetOpacity(1);
    // Escaped so that the text appears letter for letter, even where it looks like markup.
    m_scoreBonusText->SetText(EscapeMarkup(text));
    m_scoreBonusText->SetFontSize(NOTE_FONT_SIZE);
    m_scoreBonusText->SetColour(Colour::Parse(NOTE_COLOUR));
}

void CardGroupVisualizer::OnTurnCompleteAnimation() {
    UpdatePositions();
    // A word found for the old turn may no longer be possible in the next.
    ForgetHintWord();
}

void CardGroupVisualizer::SetGlowStrongActive(bool isActive) const {
    m_animator->SetBool("glowActive", isActive);
}

bool CardGroupVisualizer::GetIsGlowingStrong() const {
    return m_animator->GetBool("glowActive");
}

void CardGroupVisualizer::AddGroupHighlight(GroupHighlight& highlight) {
    m_groupHighlights.emplace_back(highlight);
}

void CardGroupVisualizer::ClearGroupHighlights() {
    for (GroupHighlight* highlight : std::exchange(m_groupHighlights, {})) {
        // A highlight may have gone on its own in the meantime, which leaves its handle empty.
        if (highlight)
            highlight->Cleanup();
    }
}

} // namespace glyph
