// One step of a cascade: each word lights up letter by letter and scores, the bonuses follow, and then the creature
// draws the matched cards to the end of the row.
#include "board/animations/ActionAnimation.h"
#include "board/books/BookManager.h"
#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/game/TurnDisplay.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/WordLines.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "board/score/TextManager.h"
#include "board/sound/SfxManager.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/State.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {
namespace {

using Visuals = std::vector<Handle<CardVisual>>;

// A score of exactly 20 still gets the ordinary shake.
constexpr int64_t STRONG_SHAKE_SCORE = 20;
// The second character speaks when the first has finished.
constexpr float SECOND_VOICE_DELAY = 0.75f;
constexpr float UNDO_LEAD_TIME = 0.25f;
constexpr float UNDO_HOLD_TIME = 1;
constexpr float UNDO_COLOUR_TIME = 0.5f;

// A line without places, such as a bonus for the whole row, has no visuals. The places refer to
// the row as it is at the call, so ask before cards move.
Visuals GetVisuals(const CardGroupVisualizer& row, const Match& line) {
    return line.m_indices ? row.GetCardVisuals(*line.m_indices) : Visuals();
}

// Takes the sound by value, to hold it in the routine's frame during the wait.
Routine ResumeLater(SoundInstance sound) {
    sound.SetPaused(true);
    co_await WaitSeconds(SECOND_VOICE_DELAY);
    sound.SetPaused(false);
}

// Plays one match action forward or takes it back. It keeps references alone, so the view, the row
// and the action must outlive it, and it must itself outlive its routines: DoAnim and UndoAnim
// hold it in their frames while they wait.
class MatchAnimation {
public:
    MatchAnimation(AnimatedState& view, CardGroupVisualizer& row, const MatchAction& action)
        : m_view(view), m_row(row), m_face(row.GetFace()), m_data(action.m_data), m_lines(action.GetMatches()) {}

    Routine Play() {
        // Read before any line adds to the score, to tell later whether this action is the one
        // that passed the high score.
        const int64_t startScore = m_view.GetTally().GetDisplayedScore();
        Begin();
        for (const Match& line : m_lines) {
            if (line.m_scoreType == ScoreType::MOVE)
                co_await SendToEnd(line);
            else
                co_await Score(line);
        }
        co_await CelebrateHighscore(startScore);
        // An action without a MOVE line has its words excluded here, as it does not go through
        // SendToEnd.
        m_view.GetTally().ExcludeWords(m_data.m_excludedWords);
        m_row.UpdatePositions();
    }

    // Takes back an action that may have been stopped halfway. Lines below linesShown were counted
    // and are reversed in full, and the others lose no more than their colour. With four lines and
    // two shown, 3 and 2 lose their colour, then 1 and 0 are reversed.
    Routine Undo(int linesShown) {
        m_row.ResetCardsToIdle();
        // If the cards had gone to the end they must return first, because the lines' places
        // describe the row before that move and would otherwise find the wrong cards below.
        if (linesShown > 0 && m_lines[linesShown - 1].m_scoreType == ScoreType::MOVE) {
            BringBack(m_lines[linesShown - 1]);
            co_await WaitSeconds(UNDO_LEAD_TIME);
        }
        m_row.UpdatePositions();
        m_face.StopMatchingAnim();
        m_face.ClearExcitement();
        for (int index = m_lines.GetCount() - 1; index >= 0; --index)
            TakeBack(m_lines[index], index < linesShown);
        co_await WaitSeconds(UNDO_HOLD_TIME);

        for (const Match& line : m_lines)
            m_row.GetWordLines().RemoveWordLine(GetVisuals(m_row, line));
        m_view.GetTally().RemoveExcludedWords(m_data.m_excludedWords);
        // The score is set back to the one recorded at the start, not reduced line by line.
        // Without a snapshot it stays as it is.
        if (m_data.m_snapshot)
            m_view.GetTally().SetDisplayedScore(m_data.m_snapshot->m_startScore);
    }

private:
    std::span<const Character> GetCharacters() const {
        const auto& characters = m_view.GetAnimatedActivePlayer().m_characters;
        return characters ? *characters : std::span<const Character>();
    }

    void Begin() {
        m_row.GetWordLines().AddMatches(m_lines);
        m_face.AddExcitement();
        const bool hasPerk = std::ranges::any_of(m_lines, [](const Match& line) { return line.m_characterScore > 0; });
        // The count goes in one higher, so a cascade count of 0 is passed as 1. The first
        // character is named if some line has a perk score, and the check for an empty list
        // protects front().
        m_face.PlaySurprisedAnim(m_data.m_cascadeCount + 1, hasPerk && !GetCharacters().empty()
                                                                ? GetCharacters().front().GetCharacterType()
                                                                : CharacterType::NONE);
        m_view.GetTurnDisplay().SendPuzzleEvent("OnMatchAnimStart");
    }

