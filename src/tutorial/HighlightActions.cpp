// The actions that show the player where to look: a glow round a row or a thing on the board, a ring round a part of
// the interface, the arrow that points at the next letter to move, and the word's progress in a text.
#include "board/cards/CardVisual.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/GroupHighlight.h"
#include "core/TextFunctions.h"
#include "engine/render/BoxCollider.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "rules/actions/ArrangeLettersAction.h"
#include "tutorial/Lookups.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenFit.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/InputScreen.h"
#include "ui/tutorial/ArrowPiece.h"

#include <map>

namespace glyph::tutorial {
namespace {

// From the middle of a slot to where its card meets the next, in the row's own units.
constexpr float GAP = 1;

// Each thing that is highlighted, with what highlights it, for the action that takes the highlight away.
template <class Highlight>
class Highlights {
public:
    Highlight* Find(const Node& target) {
        std::erase_if(m_highlights,
                      [](const auto& entry) { return !entry.second.m_target || !entry.second.m_highlight; });
        const auto found = m_highlights.find(&target);
        return found == m_highlights.end() ? nullptr : found->second.m_highlight.Get();
    }
    void Set(Node& target, Highlight& highlight) { m_highlights[&target] = {target, highlight}; }
    void Forget(const Node& target) { m_highlights.erase(&target); }

private:
    struct Entry {
        Handle<Node> m_target;
        Handle<Highlight> m_highlight;
    };
    std::map<const Node*, Entry> m_highlights;
};

Vec2 GetScreenOrigin() {
    return ScreenFit::WorldToScreenPos(Vec2(0));
}

// <HighlightGroupAction cardGroupIndices="0" displayArrow="true" cardIndex="2"/>: one row in a glowing frame, with the
// arrow at one of its cards. Several rows, or none highlighted, only glow or stop glowing.
class HighlightGroupAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("highlight", m_highlight)
            .Read("displayArrow", m_displayArrow)
            .Read("cardGroupIndices", m_cardGroupIndices)
            .Read("cardIndex", m_cardIndex);
    }
    void OnEnter() override {
        Finish();
        AnimatedState* view = FindRunningGame();
        if (!view)
            return;
        for (const int index : m_cardGroupIndices) {
            CardGroupVisualizer* visualizer = view->GetVisualizerByIndex(index);
            if (!visualizer)
                continue;
            if (m_highlight && m_cardGroupIndices.size() == 1)
                Highlight(*visualizer);
            else
                Glow(*visualizer);
        }
    }

    void Highlight(CardGroupVisualizer& visualizer) const {
        CardVisual* aimedAt = nullptr;
        if (m_displayArrow) {
            auto& screens = ScreenManager::Instance();
            ArrowPiece* arrow = screens.LoadPiece<ArrowPiece>(false);
            screens.DisplayPiece(arrow);
            if (arrow) {
                if (m_cardIndex >= 0 && m_cardIndex < visualizer.GetGroup().GetCardCount()) {
                    aimedAt = visualizer.GetCardVisual(m_cardIndex);
                    if (aimedAt)
                        arrow->SetTargetWorld(&aimedAt->GetNode(), GetScreenOrigin());
                } else {
                    arrow->SetTargetWorld(&visualizer.GetNode(), GetScreenOrigin());
                }
                arrow->SetDisplayState(true);
            }
        }
        visualizer.AddGroupHighlight(GroupHighlight::Create(visualizer, aimedAt));
    }

    void Glow(CardGroupVisualizer& visualizer) const {
        visualizer.SetGlowStrongActive(m_highlight);
        visualizer.ClearGroupHighlights();
        ArrowPiece* arrow = ScreenManager::Instance().GetPiece<ArrowPiece>();
        if (arrow && arrow->GetTarget() == &visualizer.GetNode())
            arrow->Cleanup();
    }

    bool m_highlight = true;
    bool m_displayArrow = false;
    std::vector<int> m_cardGroupIndices;
    int m_cardIndex = -1;
};
REGISTER_SCRIPT_ACTION(HighlightGroupAction);

Highlights<GroupHighlight>& GetGroupHighlights() {
    static Highlights<GroupHighlight> highlights;
    return highlights;
}

