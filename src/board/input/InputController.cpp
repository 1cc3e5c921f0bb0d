/*
 * Turns pointer events into picked cards, button clicks, zooming and panning. A press goes to a
 * card or a button at once if it can, or waits as the buffered press; drags only record where the
 * finger is. OnUpdate does the rest in each frame: it fits the camera, zooms, retries the waiting
 * press and moves the held card. Most of this goes through FindView, which gives a board only to
 * the controller in charge of a loaded game. A held card always has its press in m_currentPress.
 */
#include "board/input/InputController.h"

#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/TurnDisplay.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/ObjectSorter.h"
#include "board/input/SpriteButton.h"
#include "board/looks/CameraController.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

Camera& GetBoardCamera() {
    return GameStateManager::Instance().GetCameraController().GetCamera();
}

// The nearest first.
template <class T>
std::vector<T*> FindAt(const AnimatedState& view, Vec2 position) {
    std::vector<T*> found;
    for (const BoxCollider* box : BoxCollider::FindAt(position, view.GetNode())) {
        // Boxes without the wanted component are passed over, so a card in front does not hide a
        // button from a search for buttons.
        if (T* component = box->GetNode().GetComponent<T>())
            found.push_back(component);
    }
    return found;
}

} // namespace

REGISTER_COMPONENT(InputController);

void InputController::Describe(ComponentTable<InputController>& table) {
    table.Field("previewMode", &InputController::m_isPreviewMode)
        .Field("minPreviewSize", &InputController::m_minPreviewOrthoSize);
}

void InputController::Initialize() {
    m_initialized = true;
    m_zoom.Reset();
    // FindView compares against this registration, so a controller that registers later takes over
    // from this one.
    if (GameStateManager* manager = GameStateManager::Find())
        manager->SetInputController(*this);
}

void InputController::Reset() {
    LetGo();
    m_initialized = false;
    m_inputEnabled = true;
    m_zoom.Reset();
}

void InputController::LetGo() {
    // The card goes back to its place rather than being dropped where it is, and the button below
    // comes up without a click.
    ReturnCurrentCard();
    if (SpriteButton* button = std::exchange(m_spriteButton, nullptr))
        button->SetSpriteState(false);
    m_currentPress.reset();
    m_bufferedPress.reset();
    m_panPosition.reset();
    // Fingers may still be down. Their later releases find a count of 0, which OnPointerUp keeps
    // from going negative.
    m_touchCount = 0;
}

AnimatedState* InputController::FindView() const {
    const GameStateManager* manager = GameStateManager::Find();
    const bool isInCharge = m_initialized && manager && manager->GetInputController() == this;
    return isInCharge && manager->GetIsGameLoaded() ? manager->GetCurrentAnimatedState() : nullptr;
}

void InputController::SetInputEnabled(bool isEnabled) {
    const GameStateManager* manager = GameStateManager::Find();
    Log::Info("Setting input enabled: {}, gameState null: {}", isEnabled, manager == nullptr);
    if (!manager)
        return;
    const AnimatedState* view = manager->GetIsGameLoaded() ? manager->GetCurrentAnimatedState() : nullptr;
    // Someone who only watches a co-op game gets no input, whatever the caller asked for.
    if (view && view->GetState().GetIsCoopMode() && view->GetIsSpectator()) {
        Log::Info("SetInputEnabled IsSpectator, disabling input");
        m_inputEnabled = false;
    } else {
        m_inputEnabled = isEnabled;
    }
}

CardVisual* InputController::GetSelectedCard() const {
    return m_selectedCard;
}

void InputController::DeselectCurrentCard() {
    // Cleared before the card is told, so that code called from Deselect finds no card held.
    if (CardVisual* card = std::exchange(m_selectedCard, nullptr))
        card->Deselect();
}

void InputController::ReturnCurrentCard() {
    CardVisual* card = std::exchange(m_selectedCard, nullptr);
    // A card that is being destroyed has no place to go back to.
    if (card && !card->GetNode().GetIsBeingDestroyed())
        card->ResetBackToOriginalPosition();
}

Vec2 InputController::ScreenToWorld(Vec2 screenPosition) const {
    const Rect& rect = GetNode().GetRect();
    const Camera& camera = GetBoardCamera();
    // The place within this node's rectangle becomes a share, and the share a camera pixel, as the
    // two may differ in size. With a left edge at -400 and a width of 800, a local x of 200 is
    // 0.75, or pixel 1200 of 1600.
    return camera.ScreenToWorld((GetNode().ToLocal(screenPosition) - rect.m_min) / rect.m_size * camera.GetPixelSize());
}

Vec2 InputController::WorldToScreen(Vec2 worldPosition) const {
    const Camera& camera = GetBoardCamera();
    // The same steps as ScreenToWorld, in reverse.
    const Vec2 share = camera.WorldToScreen(worldPosition) / camera.GetPixelSize();
    return GetNode().GetWorldTransform().Apply(GetNode().GetRect().GetPoint(share));
}

