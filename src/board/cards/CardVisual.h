// One card on screen. It shows its letter, follows the finger, glides to its slot, and turns a drop into a move.
#pragma once

#include "board/cards/CardColours.h"
#include "board/game/BoardPart.h"
#include "engine/math/Curve.h"
#include "rules/cards/Card.h"

namespace glyph {

class Animator;
class CardGroupVisualizer;
class CardLook;
class Image;
class Label;
class SortingGroup;
enum class TileSoundType;
struct PlayerCosmetic;

class CardVisual : public BoardPart {
public:
    // Slots are this far apart, in a row's own units.
    static constexpr float WIDTH = 2;

    static void Describe(ComponentTable<CardVisual>& table);

    void Initialize(CardPtr card, CardGroupVisualizer& row, const PlayerCosmetic& cosmetic, int index);
    const CardPtr& GetCard() const { return m_card; }
    void SetCard(CardPtr card) { m_card = std::move(card); }
    void Cleanup();

    // The row that it hangs from, and the slot it was last given.
    CardGroupVisualizer& GetParentVisualizer() const;
    // It stays where it is on screen.
    void AddToGroup(CardGroupVisualizer& row);
    int GetCachedIndex() const { return m_cachedIndex; }
    void SetIndex(int index);
    TileSoundType GetTileSoundType() const { return m_material; }

    // Labels

    // The letter as it is shown, which may lag behind the card's.
    const Tile& GetTile() const { return m_tile; }
    CardLook& GetLook() const;
    void UpdateCardLabels();
    void UpdateCardLabels(Tile tile);
    // Shows the letter on offer above the card's own.
    void TransitionToSwapSelected(const Tile& tile);
    void ResetSwapSelected();

    // Movement. Places are in the row's space unless they say otherwise.

    // Follows the place loosely.
    void SetTargetPos(Vec2 position);
    Vec2 GetTargetPos() const { return m_targetPos; }
    void AnimToLocalPosition(Vec2 position);
    void StopAnimationRoutine();
    bool GetIsAnimating() const { return m_moveRoutine.GetIsRunning(); }
    // The next move eases in and out, as one that the player did not make.
    void UseEaseCurve() { m_easesNextMove = true; }
    // Flies into the mouth, which may be moving. It is for the card itself to run, so that it ends with it.
    Routine BeEaten(Handle<Node> mouth);

    // Dragging. Positions are the finger's, in the world.

    // A card picked up again on its way to its slot glides under the finger rather than jumping there.
    void Select(Vec2 position, bool reselected = false);
    void SetPosition(Vec2 position);
    // Makes the move, or goes back to its place when there is none to make.
    void Deselect();
    void ResetBackToOriginalPosition();
    bool GetIsSelected() const { return m_isSelected; }
    bool GetIsSelectable() const;

    // Looks

    CardColours& GetColours() const { return *m_colours; }
    void PlaySpawn(float delay = 0);
    void PlayIdle();
    // Lets whatever state it is in run back to idle.
    void PlayTransitionToIdle();
    void PlayPreMatch() { RestartState("Card_PreMatch"); }
    void PlayPreMatchShortened() { RestartState("Card_PreMatch130"); }
    void PlayMove() { RestartState("Card_Move"); }
    void PlayCascade() { RestartState("Card_Cascade"); }
    // Its colours stay those of the cancel until the state has played out.
    void PlayCancel();
    void ChangeToRegularSprite();
    void PlayLongCancel();
    void PlayQuickCancel() { RestartState("Card_QuickCancel"); }
    void PlayMoveDownCancel() { RestartState("Card_MoveDownCancel"); }
    void Flash();
    void FlashFast();
    void PlayLand();
    // Shrinks away, and is gone.
    void Combine();
    // Combining or being eaten.
    bool GetIsClearing() const { return m_clearing; }
    // Plays the ring that marks a card as taken up.
    void ShowSelectSprite();

private:
    void OnUpdate() override;
    void OnLateUpdate() override;

    // Events of its clips.
    void OnCancelAnimComplete();
    void OnIdlePlayed();

    void ShowLabels(const std::string& letter, const Tile& tile);
    void SetRenderOrder(int order);
    void ResetToPosition(Vec2 target);
    void RestartState(std::string_view state);
    Routine SpawnAfter(float delay);
    Routine MoveToSlot(float time, Curve curve);
    void Follow();
    // The card is there at once, while its picture catches up.
    void JumpTo(Vec2 position);
    void Release();
    void UpdatePose();
    void UpdateGhost();

    float m_animTime = 0.5f;
    float m_easeTime = 0.5f;
    float m_selectedSize = 1.2f;
    float m_moveSmoothing = 0.2f;
    float m_resetAnimTime = 0.2f;
    // A held card rides this far above the finger.
    Vec2 m_pressOffset{0, 1};
    Curve m_moveCurve;
    Curve m_easeCurve;
    Curve m_eatCurve;

    Handle<Animator> m_animator;
    Handle<CardColours> m_colours;
    Handle<SortingGroup> m_pose;
    Handle<Node> m_skinParent;
    Handle<Node> m_ghost;
    Handle<Animator> m_previewAnimator;
    Handle<Image> m_ghostImage;
    Handle<Label> m_ghostLetter;
    Handle<CardLook> m_look;

    CardPtr m_card;
    Handle<CardGroupVisualizer> m_row;
    Tile m_tile;
    TileSoundType m_material{};
    int m_cachedIndex = -1;
    // The slot it was picked from.
    int m_pickedIndex = 0;
    Vec2 m_targetPos{0};
    Vec2 m_velocity{0};
    // How far the picture is behind the card, and where the card was in the last frame.
    Vec2 m_lag{0};
    float m_lastX = 0;
    // The picture's size at rest; a held card grows to m_selectedSize times it.
    Vec2 m_startSize{1};
    // The reset road: where it started from, and for how long it has been under way.
    Vec2 m_startResetPos{0};
    float m_resetPosTime = 0;
    bool m_resetting = false;
    int m_order = 0;
    RoutineHandle m_moveRoutine;
    RoutineHandle m_spawnRoutine;
    bool m_easesNextMove = false;
    bool m_isSelected = false;
    // From a drop until the card has reached its slot.
    bool m_isLanding = false;
    bool m_clearing = false;
    bool m_cancelling = false;
};

} // namespace glyph
