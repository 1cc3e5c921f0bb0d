#include "board/groups/WordLines.h"

#include "board/cards/CardVisual.h"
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
#include "rules/cards/Scoring.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr float LOWEST_LINE = 2.15f;
constexpr float LINE_SPACING = 0.45f;
// Short of a card's edge, so that the lines of two words in a row stay apart.
constexpr float LINE_REACH = 0.88f;
constexpr float HEIGHT_SHARE = 0.25f;
// In the badge's own units.
constexpr float BADGE_PADDING = 18;

} // namespace

REGISTER_COMPONENT(WordLine);
REGISTER_COMPONENT(WordLines);

void WordLine::Describe(ComponentTable<WordLine>& table) {
    table.Ref("piece", &WordLine::m_pieces).Ref("badge", &WordLine::m_badge).Ref("score", &WordLine::m_scoreText);
}

void WordLine::Initialize(Cards cards, const Colour& colour, int level, std::string_view score) {
    m_targetHeight = LOWEST_LINE + LINE_SPACING * level;
    if (m_cards.empty())
        m_height = m_targetHeight;
    m_animator = GetNode().Require<Animator>();
    m_cards = std::move(cards);
    for (Slab* piece : m_pieces)
        piece->SetColour(colour);
    m_badge->SetColour(colour);
    m_scoreText->SetText(score);
    m_badge->GetNode().SetSizeDelta({m_scoreText->GetPreferredWidth() + BADGE_PADDING, m_badge->GetNode().GetSize().y});
    SetHalfFade(false);
    OnLateUpdate();
}

bool WordLine::GetIsMatch(const Cards& cards) const {
    return std::ranges::equal(m_cards, cards, {}, &Handle<CardVisual>::Get, &Handle<CardVisual>::Get);
}

void WordLine::SetHalfFade(bool isFaded) const {
    m_animator->SetBool("HalfFade", isFaded);
}

void WordLine::AnimateOut() {
    m_fadingOut = true;
    m_animator->Play("Disappear");
}

void WordLine::OnLateUpdate() {
    if (m_fadingOut || std::ranges::any_of(m_cards, [](const CardVisual* card) { return !card; }))
        return;
    m_height = Lerp(m_height, m_targetHeight, GetFrameShare(HEIGHT_SHARE, Time::GetRealDelta()));
    GetNode().SetLocalPosition({0, m_height});

    m_pieceCount = 0;
    for (size_t first = 0, last = 0; first < m_cards.size(); first = ++last) {
        while (last + 1 < m_cards.size() && m_cards[last + 1]->GetCachedIndex() == m_cards[last]->GetCachedIndex() + 1)
            ++last;
        PlacePiece(m_pieceCount++, *m_cards[first], *m_cards[last]);
    }
    for (int piece = 0; piece < std::ssize(m_pieces); ++piece)
        m_pieces[piece]->SetVisible(piece < m_pieceCount);

    // The score is an offer, which stands while the cards can still be moved. It stays legible over a long row.
    const InputController* input = GetAnimatedState().GetInputController();
    m_animator->SetBool("scored", m_scoreText->GetText().empty() || !input || !input->GetCanSelect());
    Node& holder = *m_badge->GetNode().GetParent();
    holder.SetLocalPosition(m_pieces.front()->GetNode().GetLocalPosition());
    holder.SetScale(Vec2(std::max(1.0f, 1 / GetNode().GetParent()->GetParent()->GetScale().x)));
}

// A held card drags its end of the line along, but not away from the row.
void WordLine::PlacePiece(int piece, const CardVisual& first, const CardVisual& last) {
    if (piece == std::ssize(m_pieces)) {
        auto& added =
            m_pieces.emplace_back(Instantiate<Slab>("WordLinePiece", *m_pieces.front()->GetNode().GetParent()));
        added->SetColour(m_badge->GetColour());
    }
    const auto getX = [this](const CardVisual& card) {
        const float x = GetNode().ToLocal(card.GetNode().GetWorldPosition()).x;
        const float slot = CardGroupVisualizer::GetTargetPosition(card.GetCachedIndex()).x;
        return card.GetIsSelected() ? std::clamp(x, slot - 1, slot + 1) : x;
    };
    const float left = getX(first) - LINE_REACH;
    const float right = getX(last) + LINE_REACH;
    Node& node = m_pieces[piece]->GetNode();
    node.SetLocalPosition({(left + right) / 2, 0});
    node.SetSizeDelta({std::abs(right - left), node.GetSizeDelta().y});
}

CardGroupVisualizer& WordLines::GetRow() const {
    return GetNode().GetParent()->Require<CardGroupVisualizer>();
}

WordLine::Cards WordLines::GetCards(const Match& match) const {
    if (match.m_scoreType != ScoreType::LETTERS || !match.m_indices)
        return {};
    WordLine::Cards cards = GetRow().GetCardVisuals(*match.m_indices);
    return std::ssize(cards) == match.m_indices->GetLength() ? cards : WordLine::Cards();
}

WordLine* WordLines::FindLine(const WordLine::Cards& cards) const {
    const auto line = std::ranges::find_if(m_lines, [&](const WordLine* each) { return each->GetIsMatch(cards); });
    return line != m_lines.end() ? line->Get() : nullptr;
}

void WordLines::ShowLine(WordLine& line, WordLine::Cards visuals, int colourIndex, int level) const {
    CardList cards;
    for (const CardVisual* visual : visuals)
        cards.Add(visual->GetCard());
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
    for (const Match& match : matches) {
        WordLine::Cards cards = GetCards(match);
        if (cards.empty())
            continue;
        WordLine* line = FindLine(cards);
        if (line)
            std::erase(m_lines, line);
        else
            line = &Instantiate<WordLine>("WordLine", GetNode());
        const int level = static_cast<int>(shown.size());
        ShowLine(*shown.emplace_back(line), std::move(cards), ColourCycle::GetCount() + level, level);
    }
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
    SetWordLineFadeState(true);
    int colourIndex = ColourCycle::GetCount();
    for (const Match& match : matches) {
        WordLine::Cards cards = GetCards(match);
        if (cards.empty())
            continue;
        if (WordLine* line = FindLine(cards)) {
            line->SetHalfFade(false);
        } else {
            const int level = static_cast<int>(m_lines.size());
            ShowLine(*m_lines.emplace_back(Instantiate<WordLine>("WordLine", GetNode())), std::move(cards), colourIndex,
                     level);
        }
        ++colourIndex;
    }
}

void WordLines::RemoveWordLine(const WordLine::Cards& cards) {
    if (WordLine* line = FindLine(cards)) {
        line->AnimateOut();
        std::erase(m_lines, line);
    }
}

void WordLines::SetWordLineFadeState(bool halfFade) const {
    for (const WordLine* line : m_lines)
        line->SetHalfFade(halfFade);
}

void WordLines::FadeOutWordLines() {
    for (WordLine* line : std::exchange(m_lines, {}))
        line->AnimateOut();
}

void WordLines::CleanupMatchVisuals() {
    FadeOutWordLines();
    GetRow().GetFace().UpdateCharacterMatches({});
    GetHud().ClearCascadePreview();
}

} // namespace glyph