void InputController::UpdateCamera() {
    Camera& camera = GetBoardCamera();
    const AnimatedState* view = FindView();
    if (!m_isPreviewMode)
        camera.SetOrthographicSize(GetOrthographicSize(camera.GetAspect()));
    else if (view)
        camera.SetOrthographicSize(std::max(GetBoardSize(*view) / camera.GetAspect(), m_minPreviewOrthoSize));
}

// A card that the log has yet to move, deal or clear is not where it seems to be.
bool InputController::GetCanPick(const AnimatedState& view) const {
    const ActionPlayer& player = view.GetActionPlayer();
    // With 5 actions in the log the index has to be 5; at 4, one is still to be played.
    return view.GetCanSelectCards() && !player.GetIsAnimating() &&
           player.GetAnimatedActionIndex() == std::ssize(view.GetState().m_gameActions);
}

void InputController::OnPointerDown(const PointerEvent& event) {
    AnimatedState* view = FindView();
    if (!view)
        return;
    ++m_touchCount;
    const InputData press{event.m_pointerId, event.m_position};
    // While a finger has a press or a card, a new press waits, and takes the place of one that
    // waited before it.
    if (m_currentPress || m_selectedCard)
        m_bufferedPress = press;
    else
        OnPress(*view, press);
}

// A press that the board is not ready for waits, even one that a button took: it may still pick its card.
void InputController::OnPress(AnimatedState& view, const InputData& press) {
    // A card is picked before a button that reaches over it.
    if (GetCanPick(view)) {
        if (!SelectCard(view, press))
            SelectSpriteButton(view, press);
        // The board was ready, so a press that hit nothing is not kept for later.
        return;
    }
    // The player is told that input is blocked only if no button took the press and the turn's
    // buttons are on display.
    if (!SelectSpriteButton(view, press) && view.GetTurnDisplay().GetIsDisplayingButtons())
        view.GetHud().PlayInputBlocked();
    m_bufferedPress = press;
}

bool InputController::SelectCard(AnimatedState& view, const InputData& press) {
    const Vec2 position = ScreenToWorld(press.m_screenPosition);
    const std::vector<CardVisual*> cards = FindAt<CardVisual>(view, position);
    // The nearest card that can be selected, even if one that cannot lies over it.
    const auto card = std::ranges::find_if(cards, &CardVisual::GetIsSelectable);
    // A second finger picks nothing, since it may be the start of a pinch.
    if (m_touchCount != 1 || card == cards.end())
        return false;
    // Set together with m_selectedCard, because UpdateHeldCard reads the press of a held card
    // without checking for it.
    m_currentPress = press;
    m_selectedCard = *card;
    m_lastPickedCard = *card;
    ++m_pickCount;
    m_selectedCard->GetParentVisualizer().SetSelectedCard(**card);
    m_selectedCard->Select(position, false);
    return true;
}

bool InputController::SelectSpriteButton(const AnimatedState& view, const InputData& press) {
    const std::vector<SpriteButton*> buttons = FindAt<SpriteButton>(view, ScreenToWorld(press.m_screenPosition));
    // Unlike with cards, only the nearest button counts: a disabled one in front blocks those
    // behind it. One button is held at a time.
    if (m_spriteButton || buttons.empty() || !buttons.front()->GetIsInteractable())
        return false;
    m_spriteButton = buttons.front();
    // Only the finger that pressed the button can release it.
    m_buttonPointerId = press.m_pointerId;
    m_spriteButton->SetSpriteState(true);
    SfxManager::Instance().PlaySound(Sfx::BUTTON_PRESS);
    return true;
}

void InputController::OnDrag(const PointerEvent& event) {
    // A waiting press follows its finger too, so it later picks the card under the finger's
    // present place. The held card itself moves in UpdateHeldCard.
    for (std::optional<InputData>* press : {&m_currentPress, &m_bufferedPress}) {
        if (*press && (*press)->m_pointerId == event.m_pointerId)
            (*press)->m_screenPosition = event.m_position;
    }
}

void InputController::OnPointerUp(const PointerEvent& event) {
    // A press made while there was no board was never counted, so its release must not take the
    // count below 0.
    m_touchCount = std::max(m_touchCount - 1, 0);
    // A finger that has lifted must not be given a card afterwards.
    if (m_bufferedPress && m_bufferedPress->m_pointerId == event.m_pointerId)
        m_bufferedPress.reset();
    if (m_currentPress && m_currentPress->m_pointerId == event.m_pointerId) {
        m_currentPress.reset();
        // Where the last frame drew the card, and its row made room for it: a finger that lifts on the move is
        // already past what its player saw.
        DeselectCurrentCard();
    }
    if (m_spriteButton && m_buttonPointerId == event.m_pointerId)
        ReleaseSpriteButton(event.m_position);
    // Looked up after the click, which may have changed the game.
    if (const AnimatedState* view = FindView()) {
        for (CardGroupVisualizer* row : view->GetVisualizers())
            row->OnRelease();
    }
}

