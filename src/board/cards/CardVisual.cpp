/*
 * Moves a card by the finger while it is held, by a routine while one runs, and otherwise by a
 * loose pursuit of m_targetPos. The node holds the card's true place, while the pose carries a
 * lag, tilt and scale that the late update works out. A drop ends either in a move handed to the
 * animated state or in a return to the slot it was picked from. Once m_clearing is set,
 * AnimToLocalPosition and RestartState do nothing. Initialize has to come first, since it fills
 * handles that the other methods use.
 */
#include "board/cards/CardVisual.h"

#include "board/cards/CardLabels.h"
#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/looks/CardLook.h"
#include "board/looks/PreviewRenderer.h"
#include "board/sound/SfxManager.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "rules/actions/MoveAction.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

// Positions in the colour cycle.
constexpr int SWAP_COLOUR = 0;
constexpr int CANCEL_COLOUR = 1;
constexpr float SWAP_COLOUR_TIME = 0.3f;
constexpr float COLOUR_TIME = 0.5f;
constexpr float LONG_CANCEL_TIME = 15;

constexpr float EAT_TIME = 0.2f;
constexpr float EATEN_SCALE = 0.3f;
constexpr float SNAP_DISTANCE_SQUARED = 0.1f;

// Shares of a gap that one frame closes.
constexpr float SCALE_SHARE = 0.15f;
constexpr float LAG_SHARE = 0.35f;
constexpr float TILT_SHARE = 0.2f;
// A card leans into its movement: degrees for each unit a second, and at most.
constexpr float TILT_PER_SPEED = 0.55f;
constexpr float MAX_TILT = 16;

constexpr int RESTING_ORDER = 0;
constexpr int CARRIED_ORDER = 20;
// With the board's 10 added, a held card is at 50 or 60, above a carried one at 20 or 30 and a
// resting one at 0 or 10.
constexpr int HELD_ORDER = 50;
// Added for the board's own row, which is drawn over the others: over hands, in a co-op game.
constexpr int BOARD_ORDER = 10;

} // namespace

REGISTER_COMPONENT(CardVisual);

void CardVisual::Describe(ComponentTable<CardVisual>& table) {
    table.Field("animTime", &CardVisual::m_animTime)
        .Field("easeTime", &CardVisual::m_easeTime)
        .Field("selectedSize", &CardVisual::m_selectedSize)
        .Field("moveSmoothing", &CardVisual::m_moveSmoothing)
        .Field("resetAnimTime", &CardVisual::m_resetAnimTime)
        .Field("pressOffset", &CardVisual::m_pressOffset)
        .Field("moveCurve", &CardVisual::m_moveCurve)
        .Field("easeCurve", &CardVisual::m_easeCurve)
        .Field("eatCurve", &CardVisual::m_eatCurve)
        .Ref("pose", &CardVisual::m_pose)
        .Ref("skin", &CardVisual::m_skinParent)
        .Ref("ghost", &CardVisual::m_ghost)
        .Ref("ghostImage", &CardVisual::m_ghostImage)
        .Ref("ghostLetter", &CardVisual::m_ghostLetter)
        .Operation("Cleanup", &CardVisual::Cleanup)
        .Operation("OnCancelAnimComplete", &CardVisual::OnCancelAnimComplete)
        .Operation("OnIdlePlayed", &CardVisual::OnIdlePlayed);
}

// The order matters: the labels and colours need m_look, and the render order needs m_row.
// m_startSize is read before UpdatePose begins to scale the pose, so it is the size at rest.
void CardVisual::Initialize(CardPtr card, CardGroupVisualizer& row, const PlayerCosmetic& cosmetic, int index) {
    m_animator = GetNode().Require<Animator>();
    m_colours = GetNode().Require<CardColours>();
    m_previewAnimator = m_ghost->Require<Animator>();
    m_startSize = m_pose->GetNode().GetScale();
    m_card = std::move(card);
    m_row = row;
    m_look = CardLook::Create(*m_skinParent, cosmetic);
    m_material = SfxManager::GetTileSoundType(cosmetic.m_cardSkin);
    m_colours->Initialize(*m_look);
    SetupPreviewSprite(*m_ghostImage, cosmetic);
    m_targetPos = CardGroupVisualizer::GetTargetPosition(index);
    m_lastX = m_targetPos.x;
    GetNode().SetLocalPosition(m_targetPos);
    SetRenderOrder(RESTING_ORDER);
    SetIndex(index);
    UpdateCardLabels(m_card->GetTile());
    GetAnimatedState().AddVisual(*this);
}