    Routine Score(const Match& line) {
        const Visuals cards = GetVisuals(m_row, line);
        // Only words with cards are lit letter by letter. Other lines go straight to the effect
        // and the sound.
        if (line.m_scoreType == ScoreType::LETTERS && !cards.empty())
            co_await LightUp(line, cards);
        for (CardVisual* card : cards)
            card->FlashFast();
        if (!cards.empty())
            m_face.AddExcitement();
        if (line.m_characterScore > 0)
            ShowPerks(cards);

        TextManager::Instance().CreateDisplayEffect(m_row, line);
        SfxManager::Instance().PlayMatch();
        CameraController& camera = m_view.GetGameStateManager().GetCameraController();
        if (line.GetScore() > STRONG_SHAKE_SCORE)
            camera.PlayShakeStrong();
        else
            camera.PlayShake();
        // Counted before the wait, so an undo during the wait reverses this line. An undo while
        // the letters are still lighting up finds it not counted, and just takes the colours back.
        Count(line);
        co_await WaitSeconds(MatchAction::GetWaitTime(line.m_scoreType));
    }

    Routine LightUp(const Match& line, Visuals cards) {
        // Read once, so that all the letters of a word get the same colour.
        const int colourIndex = ColourCycle::GetCount();
        float time = MatchAction::WORD_LEAD_TIME;
        TextManager::Instance().PlayPrematchEffect(m_row, line);
        for (CardVisual* card : cards)
            card->GetColours().TransitionBotToColour(colourIndex, time);
        co_await WaitSeconds(time);
        for (CardVisual* card : cards) {
            card->GetColours().TransitionTopToColour(colourIndex, time);
            card->Flash();
            // Each letter waits half as long as the one before. With a lead time of T, three
            // letters take T/2 + T/4 + T/8, and a word of any length stays within T, so long words
            // do not hold up the cascade.
            time /= 2;
            co_await WaitSeconds(time);
        }
        co_await WaitSeconds(MatchAction::WORD_HOLD_TIME);
    }

    void ShowPerks(const Visuals& visuals) {
        CardList cards;
        for (const CardVisual* visual : visuals)
            cards.Add(visual->GetCard());
        const auto characters = GetCharacters();
        for (int slot = 0; slot < std::min<int>(characters.size(), MAX_CHARACTERS); ++slot) {
            const int64_t bonus = characters[slot].GetScoreBonus(cards);
            // A character without a bonus for these cards neither moves nor speaks.
            if (bonus <= 0)
                continue;
            m_face.PlayCharacterAnim(bonus, slot);
            const auto voice = SfxManager::Instance().PlayCharacterScoreSound(characters[slot].GetCharacterType());
            // Started on the view and not awaited, so the scoring goes on while the voice waits.
            // The delay goes by slot, and applies even if the first character had no bonus.
            if (slot > 0)
                m_view.StartRoutine(ResumeLater(voice));
        }
    }

    void Count(const Match& line) {
        ActionPlayer& player = m_view.GetActionPlayer();
        if (line.m_scoreType == ScoreType::LETTERS && !line.GetWord().empty())
            m_view.GetTally().AddWord({line.GetWord(), line.GetScore()});
        // Compares addresses, so the caller must pass the element itself and not a copy. The
        // objectives get all the lines at once, which is why this happens for the first line and
        // not again, and a redo skips it.
        if (&line == &m_lines[0] && m_view.GetIsYourTurnAnimated() && !player.GetIsRedoing() &&
            GetIsSingleTurnMode(m_view.GetCurrentGameMode()))
            m_view.GetHud().UpdateObjectiveStats(m_lines);
        m_view.GetTally().AddDisplayedScore(line.GetScore());
        // Undo is later told this count, so it must be raised once for each line whose effects
        // have been applied.
        player.CountLineShown();
    }

