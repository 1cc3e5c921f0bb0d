/*
 * Plays the eating of cards in step with an animation clip. PlayEat notes each card with its
 * parent and rotation, and the clip's callbacks then carry the noted cards into the hand and clean
 * them up. UndoEat puts back whatever is still on that list, so the list alone says which cards
 * can be returned.
 */
#include "board/effects/MonsterController.h"

#include "board/cards/CardVisual.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(MonsterController);

void MonsterController::Describe(ComponentTable<MonsterController>& table) {
    table.Ref("hand", &MonsterController::m_cardMoveTransform)
        .Operation("OnHandReady", &MonsterController::OnHandReady)
        .Operation("OnEatComplete", &MonsterController::OnEatComplete)
        .Operation("OnAnimComplete", &MonsterController::OnAnimComplete);
}

void MonsterController::OnCreate() {
    m_animator = GetNode().Require<Animator>();
}

void MonsterController::PlayEat(const std::vector<CardVisual*>& cards) {
    m_animator->Restart("MonsterEat");
    // Adds to the list without clearing it. The pointers are read at once, so none may be null.
    // The handles are tested later because a card may go away while the clip plays.
    for (CardVisual* card : cards)
        m_cardsToEat.push_back({card, card->GetNode().GetParent(), card->GetNode().GetRotation()});
    m_animating = m_eating = true;
}

// Held still in the hand: a card left running would make its own way back to its place in the row.
void MonsterController::OnHandReady() {
    for (const Meal& meal : m_cardsToEat) {
        if (!meal.m_card)
            continue;
        meal.m_card->SetEnabled(false);
        meal.m_card->GetNode().SetParent(*m_cardMoveTransform, true);
    }
}

void MonsterController::OnEatComplete() {
    // The list is emptied as it is taken. The clip still runs after this, and an UndoEat in that
    // time must find no swallowed cards to give back.
    for (const Meal& meal : std::exchange(m_cardsToEat, {})) {
        if (meal.m_card) {
            meal.m_card->SetEnabled(false);
            meal.m_card->Cleanup();
        }
    }
}

void MonsterController::OnAnimComplete() {
    m_animating = false;
}

void MonsterController::UndoEat() {
    if (!m_animating)
        return;
    for (const Meal& meal : std::exchange(m_cardsToEat, {})) {
        if (!meal.m_card)
            continue;
        Node& card = meal.m_card->GetNode();
        if (meal.m_parent)
            card.SetParent(*meal.m_parent, true);
        // The rotation was read under the old parent, so it is restored once the card is back
        // there.
        card.SetRotation(meal.m_rotation);
        meal.m_card->SetEnabled(true);
    }
    // The eating is left before its end, which would have said that it was over.
    m_animating = false;
    m_animator->Play("MonsterIdle");
}

void MonsterController::OnLateUpdate() {
    // The eating flag falls only here, so whatever asks between OnAnimComplete and this update
    // still hears that the creature is eating.
    m_eating = m_eating && m_animating;
}

} // namespace glyph
