/*
 * Shows one word as a book and moves it with two routines that can run side by side, one for the
 * way across and one for the height. SlideIn and SettleAt each read the other's axis afresh from
 * the node and so leave it alone, while a fall sets both and therefore stops the settling first.
 * Apart from that, OnLateUpdate eases the squeeze, and UpdateScale applies it to the node and fits
 * the texts again. Initialize has to come first, since it finds the animator and the sorting group
 * that the other methods use.
 */
#include "board/books/BookVisual.h"

#include "board/effects/MatchEffect.h"
#include "board/game/GameStateManager.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "core/Numbers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Drawable.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"

namespace glyph {
namespace {

// As wide as its word's cards, and a unit thick for every five points.
constexpr float WIDTH_PER_LETTER = 2;
constexpr float POINTS_PER_UNIT = 5;
constexpr float SMOOTHING = 0.2f;
// The title keeps clear of the bands at the ends of the spine.
constexpr float BAND_WIDTH = 0.75f;
// World units for one of the texts' own: as large as they get, and too small to read.
constexpr float LARGEST_TEXT = 0.11f;
constexpr float SMALLEST_TEXT = 0.026f;
// In the texts' units.
constexpr float TITLE_HEIGHT = 21;
constexpr float SCORE_HEIGHT = 16;
// Behind the rows' glows, and over the cards at rest but under a card that is carried or held.
constexpr int BOARD_ORDER = -30;
constexpr int OVER_BOARD_ORDER = 15;
constexpr std::string_view OPAQUE_PROPERTY = "Opaque";

} // namespace

REGISTER_COMPONENT(BookVisual);

void BookVisual::Describe(ComponentTable<BookVisual>& table) {
    table.Field("verticalAnimTime", &BookVisual::m_verticalAnimTime)
        .Field("horizontalAnimTime", &BookVisual::m_horizontalAnimTime)
        .Field("scaleWaitTime", &BookVisual::m_scaleWaitTime)
        .Field("slideCurve", &BookVisual::m_slideCurve)
        .Field("fallCurve", &BookVisual::m_fallCurve)
        .Field("settleCurve", &BookVisual::m_settleCurve)
        .Ref("cover", &BookVisual::m_cover)
        .Ref("texts", &BookVisual::m_texts)
        .Ref("word", &BookVisual::m_wordText)
        .Ref("score", &BookVisual::m_scoreText);
}

void BookVisual::Initialize(Match match, int colourIndex) {
    m_animator = GetNode().Require<Animator>();
    m_sorting = GetNode().Require<SortingGroup>();
    // Read before the match is moved away on the next line. The rest of the method uses m_word.
    m_word = {match.GetWord(), match.GetScore()};
    m_match = std::move(match);
    Unfade();
    GetNode().SetName("Book " + m_word.m_text);
    m_wordText->SetText(EscapeMarkup(m_word.m_text));
    m_scoreText->SetText(FormatNumber(m_word.m_score));
    SetBookIndex(colourIndex);
    UpdateScale();
}

// Chooses only the colours and the cover; the book's place in the pile does not depend on it.
void BookVisual::SetBookIndex(int colourIndex) {
    m_colourIndex = colourIndex;
    m_cover->SetSprite(&ColourCycle::GetBookSprite(colourIndex));
    m_cover->SetColour(ColourCycle::GetColour(colourIndex, 1));
    m_wordText->SetColour(ColourCycle::GetColour(colourIndex, 4));
    m_scoreText->SetColour(ColourCycle::GetColour(colourIndex, 4));
}

// A word of 7 letters that scored 15 is 14 wide and 3 thick.
Vec2 BookVisual::GetSize() const {
    return {WIDTH_PER_LETTER * m_word.m_text.size(), GetHeight(m_word.m_score)};
}

// A negative score counts as 0, so a height cannot be negative.
float BookVisual::GetHeight(int64_t score) {
    return static_cast<float>(std::max<int64_t>(score, 0)) / POINTS_PER_UNIT;
}

// Only growth starts the wait again. The pile is refitted often, and setting the same or a smaller
// share leaves the time already waited as it is.
void BookVisual::SetSizeMultiplier(float multiplier) {
    if (multiplier > m_scaleMultiplier)
        m_scaleWaitDt = 0;
    m_scaleMultiplier = multiplier;
}

// Stops both routines, which would otherwise move the book away again, and takes over the squeeze
// without easing.
void BookVisual::SetEndPosition(Vec2 position) {
    m_movement.Stop();
    m_settle.Stop();
    // A stopped SlideIn does not reach the line that clears this flag, and while it is set
    // OnLateUpdate does not count the wait for a new size.
    m_inHorizontalAnim = false;
    m_scaleVelocity = 0;
    m_currentScaleMultiplier = m_scaleMultiplier;
    GetNode().SetLocalPosition(position);
    UpdateScale();
}

void BookVisual::Arrive(float x) {
    m_animator->Restart("Arrive");
    RestartRoutine(m_movement, SlideIn(x));
}

Routine BookVisual::SlideIn(float x) {
    // This is as long as SettleAt takes, so a book given its height just before slides only when
    // it has dropped.
    co_await WaitSeconds(m_verticalAnimTime);
    const float start = GetNode().GetLocalPosition().x;
    m_inHorizontalAnim = true;
    for (float elapsed = 0; elapsed < m_horizontalAnimTime;) {
        co_await NextFrame();
        elapsed += Time::GetDelta();
        const float share = Clamp01(m_slideCurve.Evaluate(elapsed / m_horizontalAnimTime));
        // The height is read again in every frame, as the pile may be shifting the book while it
        // slides.
        GetNode().SetLocalPosition({Lerp(start, x, share), GetNode().GetLocalPosition().y});
    }
    m_sorting->SetOrder(OVER_BOARD_ORDER);
    m_inHorizontalAnim = false;
}

// Replaces a glide that is still under way. The new one sets out from the book's present height,
// so repeated calls cause no jump.
void BookVisual::SetTargetHeight(float y) {
    RestartRoutine(m_settle, SettleAt(y));
}

Routine BookVisual::SettleAt(float y) {
    const float start = GetNode().GetLocalPosition().y;
    for (float elapsed = 0; elapsed < m_verticalAnimTime;) {
        co_await NextFrame();
        elapsed += Time::GetDelta();
        const float share = Clamp01(m_settleCurve.Evaluate(elapsed / m_verticalAnimTime));
        GetNode().SetLocalPosition({GetNode().GetLocalPosition().x, Lerp(start, y, share)});
    }
}

void BookVisual::Fall(float distance) {
    m_settle.Stop();
    m_inHorizontalAnim = false;
    RestartRoutine(m_movement, FallBy(distance));
}

Routine BookVisual::FallBy(float distance) {
    const Vec2 start = GetNode().GetLocalPosition();
    for (float elapsed = 0; elapsed < FALL_TIME;) {
        co_await NextFrame();
        elapsed += Time::GetDelta();
        // Measured from the starting place, not from the last frame, so the steps do not add up
        // errors. With a distance of 5 and a curve at 0.5 the book is 2.5 lower.
        GetNode().SetLocalPosition(start - Vec2(0, distance * Clamp01(m_fallCurve.Evaluate(elapsed / FALL_TIME))));
    }
}

void BookVisual::PlayDustParticles() {
    m_animator->Restart("Land");
    MatchEffect::Play("DustParticles", *GetNode().GetParent(), GetNode().GetWorldBounds().GetPoint({0.5f, 0}),
                      static_cast<int>(m_word.m_text.size()) + 1, {});
}

void BookVisual::HalfFade() const {
    m_animator->SetBool(OPAQUE_PROPERTY, false);
    m_sorting->SetOrder(BOARD_ORDER);
}

void BookVisual::Unfade() const {
    m_animator->SetBool(OPAQUE_PROPERTY, true);
    m_sorting->SetOrder(OVER_BOARD_ORDER);
}

void BookVisual::Cleanup() const {
    // An inactive book could not play the animation, so it is destroyed directly.
    if (GetNode().GetIsActiveInHierarchy())
        m_animator->Play("Hide");
    else
        GetNode().Destroy();
}

// A book keeps its size while it slides onto the pile, and for a moment after it has been given a new one.
void BookVisual::OnLateUpdate() {
    const float delta = Time::GetDelta();
    // The count stands still during the slide, so a book that is due to grow back does not do so
    // on its way.
    if (!m_inHorizontalAnim)
        m_scaleWaitDt += delta;
    if (m_scaleWaitDt >= m_scaleWaitTime)
        m_currentScaleMultiplier =
            SmoothDamp(m_currentScaleMultiplier, m_scaleMultiplier, m_scaleVelocity, SMOOTHING, delta);
    UpdateScale();
}

// Only the height is squeezed: a book 3 thick at 0.8 becomes 2.4, and its width stays that of the
// word.
void BookVisual::UpdateScale() {
    GetNode().SetSizeDelta(GetSize() * Vec2(1, m_currentScaleMultiplier));
    PlaceTexts();
}

// In the middle of as much of the spine as is in view.
void BookVisual::PlaceTexts() {
    const CameraController& camera = GameStateManager::Instance().GetCameraController();
    // Ends 0.2 units short of the screen's edge on either side, so the title does not touch it.
    const Rect view = Rect::FromCentre(Vec2(0), 2.0f * Vec2(camera.GetCameraWidth() - 0.2f, camera.GetCameraHeight()));
    const Rect room = GetNode().GetWorldBounds().Grow({-BAND_WIDTH, 0}).Intersect(view);
    const float widest = std::min(room.m_size.x / m_wordText->GetPreferredWidth(), LARGEST_TEXT);
    // The score is shown only if both rows fit at the scale that the width allows. At the largest,
    // 0.11, that takes 37 * 0.11 = 4.07 units of height in view.
    const bool showsScore = room.m_size.y >= widest * (TITLE_HEIGHT + SCORE_HEIGHT);
    // The title may still shrink to fit a thin book: 1 unit of height gives 1 / 21, about 0.048.
    // Below about 0.55 units it would be too small, and the texts are hidden.
    const float scale = std::min(widest, room.m_size.y / TITLE_HEIGHT);
    m_texts->SetActive(!room.GetIsEmpty() && scale >= SMALLEST_TEXT);
    if (!m_texts->GetIsActive())
        return;
    m_scoreText->SetVisible(showsScore);
    m_texts->SetScale(Vec2(scale));
    // Raised by half the score's row, so that the title and the score together are centred; at
    // 0.11 that is 0.88 units.
    m_texts->SetWorldPosition(room.GetCentre() + Vec2(0, showsScore ? scale * SCORE_HEIGHT / 2 : 0));
}

} // namespace glyph