    Routine SendToEnd(const Match& line) {
        const Visuals cards = GetVisuals(m_row, line);
        const auto* puzzle = m_view.GetModeManager<PuzzleModeManager>();
        // Decided before the first wait. A puzzle that holds the cascade back now is waited for at
        // the end, in place of the usual time.
        const bool isHeldBack = puzzle && puzzle->GetIsDelayingCascading();
        m_face.StartMatchingAnim();
        for (CardVisual* card : cards)
            card->PlayCascade();
        SfxManager::Instance().OnMove();
        m_view.GetHud().SetCascadeDisplay(m_data.m_cascadeCount, false);
        co_await WaitSeconds(MatchAction::MOVE_LEAD_TIME);

        // The visuals were fetched by place before anything moved. Fetching them inside the loop
        // would go wrong, as each insertion shifts the places after it.
        for (CardVisual* card : cards) {
            m_row.InsertToCurrentCards(card->GetCard(), m_row.GetCurrentCardCount());
            card->UseEaseCurve();
        }
        m_row.UpdatePositions();
        m_view.GetTally().ExcludeWords(m_data.m_excludedWords);
        // The new order may make other words, so the lines are drawn from the row's matches as
        // they are now.
        m_row.GetWordLines().AddMatches(m_row.GetCurrentMatches());
        // Nothing suspends the routine between the move above and this, so an undo finds the cards
        // either unmoved and uncounted, or moved and counted.
        Count(line);
        if (isHeldBack)
            co_await WaitUntil([puzzle] { return !puzzle->GetIsDelayingCascading(); });
        else
            co_await WaitSeconds(MatchAction::GetWaitTime(ScoreType::MOVE));
    }

    Routine CelebrateHighscore(int64_t startScore) {
        const int64_t highscore = m_view.GetGameStateManager().GetHighscore();
        const int64_t score = m_view.GetTally().GetDisplayedScore();
        // Celebrates just the action that passes the high score. With a high score of 100, going
        // from 90 to 120 counts, but 90 to 100 does not, nor does 100 to 120.
        if (startScore >= highscore || highscore >= score)
            co_return;
        TextManager::Instance().CreateDisplayEffect(m_row,
                                                    {{}, {}, score, ScoreType::HIGHSCORE, m_data.m_cardGroupIndex, 1});
        SfxManager::Instance().PlaySound(Sfx::HIGHSCORE);
        co_await WaitSeconds(MatchAction::GetWaitTime(ScoreType::HIGHSCORE));
    }

    // The cards that went to the end are the row's last, in the order of the places that they came from.
    void BringBack(const Match& line) {
        const CardIndices places = line.m_indices.value_or(CardIndices());
        // A copy, since the insertions below change the row while its old order is still needed.
        const std::vector<CardPtr> cards = m_row.GetCurrentCards();
        // Six cards with places 1 and 2 start from 4: the fifth card returns to 1 and the sixth to
        // 2. If the row has fewer cards than the line has places, nothing is moved.
        int from = static_cast<int>(cards.size()) - places.GetLength();
        if (from < 0)
            return;
        for (const int place : places) {
            // A card whose place is where it already stands has no way to go back, so it does not
            // play the animation.
            if (CardVisual* visual = m_view.FindVisual(*cards[from]); visual && place < from)
                visual->PlayMoveDownCancel();
            m_row.InsertToCurrentCards(cards[from++], place);
        }
    }

    void TakeBack(const Match& line, bool wasShown) {
        // Done for lines that were not shown too, because an interrupted word may already have
        // some of its letters coloured.
        if (line.m_scoreType == ScoreType::LETTERS) {
            for (CardVisual* card : GetVisuals(m_row, line))
                card->GetColours().TransitionToDefaultColour(UNDO_COLOUR_TIME);
        }
        if (!wasShown)
            return;
        if (line.m_scoreType == ScoreType::MOVE) {
            SfxManager::Instance().OnMoveUndo();
            return m_view.GetHud().SetCascadeDisplay(m_data.m_cascadeCount, true);
        }
        // Each shown line that scored gives back one colour and one match sound, so that playing
        // it again continues from the same point. MOVE lines have returned above and use up
        // neither.
        --ColourCycle::Instance().m_colourCount;
        SfxManager::Instance().SubtractMatchIndices(1);
        if (line.m_scoreType == ScoreType::LETTERS) {
            m_view.GetTally().RemoveWord(line.GetWord());
            BookManager::Instance().RemoveBook(line);
        }
    }

    AnimatedState& m_view;
    CardGroupVisualizer& m_row;
    CardGroupFace& m_face;
    const MatchActionData& m_data;
    const MatchesContainer& m_lines;
};

} // namespace

Routine DoAnim(AnimatedState& view, const MatchAction& action) {
    CardGroupVisualizer* row = view.GetVisualizerByIndex(action.m_data.m_cardGroupIndex);
    // Without a row there is nothing to play on, and the routine ends with no wait.
    if (!row)
        co_return;
    MatchAnimation animation(view, *row, action);
    co_await animation.Play();
}

Routine UndoAnim(AnimatedState& view, const MatchAction& action) {
    CardGroupVisualizer* row = view.GetVisualizerByIndex(action.m_data.m_cardGroupIndex);
    if (!row)
        co_return;
    MatchAnimation animation(view, *row, action);
    // Tells how far the forward animation got, which may be fewer lines than the action has.
    co_await animation.Undo(view.GetActionPlayer().GetLinesShown(action));
}

} // namespace glyph
