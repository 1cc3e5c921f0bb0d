/*
 * Turns the drag of a scroll view into a refresh. OnScrolled records the pull and arms the control
 * once it is long enough; OnLateUpdate notices the release, and by the recorded pull starts a
 * refresh or calls off the running one. Refresh invokes m_onRefresh, and the state then lasts
 * until EndRefreshing.
 */
#include "ui/widgets/UIRefreshControl.h"

#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/ScrollView.h"

namespace glyph {

REGISTER_COMPONENT(UIRefreshControl);

void UIRefreshControl::Describe(ComponentTable<UIRefreshControl>& table) {
    table.Field("pullToRefresh", &UIRefreshControl::m_pullDistanceRequiredRefresh)
        .Field("pullToCancel", &UIRefreshControl::m_pullDistanceRequiredCancel)
        .Field("refresh", &UIRefreshControl::m_onRefresh)
        .Ref("refreshIndicator", &UIRefreshControl::m_loadingAnimator);
}

bool UIRefreshControl::GetIsDragging() const {
    return GetScrollView().GetIsDragging();
}

// The look comes first, since an owner that has its answer at hand ends the refresh from within the event.
void UIRefreshControl::Refresh() {
    RefreshVisual();
    m_onRefresh.Invoke(GetNode());
}

void UIRefreshControl::RefreshVisual() {
    m_isRefreshing = true;
    m_hadError = false;
    m_progress = 0;
    GetScrollView().SetHeldOpen(m_pullDistanceRequiredRefresh);
    ShowLoading();
}

void UIRefreshControl::EndRefreshing(bool error) {
    Log::Info("End refreshing");
    m_isPulled = m_isRefreshing = false;
    m_hadError = error;
    m_progress = 0;
    m_loadingAnimator->SetBool("Loading", false);
    SetHasError(error);
    // After an error the list stays open by the refresh distance, which leaves the message its
    // room.
    GetScrollView().SetHeldOpen(error ? m_pullDistanceRequiredRefresh : 0);
}

// Changes only the animator. What holds the list open after an error is m_hadError, which
// EndRefreshing sets.
void UIRefreshControl::SetHasError(bool error) {
    m_loadingAnimator->SetBool("Error", error);
}

void UIRefreshControl::ShowStatus(Label& status, std::optional<std::string_view> error, std::string_view idle) const {
    const bool isFull = m_isRefreshing || error;
    status.GetNode().SetActive(isFull || m_progress > 0);
    status.GetNode().SetOpacity(isFull ? 1 : m_progress);
    if (m_isRefreshing)
        status.SetText("Refreshing... ");
    else if (error)
        status.SetText(GetIsDragging() ? "Release to Refresh" : EscapeMarkup(*error));
    else if (!idle.empty())
        status.SetText(idle);
}

void UIRefreshControl::OnCreate() {
    GetScrollView().SetAlwaysStretches(true);
    Listen(GetScrollView().m_scroll, [this] { OnScrolled(); });
}

void UIRefreshControl::OnLateUpdate() {
    // The exchange yields the last frame's drag state while storing the present one, so this is
    // true only in the frame that sees the finger lifted.
    const bool isReleased = std::exchange(m_wasDragging, GetIsDragging()) && !GetIsDragging();
    // With the default distances, letting go at 30 ends a running refresh and at 60 leaves it be.
    // A new one needs 150 at the release itself: a pull that reached 150 but was eased back to 100
    // starts none.
    if (isReleased && m_isRefreshing && m_lastDraggedPull < m_pullDistanceRequiredCancel)
        EndRefreshing(false);
    else if (isReleased && !m_isRefreshing && m_isPulled && m_lastDraggedPull >= m_pullDistanceRequiredRefresh)
        Refresh();

    // A finger on the list has precedence, so it is put back only when not dragged.
    if ((m_isRefreshing || m_hadError) && !GetIsDragging())
        GetScrollView().ScrollTo(-m_pullDistanceRequiredRefresh);
}

ScrollView& UIRefreshControl::GetScrollView() const {
    return GetNode().Require<ScrollView>();
}

float UIRefreshControl::GetPull() const {
    // The offset is negative while the list is pulled open, so a pull counts as positive.
    return -GetScrollView().GetOffset();
}

void UIRefreshControl::OnScrolled() {
    if (GetIsDragging())
        m_lastDraggedPull = GetPull();
    // Once armed, further dragging stops here, so ShowLoading isn't repeated at every scroll.
    if (m_isRefreshing || GetPull() < 0 || (m_isPulled && GetIsDragging()))
        return;
    // With the default 150, a pull of 75 gives 0.5, which ShowStatus uses as the opacity.
    m_progress = GetPull() / m_pullDistanceRequiredRefresh;
    if (m_progress >= 1 && GetIsDragging()) {
        m_isPulled = true;
        ShowLoading();
    }
}

void UIRefreshControl::ShowLoading() {
    m_loadingAnimator->SetBool("Loading", true);
    SetHasError(false);
}

} // namespace glyph