// <HighlightColliderAction target="$Book" highlight="true"/>: a frame round a row, or round anything on the board
// that can be touched.
class HighlightColliderAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("highlight", m_highlight).Read("target", m_target); }
    void OnEnter() override {
        Finish();
        Node* target = m_target.Get();
        if (!target)
            return;
        GroupHighlight* earlier = GetGroupHighlights().Find(*target);
        if (earlier)
            earlier->Cleanup();
        if (!m_highlight.Get()) {
            GetGroupHighlights().Forget(*target);
        } else if (auto* visualizer = target->GetComponent<CardGroupVisualizer>()) {
            GetGroupHighlights().Set(*target, GroupHighlight::Create(*visualizer, nullptr));
        } else if (auto* collider = target->GetComponent<BoxCollider>()) {
            GetGroupHighlights().Set(*target, GroupHighlight::Create(*collider));
        }
    }

    ScriptValue<bool> m_highlight = true;
    ScriptValue<Handle<Node>> m_target;
};
REGISTER_SCRIPT_ACTION(HighlightColliderAction);

Highlights<FollowTarget>& GetSpawnedHighlights() {
    static Highlights<FollowTarget> highlights;
    return highlights;
}

// <HighlightUIAction highlightTarget="$HintsButton" highlight="true"/>: a glowing ring round a part of the interface,
// until a script takes it away or ends.
class HighlightUIAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("highlightTarget", m_highlightTarget).Read("highlight", m_highlight);
    }
    void OnEnter() override {
        Node* target = m_highlightTarget.Get();
        if (m_highlight.Get() && target) {
            Node& parent = ScreenManager::Instance().GetScreenParent();
            m_frame = Instantiate<FollowTarget>("FollowTargetUI", parent);
            m_frame->GetNode().SetActive(false);
            m_frame->Initialize();
            m_isFirstUpdateDue = true;
            return;
        }
        if (target)
            if (FollowTarget* frame = GetSpawnedHighlights().Find(*target)) {
                frame->Release();
                GetSpawnedHighlights().Forget(*target);
            }
        Finish();
    }
    void OnUpdate() override {
        if (!std::exchange(m_isFirstUpdateDue, false))
            return;
        Finish();
        Node* target = m_highlightTarget.Get();
        if (!m_frame || !target)
            return;
        if (FollowTarget* earlier = GetSpawnedHighlights().Find(*target))
            earlier->Release();
        ScreenManager::Instance().DisplayPiece(m_frame.Get());
        m_frame->SetTarget(target, GetMachine());
        GetSpawnedHighlights().Set(*target, *m_frame);
    }

    ScriptValue<Handle<Node>> m_highlightTarget;
    ScriptValue<bool> m_highlight = true;
    Handle<FollowTarget> m_frame;
    bool m_isFirstUpdateDue = false;
};
REGISTER_SCRIPT_ACTION(HighlightUIAction);

// In the board's units, where a card is 2 wide: a card still to move is pointed at from a little above its middle.
constexpr Vec2 FROM_THE_CARD(0, 0.5f);