void CardVisual::Cleanup() {
    GetNode().SetActive(false);
    GetNode().Destroy();
}

CardGroupVisualizer& CardVisual::GetParentVisualizer() const {
    return *m_row;
}

// The world position is read before the parent changes and put back after it. The pose is scaled
// by the old row's scale over the new one's, so going from a row of scale 1 to one of 0.5 doubles
// it, and UpdatePose then eases it to its usual size.
void CardVisual::AddToGroup(CardGroupVisualizer& row) {
    if (m_row == &row)
        return;
    const Vec2 position = GetNode().GetWorldPosition();
    const Vec2 growth = m_row->GetNode().GetScale() / row.GetNode().GetScale();
    m_row = row;
    GetNode().SetParent(row.GetCardParent());
    GetNode().SetWorldPosition(position);
    m_pose->GetNode().SetScale(m_pose->GetNode().GetScale() * growth);
    // The local x has changed with the parent, and the old one would read as a burst of speed and
    // tilt the card.
    m_lastX = GetNode().GetLocalPosition().x;
    // Applied again, since the board's addition depends on the row.
    SetRenderOrder(m_order);
}

void CardVisual::SetRenderOrder(int order) {
    m_order = order;
    const bool isOnBoard = m_row && m_row->GetGroupIndex() == GetState().GetBoardGroupIndex();
    m_pose->SetOrder(order + (isOnBoard ? BOARD_ORDER : 0));
}

void CardVisual::SetIndex(int index) {
    if (std::exchange(m_cachedIndex, index) != index)
        GetNode().SetName(fmt::format("Card_{}_{}", m_card->GetTile().m_value, index));
}

CardLook& CardVisual::GetLook() const {
    return *m_look;
}

void CardVisual::UpdateCardLabels() {
    ShowLabels(EscapeMarkup(m_tile.m_value), m_tile);
}

void CardVisual::UpdateCardLabels(Tile tile) {
    m_tile = std::move(tile);
    UpdateCardLabels();
}

// A score of 0 or less blanks both labels, and DISABLED blanks the letter alone. The ghost copies
// the letter's final text, so the two agree.
void CardVisual::ShowLabels(const std::string& letter, const Tile& tile) {
    const CardType cardType = m_card->GetCardType();
    m_look->SetCardType(cardType);
    m_look->GetLetter().SetText(tile.m_score > 0 && cardType != CardType::DISABLED ? letter : "");
    m_ghostLetter->SetText(m_look->GetLetter().GetText());
    m_look->GetScore().SetText(tile.m_score > 0
                                   ? GetCardScoreText(tile, cardType, GetAnimatedState().GetAnimatedActivePlayer(),
                                                      GetHud().GetHasRareLetterMission())
                                   : "");
}

void CardVisual::TransitionToSwapSelected(const Tile& tile) {
    ShowLabels(
        fmt::format("<color=#FFFFFF>{}</color><size=5>\n\n</size>{}", tile.m_value, EscapeMarkup(m_tile.m_value)),
        tile);
    m_colours->TransitionToColour(SWAP_COLOUR, SWAP_COLOUR_TIME);
}

void CardVisual::ResetSwapSelected() {
    UpdateCardLabels(m_card->GetTile());
    m_colours->TransitionToDefaultColour(COLOUR_TIME);
}

void CardVisual::SetTargetPos(Vec2 position) {
    StopAnimationRoutine();
    m_targetPos = position;
}

