// A creature that eats cards: it reaches for them, holds them in its hand while it swallows, and gives them back if
// the eating is undone before it has finished. Its clips say when: "MonsterEat" calls OnHandReady once the hand is at
// the cards, OnEatComplete once they are swallowed and OnAnimComplete at its end; "MonsterIdle" is its rest.
#pragma once

#include "engine/scene/MonoSingleton.h"

namespace glyph {

class Animator;
class CardVisual;

class MonsterController : public MonoSingleton<MonsterController> {
public:
    static void Describe(ComponentTable<MonsterController>& table);

    void PlayEat(const std::vector<CardVisual*>& cards);
    // Only while the eating plays. The cards go back where they were, and the creature to its rest.
    void UndoEat();
    // Until the frame after the eating has played to its end.
    bool GetIsEating() const { return m_eating; }

    void OnHandReady();
    void OnEatComplete();
    void OnAnimComplete();

private:
    struct Meal {
        Handle<CardVisual> m_card;
        Handle<Node> m_parent;
        float m_rotation = 0;
    };

    void OnCreate() override;
    void OnLateUpdate() override;

    Handle<Node> m_cardMoveTransform;
    Handle<Animator> m_animator;
    std::vector<Meal> m_cardsToEat;
    bool m_animating = false;
    bool m_eating = false;
};

} // namespace glyph
