/*
 * Draws a line with a score badge over each word that a row spells, and keeps it on its cards as
 * they move. WordLines owns the list: UpdateWordLines rebuilds it from the row's current matches,
 * AddMatches adds to it, and a line that is to go leaves the list as it starts to fade. Each
 * WordLine then follows its cards in its own OnLateUpdate, where it may split and add its other
 * part to the list. It also reads the list there to keep its badge clear of those on lower levels.
 */
#include "board/groups/WordLines.h"

#include "board/cards/CardVisual.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CoopVisualizers.h"
#include "board/input/InputController.h"
#include "board/looks/ColourCycle.h"
#include "engine/animation/Animator.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "rules/actions/MatchAction.h"
#include "rules/cards/Scoring.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr float LOWEST_LINE = 2.15f;
// Level 2, for example, stands at 2.15 + 2 * 0.45 = 3.05.
constexpr float LINE_SPACING = 0.45f;
// Half a card beyond the middles of its end cards, in the row's units. The lines of two words in a row stand at levels
// of their own, so they do not meet.
constexpr float LINE_REACH = 1;
constexpr float HEIGHT_SHARE = 0.25f;
// In the badge's own units.
constexpr float BADGE_PADDING = 18;
// Between two badges side by side, of a badge's height.
constexpr float BADGE_GAP_SHARE = 0.4f;

} // namespace

REGISTER_COMPONENT(WordLine);
REGISTER_COMPONENT(WordLines);

void WordLine::Describe(ComponentTable<WordLine>& table) {
    table.Ref("piece", &WordLine::m_piece).Ref("badge", &WordLine::m_badge).Ref("score", &WordLine::m_scoreText);
}

// Runs on new lines and again on ones already shown, when a word is kept or a line splits. The
// cards must not be empty, since OnLateUpdate takes the first and the last of them.
void WordLine::Initialize(Cards cards, const Colour& colour, int level, std::string_view score, Cards matchCards) {
    m_targetHeight = LOWEST_LINE + LINE_SPACING * level;
    // No cards yet means a new line, which starts at its height; one in use glides there from its
    // old level. The test has to come before the new cards are stored.
    if (m_cards.empty())
        m_height = m_targetHeight;
    m_animator = GetNode().Require<Animator>();
    // Copies the cards where no others are given, so it must come before they are moved from.
    m_matchCards = matchCards.empty() ? cards : std::move(matchCards);
    m_cards = std::move(cards);
    m_colour = colour;
    m_level = level;
    m_piece->SetColour(colour);
    m_badge->SetColour(colour);
    m_scoreText->SetText(score);
    m_badge->GetNode().SetSizeDelta({m_scoreText->GetPreferredWidth() + BADGE_PADDING, m_badge->GetNode().GetSize().y});
    SetHalfFade(false);
    // Places the line at once, so that it does not wait for the next update to reach its cards.
    OnLateUpdate();
}

bool WordLine::GetIsMatch(const Cards& cards) const {
    return std::ranges::equal(m_matchCards, cards, {}, &Handle<CardVisual>::Get, &Handle<CardVisual>::Get);
}

void WordLine::SetHalfFade(bool isFaded) const {
    m_animator->SetBool("HalfFade", isFaded);
}

// The flag stops OnLateUpdate, so the line no longer follows its cards while the animation runs.
void WordLine::AnimateOut() {
    m_fadingOut = true;
    m_animator->Play("Disappear");
}

void WordLine::OnLateUpdate() {
    // Once one of the cards is gone the line stays where it last stood, as the steps below use the
    // cards unchecked.
    if (m_fadingOut || std::ranges::any_of(m_cards, [](const CardVisual* card) { return !card; }))
        return;
    SplitIfParted();
    m_height = Lerp(m_height, m_targetHeight, GetFrameShare(HEIGHT_SHARE, Time::GetRealDelta()));
    GetNode().SetLocalPosition({0, m_height});

    // A held card drags its end of the line along, but not away from the row.
    const auto getX = [this](const CardVisual& card) {
        const float x = GetNode().ToLocal(card.GetNode().GetWorldPosition()).x;
        // For a slot at 4, a held card dragged to 9 counts as 5.
        const float slot = CardGroupVisualizer::GetTargetPosition(card.GetCachedIndex()).x;
        return card.GetIsSelected() ? std::clamp(x, slot - 1, slot + 1) : x;
    };
    const float left = getX(*m_cards.front()) - LINE_REACH;
    const float right = getX(*m_cards.back()) + LINE_REACH;
    Node& piece = m_piece->GetNode();
    piece.SetLocalPosition({(left + right) / 2, 0});
    // A dragged end card can pass the other one, which would make the difference negative.
    piece.SetSizeDelta({std::abs(right - left), piece.GetSizeDelta().y});

    // The score is an offer, which stands while the cards can still be moved. It stays legible over a long row.
    const InputController* input = GetAnimatedState().GetInputController();
    m_animator->SetBool("scored", m_scoreText->GetText().empty() || !input || !input->GetCanSelect());
    Node& holder = *m_badge->GetNode().GetParent();
    // Starts from the piece's middle each time, so that the shift made for lower badges does not
    // add up from frame to frame.
    holder.SetLocalPosition(piece.GetLocalPosition());
    // In a row scaled to 0.5 the holder gets 2, which keeps the badge at full size; above 1 it
    // grows with the row.
    holder.SetScale(Vec2(std::max(1.0f, 1 / GetNode().GetParent()->GetParent()->GetScale().x)));
    MakeWayForLowerBadges(holder);
}