// A request for the place it already has, or is gliding to, is dropped, so repeated calls do not
// restart the glide. A card just dropped is the exception: it needs the routine even at its slot,
// to play the landing and go back to the resting order.
void CardVisual::AnimToLocalPosition(Vec2 position) {
    const bool eases = std::exchange(m_easesNextMove, false);
    const bool isOnItsWay = m_targetPos == position && (GetIsAnimating() || GetNode().GetLocalPosition() == position);
    if (m_clearing || (isOnItsWay && !m_isLanding))
        return;
    m_targetPos = position;
    m_velocity = Vec2(0);
    if (eases)
        SetRenderOrder(CARRIED_ORDER);
    RestartRoutine(m_moveRoutine, MoveToSlot(eases ? m_easeTime : m_animTime, eases ? m_easeCurve : m_moveCurve));
}

// Takes the curve by value, so the routine keeps its own copy across frames. The start is fixed,
// but m_targetPos is read anew in each frame.
Routine CardVisual::MoveToSlot(float time, Curve curve) {
    const Vec2 start = GetNode().GetLocalPosition();
    for (float elapsed = 0; elapsed < time;) {
        co_await NextFrame();
        elapsed += Time::GetDelta();
        const float share = Clamp01(curve.Evaluate(elapsed / time));
        GetNode().SetLocalPosition(Lerp(start, m_targetPos, share));
        // The landing starts within the last tenth of the way, and clearing the flag makes it play
        // once.
        if (share > 0.9f && std::exchange(m_isLanding, false))
            PlayLand();
    }
    SetRenderOrder(RESTING_ORDER);
}

// Cancels the landing too and returns the card to the resting order, so callers that want another
// order have to set it afterwards, as Select and BeEaten do.
void CardVisual::StopAnimationRoutine() {
    m_moveRoutine.Stop();
    m_isLanding = false;
    SetRenderOrder(RESTING_ORDER);
}

Routine CardVisual::BeEaten(Handle<Node> mouth) {
    StopAnimationRoutine();
    // Keeps Follow and new moves from pulling the card away from the mouth.
    m_clearing = true;
    SetRenderOrder(CARRIED_ORDER);
    const Vec2 start = GetNode().GetWorldPosition();
    for (float elapsed = 0; elapsed < EAT_TIME;) {
        co_await NextFrame();
        elapsed += Time::GetDelta();
        const float share = Clamp01(m_eatCurve.Evaluate(elapsed / EAT_TIME));
        GetNode().SetWorldPosition(Lerp(start, mouth->GetWorldPosition(), share));
        // Squared, so the card shrinks late: at a share of 0.5 its scale is still 1 - 0.7 * 0.25 =
        // 0.825.
        GetNode().SetScale(Vec2(Lerp(1.0f, EATEN_SCALE, share * share)));
    }
}

void CardVisual::Select(Vec2 position, bool reselected) {
    StopAnimationRoutine();
    m_isSelected = true;
    m_resetting = reselected;
    m_pickedIndex = m_row->GetCurrentCardIndex(*m_card);
    m_card->Select();
    m_look->SetIsHeld(true);
    m_animator->SetBool("held", true);
    SetRenderOrder(HELD_ORDER);
    SfxManager::Instance().PlayTileLiftSound(m_material);
    // Comes before the card jumps, so that the ring marks where the card was picked up and not
    // where the finger is.
    ShowSelectSprite();
    const Vec2 under = GetNode().GetParent()->ToLocal(position + m_pressOffset);
    if (!reselected)
        return JumpTo(under);
    m_startResetPos = GetNode().GetLocalPosition();
    m_resetPosTime = 0;
    m_targetPos = under;
}

// During the glide only its end is moved, as ResetToPosition writes the node's place in each
// update and would undo a change made here.
void CardVisual::SetPosition(Vec2 position) {
    if (m_resetting)
        m_targetPos = GetNode().GetParent()->ToLocal(position + m_pressOffset);
    else
        GetNode().SetWorldPosition(position + m_pressOffset);
}

// By the real clock, as the finger is not slowed down with the game.
void CardVisual::ResetToPosition(Vec2 target) {
    m_resetPosTime += Time::GetRealDelta();
    // A reset time of 0 counts as finished, which avoids the division and ends the glide in its
    // first frame.
    const float share = m_resetAnimTime > 0 ? m_resetPosTime / m_resetAnimTime : 1;
    GetNode().SetLocalPosition(Lerp(m_startResetPos, target, SmoothStep(share)));
    m_resetting = share < 1;
}