void InputController::ReleaseSpriteButton(Vec2 screenPosition) {
    // Expects a pressed button. The field is emptied first, so a click that leads to LetGo does
    // not release the button twice.
    SpriteButton& button = *std::exchange(m_spriteButton, nullptr);
    button.SetSpriteState(false);
    const AnimatedState* view = FindView();
    // The click counts only if the button still takes input and the finger is still over it, even
    // if another button is nearer.
    if (!view || !button.GetIsInteractable() ||
        std::ranges::count(FindAt<SpriteButton>(*view, ScreenToWorld(screenPosition)), &button) == 0)
        return;
    SfxManager::Instance().PlaySound(Sfx::BUTTON_UP);
    // Comes last, as the click may do away with the button.
    button.OnClick();
}

void InputController::OnWheel(Vec2 notches) {
    // At the default scale of 0.1, a notch up multiplies the zoom by 1.1 and a notch down by 0.9,
    // so one of each leaves 0.99 of it.
    if (AnimatedState* view = FindView(); view && !m_isPreviewMode)
        m_zoom.ZoomAbout(*view, ScreenToWorld(Input::GetMousePosition()), notches.y * m_zoom.m_scrollScale + 1);
}

void InputController::OnUpdate() {
    AnimatedState* view = FindView();
    if (!view)
        return;
    // The order matters. The camera comes first, as ScreenToWorld depends on it. Zooming may drop
    // the waiting press and the held card before the next two steps use them, and a card picked
    // from the buffer is placed in the same frame.
    UpdateCamera();
    if (!m_isPreviewMode)
        UpdateZoom(*view);
    UpdateBufferedPress(*view);
    UpdateHeldCard(*view);
}

void InputController::UpdateZoom(AnimatedState& view) {
    // m_touchCount holds presses that reached this board, while the other list holds the touches
    // that Input knows of. Checking both keeps the two indexes below within range.
    if (const auto touches = Input::GetTouches(); m_touchCount == 2 && touches.size() >= 2) {
        // Neither finger of a pinch picks a card when the other lifts.
        m_bufferedPress.reset();
        DeselectCurrentCard();
        m_zoom.Pinch(view, ScreenToWorld(touches[0].m_position), ScreenToWorld(touches[1].m_position));
    } else {
        // The next pinch then starts from fresh measurements.
        m_zoom.EndPinch();
    }

    const Vec2 mouse = Input::GetMousePosition();
    // A pan has to begin over this node, but goes on wherever the mouse moves until the button is
    // let go. Its first frame only notes the position.
    if (!Input::GetMouseButton(MouseButton::MIDDLE))
        m_panPosition.reset();
    else if (m_panPosition)
        view.GetObjectSorter().AddOffset(ScreenToWorld(mouse) - ScreenToWorld(*std::exchange(m_panPosition, mouse)));
    else if (EventSystem::HitTest(mouse) == &GetNode())
        m_panPosition = mouse;
    // Brings the fit up to date as rows grow or shrink, and has no effect once a gesture has taken
    // over.
    m_zoom.UpdateZoomAmount(view);
}

// A finger that came down a moment too early, and stayed, gets its card.
void InputController::UpdateBufferedPress(AnimatedState& view) {
    if (!m_bufferedPress)
        return;
    m_bufferedPress->m_pressTime += Time::GetRealDelta();
    // Counted in real time, and checked before the board is, so a press that has run out of time
    // gets no last try.
    if (m_bufferedPress->m_pressTime >= m_bufferTime)
        m_bufferedPress.reset();
    else if (!m_currentPress && GetCanPick(view))
        SelectCard(view, *std::exchange(m_bufferedPress, std::nullopt));
}

void InputController::UpdateHeldCard(AnimatedState& view) {
    // The board can stop being ready in the middle of a drag. The press stays on record, so the
    // finger has to lift before another card is picked.
    if (m_selectedCard && (!GetCanPick(view) || !m_selectedCard->GetIsSelectable()))
        ReturnCurrentCard();
    CardGroupVisualizer* target = nullptr;
    if (m_selectedCard) {
        // Moved before the search for the closest row, which is then made for the card's new
        // place.
        m_selectedCard->SetPosition(ScreenToWorld(m_currentPress->m_screenPosition));
        target = view.GetClosestGroup(*m_selectedCard);
    }
    // Each row gets one of the two calls in every frame. With no card held there is no target, so
    // all of them are told that nothing is previewed.
    for (CardGroupVisualizer* row : view.GetVisualizers()) {
        if (row == target)
            row->OnPreviewUpdate(*m_selectedCard);
        else
            row->OnPreviewNotUpdated(m_selectedCard);
    }
}

} // namespace glyph
