// Pull to refresh. The list on its node stays pulled open from the release until the owner ends the refresh, and longer
// when that ends in an error. The template RefreshList is such a list.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace glyph {

class Animator;
class Label;
class ScrollView;

class UIRefreshControl : public Component {
public:
    static void Describe(ComponentTable<UIRefreshControl>& table);

    // The pull as a share of the one that arms a refresh.
    float GetProgress() const { return m_progress; }
    bool GetIsRefreshing() const { return m_isRefreshing; }
    bool GetIsDragging() const;

    void Refresh();
    // The same look, for a refresh that the owner has begun by itself.
    void RefreshVisual();
    void EndRefreshing(bool error);
    void SetHasError(bool error);

    // The owner's line about the refresh, once a frame. It fades in with the pull, and is there in full while the
    // list refreshes or after an error. It reads "Refreshing... " while refreshing, and after an error that error,
    // or "Release to Refresh" while the list is dragged; otherwise the idle text, or what it said before.
    void ShowStatus(Label& status, std::optional<std::string_view> error, std::string_view idle = {}) const;

    Event m_onRefresh;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    ScrollView& GetScrollView() const;
    float GetPull() const;
    void OnScrolled();
    void ShowLoading();

    Handle<Animator> m_loadingAnimator;
    float m_pullDistanceRequiredRefresh = 150;
    // Letting go of a refreshing list with less pull than this calls the refresh off.
    float m_pullDistanceRequiredCancel = 45;
    float m_progress = 0;
    bool m_isPulled = false;
    bool m_isRefreshing = false;
    bool m_hadError = false;
    bool m_wasDragging = false;
    // As the finger left it: by the next frame the list has already sprung part of the way back.
    float m_lastDraggedPull = 0;
};

} // namespace glyph