// <TutorialPointAction targetWord="CAT"/>: the arrow shows the next letter to move and where to drop it, move after
// move, whatever the player does meanwhile, until the word stands on the board.
class TutorialPointAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Require("targetWord").Read("targetWord", m_targetWord); }
    void OnEnter() override {
        // There is nothing to point at once a game has failed to load.
        const GameStateManager* game = GameStateManager::Find();
        m_state = game ? game->GetCurrentState() : nullptr;
        if (!m_state)
            return Finish();
        Rebuild();
        StartRoutine(Point());
    }
    void OnExit() override { Cleanup(); }
    void Reset() override { Cleanup(); }

    void Rebuild() {
        m_arrange.emplace(SpellWordActionData(false, m_targetWord.Get()));
        m_arrange->Setup(*m_state);
    }
    void Cleanup() {
        if (m_arrow)
            m_arrow->Cleanup();
        m_arrow = nullptr;
        m_state.reset();
        m_arrange.reset();
        m_move.reset();
        m_currentCard.reset();
    }

    // Where the card goes: into the gap, a unit to the side of its slot, between the two cards of the row that will
    // make room for it. A card that comes from another row goes in before the card now in its slot. One that moves
    // along its row goes in past its slot, on the side away from where it comes from: the card that it passes moves
    // back into the room that it leaves.
    static Vec2 GetTargetPosition(const CardVisual* card, const CardGroupVisualizer& end, int newIndex) {
        Vec2 local = CardGroupVisualizer::GetTargetPosition(newIndex);
        if (card) {
            const int count = end.GetCurrentCardCount();
            const int from = std::clamp(card->GetCachedIndex(), 0, std::max(count - 1, 0));
            if (!end.GetIsCurrentCard(*card->GetCard()) && newIndex < count)
                local.x -= GAP;
            else if (end.GetIsCurrentCard(*card->GetCard()) && newIndex != from)
                local.x += newIndex > from ? GAP : -GAP;
        }
        return end.GetCardParent().GetWorldTransform().Apply(local);
    }

    Routine Point() {
        co_await WaitUntil([] { return !SceneLoader::Find() || !SceneLoader::Instance().GetIsLoadingScene(); });
        auto& screens = ScreenManager::Instance();
        m_arrow = screens.LoadPiece<ArrowPiece>(true);
        screens.DisplayPiece(m_arrow.Get());
        if (m_arrow)
            m_arrow->SetDisplayState(true);
        for (;; co_await NextFrame()) {
            AnimatedState* view = FindRunningGame();
            if (!m_arrow || !view || !m_state)
                continue;
            const CardVisual* held = InputScreen::GetSelectedCard();
            bool finished = false;
            if (held) {
                Rebuild();
                m_move.reset();
                m_currentCard.reset();
            }
            if (held || !m_move) {
                m_move = m_arrange->GetNextMove();
                finished = !m_move;
            }
            if (m_move) {
                const CardGroup& start = m_state->GetGroup(m_move->m_startGroupIndex);
                if (!m_currentCard && m_move->m_startIndex < start.GetCardCount())
                    m_currentCard = start.GetCards()[m_move->m_startIndex];
                CardGroupVisualizer* end = view->GetVisualizerByIndex(m_move->m_endGroupIndex);
                CardVisual* visual = m_currentCard ? view->FindVisual(*m_currentCard) : nullptr;
                if (!end || !visual)
                    continue;
                const Vec2 target = GetTargetPosition(visual, *end, m_move->m_newIndex);
                if (held) {
                    if (held == visual) {
                        m_arrow->SetShevronToStart(false);
                        m_arrow->SetTargetWorld(&visual->GetNode(), visual->GetNode().GetWorldPosition(), target);
                        m_arrow->SetEndPositionDisplayed(true);
                    }
                } else if (&visual->GetParentVisualizer() != end || visual->GetCachedIndex() != m_move->m_newIndex) {
                    m_arrow->SetShevronToStart(true);
                    m_arrow->SetTargetWorld(&visual->GetNode(), visual->GetNode().GetWorldPosition() + FROM_THE_CARD,
                                            target);
                    m_arrow->SetEndPositionDisplayed(true);
                } else {
                    // The player has made the move.
                    m_currentCard.reset();
                    m_move.reset();
                    Rebuild();
                }
            }
            m_arrow->SetDisplayState(!finished);
            if (finished && !GetIsFinished()) {
                m_currentCard.reset();
                Finish();
            }
        }
    }

    ScriptValue<std::string> m_targetWord;
    std::shared_ptr<State> m_state;
    std::optional<ArrangeLettersAction> m_arrange;
    std::optional<MoveActionData> m_move;
    CardPtr m_currentCard;
    Handle<ArrowPiece> m_arrow;
};
REGISTER_SCRIPT_ACTION(TutorialPointAction);

// <UpdateTargetWordProgress targetWord="PLANET" displayWord="$Progress"/>: the word as the board spells it so far,
// for a text to show, with each letter still missing underlined.
class UpdateTargetWordProgress final : public ScriptAction {
public:
    static std::string Show(std::string_view target, std::string_view word) {
        static constexpr std::string_view OPEN = "<u color=#E673C9>";
        static constexpr std::string_view CLOSE = "</u>";
        std::string text = "<style=HL>";
        const std::optional<TextOverlap> run = GetOverlappingString(target, word);
        if (!run) {
            text += fmt::format("{}{}{}", OPEN, target, CLOSE);
        } else {
            const size_t start = run->m_startInFirst;
            for (size_t i = 0; i < target.size(); ++i) {
                const bool isMissing = i < start || i >= start + run->m_text.size();
                text += isMissing ? fmt::format("{}{}{}", OPEN, target[i], CLOSE) : std::string(1, target[i]);
            }
        }
        return text + "</style>";
    }

private:
    void Read(ScriptReader& reader) override {
        reader.Read("targetWord", m_targetWord).Read("displayWord", m_displayWord);
    }
    void OnEnter() override { Evaluate(); }
    void OnUpdate() override { Evaluate(); }
    void Evaluate() {
        if (const AnimatedState* view = FindRunningGame(); view && view->GetIsLoaded())
            m_displayWord.Set(Show(m_targetWord.Get(), view->GetBoardGroup().GetCurrentWord()));
    }

    ScriptValue<std::string> m_targetWord;
    ScriptValue<std::string> m_displayWord;
};
REGISTER_SCRIPT_ACTION(UpdateTargetWordProgress);

} // namespace
} // namespace glyph::tutorial