// The lag takes up the jump: from x 2 to x 5 it gains -3, so the picture is still drawn at 2, and
// UpdatePose then lets it catch up.
void CardVisual::JumpTo(Vec2 position) {
    m_lag += GetNode().GetLocalPosition() - position;
    GetNode().SetLocalPosition(position);
}

// Leaves the render order as it was, so the card stays above the others until MoveToSlot ends.
// m_isLanding is what makes AnimToLocalPosition start that routine even for a card already at its
// slot.
void CardVisual::Release() {
    m_isSelected = false;
    m_resetting = false;
    m_isLanding = true;
    m_card->Deselect();
    m_look->SetIsHeld(false);
    m_animator->SetBool("held", false);
    SfxManager::Instance().PlayTileDropSound(m_material);
}

void CardVisual::Deselect() {
    AnimatedState& view = GetAnimatedState();
    const CardGroupVisualizer* target = view.GetClosestGroup(*this);
    if (!target || !view.GetCanSelectCards())
        return ResetBackToOriginalPosition();
    const bool staysInRow = target == m_row;
    // The last index in its own row is one less, as the card already counts there: with 5 cards it
    // is 4 at home, and 5, after the last, in another row.
    const int index =
        std::min(target->GetClosestIndex(*this), target->GetGroup().GetCardCount() - (staysInRow ? 1 : 0));
    if (staysInRow && index == m_pickedIndex)
        return ResetBackToOriginalPosition();

    // The move is played from the order that it was made in, like any other.
    Release();
    // Taken out of every row's current order and put back at the picked slot, since the move's
    // indices count from there.
    for (const auto& row : view.GetVisualizers())
        row->RemoveCurrentCard(*m_card);
    m_row->InsertToCurrentCards(m_card, m_pickedIndex);
    view.Play(MoveActionData(m_pickedIndex, index, m_row->GetGroupIndex(), target->GetGroupIndex()).CreateAction());
}

void CardVisual::ResetBackToOriginalPosition() {
    Release();
    m_row->TakeCard(*this, m_pickedIndex);
    GetAnimatedState().UpdateWordLines();
}

bool CardVisual::GetIsSelectable() const {
    return !m_clearing && m_card->GetIsSelectable() && m_row->GetGroup().GetCanSelect();
}

void CardVisual::OnUpdate() {
    if (!m_clearing && !m_isSelected && !GetIsAnimating())
        Follow();
    if (m_resetting)
        ResetToPosition(m_targetPos);
}

// SmoothDamp slows as it nears the target, so the last stretch, about 0.32 units, is closed by a
// jump. JumpTo passes the remainder to the lag, and the picture does not twitch.
void CardVisual::Follow() {
    const Vec2 position = GetNode().GetLocalPosition();
    if (position == m_targetPos)
        return;
    GetNode().SetLocalPosition(SmoothDamp(position, m_targetPos, m_velocity, m_moveSmoothing, Time::GetDelta()));
    if (const Vec2 gap = m_targetPos - GetNode().GetLocalPosition(); glm::dot(gap, gap) < SNAP_DISTANCE_SQUARED) {
        m_velocity = Vec2(0);
        JumpTo(m_targetPos);
    }
}

void CardVisual::OnLateUpdate() {
    UpdatePose();
    UpdateGhost();
}

// By the real clock, so that a card answers the finger at any speed of the game.
void CardVisual::UpdatePose() {
    const float delta = Time::GetRealDelta();
    if (delta <= 0)
        return;
    Node& pose = m_pose->GetNode();
    m_lag = glm::length(m_lag) < 0.005f ? Vec2(0) : m_lag * (1 - GetFrameShare(LAG_SHARE, delta));
    const float x = GetNode().GetLocalPosition().x + m_lag.x;
    // Measures the picture, lag included, so a jump of the node alone causes no tilt.
    const float speed = (x - std::exchange(m_lastX, x)) / delta;
    // Moving right at 10 units a second leans a held card towards -5.5 degrees and a loose one
    // towards -2.2; the limits are 16 and 6.4.
    const float tilt = std::clamp(-speed * TILT_PER_SPEED, -MAX_TILT, MAX_TILT) * (m_isSelected ? 1 : 0.4f);
    const float rotation = Lerp(pose.GetRotation(), tilt, GetFrameShare(TILT_SHARE, delta));
    const Vec2 size = m_startSize * (m_isSelected ? m_selectedSize : 1.0f);
    pose.SetLocalPosition(m_lag);
    pose.SetRotation(std::abs(rotation) < 0.02f ? 0 : rotation);
    pose.SetScale(Lerp(pose.GetScale(), size, GetFrameShare(SCALE_SHARE, delta)));
}

