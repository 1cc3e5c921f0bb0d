/*
 * Slides a content node inside its parent, the window, by means of a single offset that grows
 * towards the content's end. Every change of that offset goes through MoveTo, which shifts the
 * content and raises the scroll event. A drag sets the offset from the pointer and, in OnUpdate,
 * gathers a speed; once the pointer is gone, Coast either springs to a destination or back inside
 * the ends, or lets that speed die away. The thumb and the edge fades are refreshed on each
 * update.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"

namespace glyph {
namespace {

constexpr float SMALLEST_WINDOW = 56;
constexpr float WHEEL_STEP = 64;
// The share of its speed that a fling keeps for a second.
constexpr float SPEED_KEPT = 0.135f;
constexpr float SPRING_TIME = 0.1f;
// How much of a pull past the end the content follows at first.
constexpr float STRETCH = 0.8f;
// The share of a frame's speed that goes into the speed of a fling.
constexpr float SPEED_TRACKING = 0.4f;
constexpr float RESTING_SPEED = 2;
constexpr float RESTING_DISTANCE = 0.1f;

// Nears the window's length however far the pull goes.
float Stretch(float pull, float window) {
    // In a window of 320, a pull of 400 moves the content 400 * 0.8 * 320 / (320 + 320) = 160.
    return pull * STRETCH * window / (std::abs(pull) * STRETCH + window);
}

// The inverse of Stretch: 160 in a window of 320 gives back 400. The floor of 1 keeps the divisor
// above zero when the distance reaches the window's length.
float Unstretch(float stretched, float window) {
    return stretched * window / (STRETCH * std::max(window - std::abs(stretched), 1.0f));
}

} // namespace

REGISTER_COMPONENT(ScrollView);

void ScrollView::Describe(ComponentTable<ScrollView>& table) {
    table.Field("horizontal", &ScrollView::m_isHorizontal)
        .Field("scroll", &ScrollView::m_scroll)
        .Ref("scrollContent", &ScrollView::m_content)
        .OptionalRef("scrollThumb", &ScrollView::m_thumb)
        .OptionalRef("startFade", &ScrollView::m_startFade)
        .OptionalRef("endFade", &ScrollView::m_endFade);
}

float ScrollView::GetMaxOffset() const {
    return std::max((m_content->GetSize() - m_content->GetParent()->GetSize())[GetAxis()], 0.0f);
}

void ScrollView::SetOffset(float offset) {
    // Without these two resets the next Coast would carry the content away from the offset set
    // here.
    m_destination.reset();
    m_velocity = 0;
    MoveTo(offset);
}

void ScrollView::ScrollTo(float offset) {
    m_destination = offset;
}

void ScrollView::Reveal(Node& node, bool isAnimated) {
    // The bounds read below are only right once the layout of the node and its ancestors is up to
    // date.
    Layout::Rebuild(node);
    const Vec2 middle = m_content->ToLocal(node.GetWorldBounds().GetCentre());
    const Rect& content = m_content->GetRect();
    const float distance = m_isHorizontal ? middle.x - content.m_min.x : content.GetMax().y - middle.y;
    // Half a window is taken off to centre the node: a middle at 500 in a window of 300 asks for
    // 350. Near an end the clamp wins and the node sits off centre.
    const float offset = Clamp(distance - m_content->GetParent()->GetSize()[GetAxis()] / 2);
    isAnimated ? ScrollTo(offset) : SetOffset(offset);
}

void ScrollView::SnapTo(Node& node) {
    Layout::Rebuild(node);
    if (GetNode().GetWorldBounds().Intersect(node.GetWorldBounds()).GetIsEmpty())
        Reveal(node, false);
}

SizeRange ScrollView::MeasureWidth() const {
    const SizeRange content = Layout::MeasureWidth(*m_content);
    return {m_isHorizontal ? SMALLEST_WINDOW : content.m_min, content.m_preferred};
}

SizeRange ScrollView::MeasureHeight(float width) const {
    // A horizontal view does not squeeze its content, so the height is measured at the content's
    // own preferred width and not at the window's.
    const SizeRange content =
        Layout::MeasureHeight(*m_content, m_isHorizontal ? Layout::MeasureWidth(*m_content).m_preferred : width);
    return {m_isHorizontal ? content.m_min : SMALLEST_WINDOW, content.m_preferred};
}

bool ScrollView::GetWantsDrag(const PointerEvent& event) const {
    const Vec2 moved = glm::abs(event.m_position - event.m_pressPosition);
    // A second pointer is refused while one is dragging, and movement mainly across the axis is
    // left to others. A tie counts as along it.
    return !m_pointer && (m_alwaysStretches || GetMaxOffset() >= 1) && moved[GetAxis()] >= moved[1 - GetAxis()];
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    m_pointer = event.m_pointerId;
    m_offsetLastFrame = m_offset;
    // Moves nothing, as the offset is the same, but stops a glide or fling at the moment of the
    // grab.
    SetOffset(m_offset);
    // The content may be grabbed while pulled past an end, so the stretch is undone first;
    // otherwise OnDrag would stretch it twice and it would jump. Taking the delta off gives the
    // pointer's place before this movement.
    const float inside = Clamp(m_offset);
    m_grip = inside + Unstretch(m_offset - inside, GetNode().GetSize()[GetAxis()]) -
             Project(event.m_position - event.m_delta);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (m_pointer != event.m_pointerId)
        return;
    const float wanted = m_grip + Project(event.m_position);
    const float inside = Clamp(wanted);
    MoveTo(inside + Stretch(wanted - inside, std::max(GetNode().GetSize()[GetAxis()], 1.0f)));
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    m_pointer.reset();
    // Past an end the spring should start from rest and not be driven further out by the fling.
    if (Clamp(m_offset) != m_offset)
        m_velocity = 0;
}

void ScrollView::OnWheel(Vec2 notches) {
    if (auto* outer = GetNode().GetParent()->GetComponentInParent<WheelHandler>(); outer && GetMaxOffset() < 1)
        return outer->OnWheel(notches);
    // Notches add to the destination and not to the present offset, so quick turns build up: two
    // of y = -1 from 0 aim at 128 if the content is that long. Clamping each time keeps them from
    // piling up past an end. A horizontal view heeds both wheel axes.
    ScrollTo(Clamp(m_destination.value_or(m_offset) + (m_isHorizontal * notches.x - notches.y) * WHEEL_STEP));
}

void ScrollView::OnUpdate() {
    const float seconds = Time::GetRealDelta();
    if (!m_pointer) {
        Coast(seconds);
    } else if (seconds > 0) {
        const float speed = (m_offset - std::exchange(m_offsetLastFrame, m_offset)) / seconds;
        m_velocity = Lerp(m_velocity, speed, GetFrameShare(SPEED_TRACKING, seconds));
    }
    ShowThumb();
    ShowEdges();
}

void ScrollView::OnDisable() {
    m_pointer.reset();
    m_velocity = 0;
}

float ScrollView::Project(Vec2 pixel) const {
    const Vec2 local = GetNode().ToLocal(pixel);
    return m_isHorizontal ? -local.x : local.y;
}

void ScrollView::Coast(float seconds) {
    // Clamped afresh on each update, because the content, the window or the held-open distance may
    // have changed since the goal was set.
    const float goal = Clamp(m_destination.value_or(m_offset));
    if (m_destination || goal != m_offset) {
        const float offset = SmoothDamp(m_offset, goal, m_velocity, SPRING_TIME, seconds);
        // SetOffset also clears the destination, which is what ends the spring.
        std::abs(offset - goal) < RESTING_DISTANCE ? SetOffset(goal) : MoveTo(offset);
    } else if (std::abs(m_velocity) > RESTING_SPEED) {
        // The power makes the slowing independent of the frame rate: a speed of 1000 is 135 after
        // a second, however many updates that took.
        m_velocity *= std::pow(SPEED_KEPT, seconds);
        MoveTo(m_offset + m_velocity * seconds);
    }
}

void ScrollView::MoveTo(float offset) {
    // The offset is stored before the event is raised, so a listener already reads the new one.
    if (std::exchange(m_offset, offset) == offset)
        return;
    m_content->SetAnchoredPosition(m_isHorizontal ? Vec2(-offset, 0) : Vec2(0, offset));
    m_scroll.Invoke(GetNode());
}

void ScrollView::ShowEdges() const {
    if (m_startFade)
        m_startFade->SetActive(m_offset >= 1);
    if (m_endFade)
        m_endFade->SetActive(m_offset <= GetMaxOffset() - 1);
}

// The thumb is moved and not re-anchored, so that scrolling never has the layout done again.
void ScrollView::ShowThumb() const {
    if (!m_thumb)
        return;
    const float most = GetMaxOffset();
    m_thumb->SetActive(most >= 1);
    if (most < 1)
        return;
    const int axis = GetAxis();
    const float track = m_thumb->GetParent()->GetSize()[axis];
    Vec2 size = m_thumb->GetSizeDelta();
    // The thumb takes the share of the track that the window has of the content: content of 1000
    // with 750 still to scroll on a track of 200 gives 200 * 0.25 = 50. Very long content stops at
    // 28.
    size[axis] = std::max(track * (1 - most / m_content->GetSize()[axis]), SMALLEST_WINDOW / 2);
    m_thumb->SetSizeDelta(size);
    // The clamp keeps the thumb on its track while the content is pulled past an end.
    const float travelled = (track - size[axis]) * Clamp01(m_offset / most);
    m_thumb->SetAnchoredPosition(m_isHorizontal ? Vec2(travelled, 0) : Vec2(0, -travelled));
}

} // namespace glyph