// A badge is taller than the step between two levels, so the badges of words a card apart would meet: each gives way
// to the right of those on the levels below it, which have given way already. The lines share the row's space.
void WordLine::MakeWayForLowerBadges(Node& holder) const {
    const auto* lines = GetNode().GetParent() ? GetNode().GetParent()->GetComponent<WordLines>() : nullptr;
    if (!lines || m_scoreText->GetText().empty())
        return;
    const Rect mine = GetBadgeArea();
    const float gap = mine.m_size.y * BADGE_GAP_SHARE;
    float left = mine.m_min.x;
    for (const Handle<WordLine>& other : lines->GetLines()) {
        // Lines on the same level are passed over, which takes in this line itself and the parts
        // of a split one.
        if (!other || other->m_level >= m_level || other->m_fadingOut || other->m_scoreText->GetText().empty())
            continue;
        const Rect theirs = other->GetBadgeArea();
        const bool meets = left < theirs.GetMax().x + gap && theirs.m_min.x < left + mine.m_size.x + gap &&
                           mine.m_min.y < theirs.GetMax().y && theirs.m_min.y < mine.GetMax().y;
        // The search goes on from the new place, and left can but grow. A badge from 0 to 2 with a
        // gap of 0.4 that meets one from -1 to 1 moves to 1.4.
        if (meets)
            left = theirs.GetMax().x + gap;
    }
    holder.SetLocalPosition(holder.GetLocalPosition() + Vec2(left - mine.m_min.x, 0));
}

Rect WordLine::GetBadgeArea() const {
    const Node& badge = m_badge->GetNode();
    const Node& holder = *badge.GetParent();
    const Vec2 size = badge.GetSize() * badge.GetScale() * holder.GetScale();
    return Rect::FromCentre(holder.GetLocalPosition() + GetNode().GetLocalPosition(), size);
}

// Keeps the first unbroken run of indices and hands the rest to a new line. Initialize ends in
// OnLateUpdate, so the rest splits again if it has to: 0, 1, 3, 4, 6 becomes 0, 1 and 3, 4 and 6.
// Both parts keep the whole match's cards, by which RemoveWordLine finds them.
void WordLine::SplitIfParted() {
    const BaseAction* action = GetAnimatedState().GetActionPlayer().GetCurrentAction();
    if (!action || !action->Is<MatchAction>())
        return;
    const int first = m_cards.front()->GetCachedIndex();
    int part = 1;
    while (part < std::ssize(m_cards) && m_cards[part]->GetCachedIndex() == first + part)
        ++part;
    if (part == std::ssize(m_cards))
        return;
    // Read before Initialize, which clears the fade and writes to the label that the score comes
    // from.
    const bool isHalfFaded = m_animator->GetBool("HalfFade");
    const std::string score = m_scoreText->GetText();
    auto& rest = Instantiate<WordLine>("WordLine", *GetNode().GetParent());
    rest.GetNode().SetName(GetNode().GetName());
    rest.Initialize(Cards(m_cards.begin() + part, m_cards.end()), m_colour, m_level, score, m_matchCards);
    rest.SetHalfFade(isHalfFaded);
    GetNode().GetParent()->Require<WordLines>().AddWordLine(rest);
    Initialize(Cards(m_cards.begin(), m_cards.begin() + part), m_colour, m_level, score, m_matchCards);
    SetHalfFade(isHalfFaded);
}

CardGroupVisualizer& WordLines::GetRow() const {
    return GetNode().GetParent()->Require<CardGroupVisualizer>();
}

WordLine::Cards WordLines::GetCards(const Match& match) const {
    if (match.m_scoreType != ScoreType::LETTERS || !match.m_indices)
        return {};
    WordLine::Cards cards = GetRow().GetCardVisuals(*match.m_indices);
    // A word of four letters for which three cards are found gets no line.
    return std::ssize(cards) == match.m_indices->GetLength() ? cards : WordLine::Cards();
}