// Under the card, on the row that it would drop into, or at its slot while it glides there.
void CardVisual::UpdateGhost() {
    const CardGroupVisualizer* row = m_isSelected ? GetAnimatedState().GetClosestGroup(*this) : m_row.Get();
    m_ghost->SetActive(row && (m_isSelected || m_isLanding));
    if (!m_ghost->GetIsActive())
        return;
    const Node& parent = *GetNode().GetParent();
    const Vec2 card = GetNode().GetWorldPosition();
    const float rowY = row->GetSlotWorldPosition(0).y;
    m_ghost->SetWorldPosition(GetIsAnimating() ? Vec2(parent.GetWorldTransform().Apply(m_targetPos).x, rowY)
                                               : Vec2(card.x, rowY));
    m_ghost->SetScale(row->GetNode().GetScale() / m_row->GetNode().GetScale());
    m_previewAnimator->SetFloat("Blend", glm::distance(m_ghost->GetWorldPosition(), card));
}

// Stops a spawn that is still waiting, which would otherwise start Card_Spawn over the new state.
void CardVisual::RestartState(std::string_view state) {
    if (m_clearing)
        return;
    m_spawnRoutine.Stop();
    m_animator->Restart(state);
}

// The card is hidden until the delay is over. RestartState also ends an earlier wait, so the new
// routine has to be started after it.
void CardVisual::PlaySpawn(float delay) {
    RestartState("Card_Hidden");
    m_spawnRoutine = StartRoutine(SpawnAfter(delay));
}

Routine CardVisual::SpawnAfter(float delay) {
    co_await WaitSeconds(delay);
    m_animator->Restart("Card_Spawn");
}

void CardVisual::PlayIdle() {
    if (!m_animator->GetIsInState("Card_Idle"))
        RestartState("Card_Idle");
}

void CardVisual::PlayTransitionToIdle() {
    if (!m_clearing)
        m_animator->SetBool("cancelling", true);
}

void CardVisual::OnIdlePlayed() {
    m_animator->SetBool("cancelling", false);
}

void CardVisual::Flash() {
    RestartState("Card_Flash");
    m_animator->SetBool("cancelling", false);
}

void CardVisual::FlashFast() {
    RestartState("Card_FlashFast");
    m_animator->SetBool("cancelling", false);
}

void CardVisual::PlayCancel() {
    RestartState("Card_Cancel");
    // Blocks ChangeToRegularSprite until OnCancelAnimComplete, which clears it before asking for
    // the regular colours.
    m_cancelling = true;
    m_colours->TransitionToColour(CANCEL_COLOUR, COLOUR_TIME);
}

void CardVisual::OnCancelAnimComplete() {
    m_cancelling = false;
    ChangeToRegularSprite();
}

void CardVisual::ChangeToRegularSprite() {
    if (!m_cancelling)
        m_colours->ChangeToRegularSprite();
}

void CardVisual::PlayLongCancel() {
    m_colours->TransitionToDefaultColour(LONG_CANCEL_TIME);
}

void CardVisual::PlayLand() {
    m_animator->Restart("Card_Land");
}

void CardVisual::Combine() {
    // Comes before m_clearing is set, as RestartState would refuse it afterwards.
    RestartState("Card_Combine");
    StopAnimationRoutine();
    m_clearing = true;
}

void CardVisual::ShowSelectSprite() {
    Instantiate("SelectSprite", *GetNode().GetParent()).SetLocalPosition(GetNode().GetLocalPosition());
}

} // namespace glyph