// Compares whole matches, so for a split line it gives the first part in the list. The handles are
// used unchecked: a line must leave m_lines before it is destroyed.
WordLine* WordLines::FindLine(const WordLine::Cards& cards) const {
    const auto line = std::ranges::find_if(m_lines, [&](const WordLine* each) { return each->GetIsMatch(cards); });
    return line != m_lines.end() ? line->Get() : nullptr;
}

void WordLines::ShowLine(WordLine& line, WordLine::Cards visuals, int colourIndex, int level) const {
    CardList cards;
    for (const CardVisual* visual : visuals)
        cards.Add(visual->GetCard());
    // Your own upgrades decide whether a score is shown, but it is worked out for the player whose
    // turn is being animated.
    const bool showsScore = GetState().GetYourUpgradeData().m_wordScoreDisplay > 0;
    line.GetNode().SetName(fmt::format("WordLine ({})", cards.GetWord()));
    line.Initialize(std::move(visuals), ColourCycle::GetColour(colourIndex, 1), level,
                    showsScore ? GetScoreBonusString(GetAnimatedState().GetAnimatedActivePlayer(), cards) : "");
}

void WordLines::UpdateWordLines(bool forceRefresh) {
    const CardGroupVisualizer& row = GetRow();
    if (dynamic_cast<const HandGroupVisualizer*>(&row))
        return;
    const MatchesContainer matches = row.GetCurrentMatches();
    row.GetFace().UpdateCharacterMatches(matches);

    std::vector<Handle<WordLine>> shown;
    // A word that has a line already keeps it, and taking that line out of m_lines saves it from
    // the fade below. If it had split, the first part gets the whole word back and the others
    // fade.
    for (const Match& match : matches) {
        WordLine::Cards cards = GetCards(match);
        if (cards.empty())
            continue;
        WordLine* line = FindLine(cards);
        if (line)
            std::erase(m_lines, line);
        else
            line = &Instantiate<WordLine>("WordLine", GetNode());
        // Counts the lines shown and not the matches, so a match without a line leaves no empty
        // level.
        const int level = static_cast<int>(shown.size());
        ShowLine(*shown.emplace_back(line), std::move(cards), ColourCycle::GetCount() + level, level);
    }
    // Must come before the new list is stored, or the old lines would stay on the board with
    // nothing to remove them.
    FadeOutWordLines();
    m_lines = std::move(shown);

    if (&row != &GetAnimatedState().GetBoardGroup())
        return;
    if (!m_lines.empty() && GetAnimatedState().GetAnimatedUpgradeData().m_cascadeBonus > 0)
        GetHud().UpdateCascadePreview(row.GetStateWord(), ColourCycle::GetCount(), forceRefresh);
    else
        GetHud().ClearCascadePreview();
}

void WordLines::AddMatches(const MatchesContainer& matches) {
    // Dims what is there first; lines for the given words are lit again below, and new ones start
    // lit.
    SetWordLineFadeState(true);
    int colourIndex = ColourCycle::GetCount();
    for (const Match& match : matches) {
        WordLine::Cards cards = GetCards(match);
        if (cards.empty())
            continue;
        if (FindLine(cards)) {
            // Goes through the whole list, because a split word has several lines.
            for (const WordLine* line : m_lines) {
                if (line->GetIsMatch(cards))
                    line->SetHalfFade(false);
            }
        } else {
            // The colours go on from the cycle's for the lines that are new, as their books and scores take them.
            const int level = static_cast<int>(m_lines.size());
            // The level was read before the list grew: with two lines there, the new one gets
            // level 2.
            ShowLine(*m_lines.emplace_back(Instantiate<WordLine>("WordLine", GetNode())), std::move(cards),
                     colourIndex++, level);
        }
    }
}

void WordLines::RemoveWordLine(const WordLine::Cards& cards) {
    std::erase_if(m_lines, [&cards](WordLine* line) {
        if (!line->GetIsMatch(cards))
            return false;
        line->AnimateOut();
        return true;
    });
}

void WordLines::SetWordLineFadeState(bool halfFade) const {
    for (const WordLine* line : m_lines)
        line->SetHalfFade(halfFade);
}

void WordLines::FadeOutWordLines() {
    // The list is emptied before the first line fades, so a fading line can no longer be found or
    // reused.
    for (WordLine* line : std::exchange(m_lines, {}))
        line->AnimateOut();
}

void WordLines::CleanupMatchVisuals() {
    FadeOutWordLines();
    // An empty set of matches also takes the marks off the face's characters.
    GetRow().GetFace().UpdateCharacterMatches({});
    GetHud().ClearCascadePreview();
}

} // namespace glyph
