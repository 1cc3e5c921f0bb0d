/*
 * Plays one rewarded advert at a time and passes the outcome to whoever asked. DisplayAd stores
 * the request and starts ShowAdWait, which waits on PlayAdvert, reports the result and begins the
 * closing transition; OnTransitionOutComplete then runs the callback. The network's events reach
 * PlayAdvert only through m_result, which AdFinished fills while m_displaying is set. Both members
 * must therefore be in order before the network is asked to play.
 */
#include "ui/adverts/AdScreen.h"

#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "core/Service.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "online/OnlineManager.h"
#include "platform/AdNetwork.h"
#include "progress/PlayerProgress.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/UIButton.h"

namespace glyph {
namespace {

constexpr std::string_view TRANSITION_OUT_PROP = "transitionOut";
constexpr float OPENING_SECONDS = 1;
// How long PlayAdvert waits for an advert to become available before it gives up.
constexpr float AVAILABILITY_SECONDS = 15;
// An advert that has not taken the focus by then never started.
constexpr float WATCHDOG_SECONDS = 10;
constexpr float FADE_OUT_SECONDS = 0.1f;
constexpr float FADE_IN_SECONDS = 1.5f;
constexpr size_t DEBUG_FINGERS = 4;

AdNetwork& GetNetwork() {
    return Service<AdNetwork>::Get();
}

// Watches an advert for its own sake.
class AdButton : public UIButton {
    void OnClick() override {
        // The outcome is only logged; this button grants nothing.
        AdScreen::Show("Hint", [](bool wasWatched) { Log::Info("AdButton.OnAdComplete(): {}", wasWatched); });
    }
};

} // namespace

REGISTER_COMPONENT(AdButton);
REGISTER_COMPONENT(AdScreen);

void AdScreen::Describe(ComponentTable<AdScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("status", &AdScreen::m_status)
        .Ref("debugText", &AdScreen::m_debugText)
        .Operation("OnTransitionOutComplete", &AdScreen::OnTransitionOutComplete);
}

void AdScreen::Show(std::string_view sourceName, Callback callback) {
    ScreenManager::Instance().GetScreen<AdScreen>()->DisplayAd(std::move(callback), sourceName);
}

bool AdScreen::GetCanDisplayAd() {
    return GetNetwork().GetIsAvailable();
}

void AdScreen::OnCreate() {
    UIScreen::OnCreate();
    Listen(World::Get().m_pauseChanged, [](bool isPaused) {
        // Find and the null test let a pause pass quietly when no network is registered.
        if (AdNetwork* network = Service<AdNetwork>::Find())
            network->SetPaused(isPaused);
    });
}

void AdScreen::Load() {
    Log::Info("AdScreen: Initialize called");
    UIScreen::Load();
    if (OnlineManager::GetExists())
        GetNetwork().SetUserId(OnlineManager::Instance().m_account.GetUserID());
    // One advert can raise both events, as HouseAdverts does. AdFinished keeps the first result,
    // so the second changes nothing.
    Listen(GetNetwork().m_rewarded, [this] { AdFinished(ShowResult::Finished, "RewardedVideoAdRewardedEvent"); });
    Listen(GetNetwork().m_closed, [this] { AdFinished(ShowResult::Finished, "RewardedVideoAdClosedEvent"); });
    Listen(GetNetwork().m_failedToShow, [this](const std::string& error) {
        Log::Warning("{}", error);
        AdFinished(ShowResult::Failed);
    });
    Listen(GetNetwork().m_impression, ReportImpression);
    Log::Info("AdScreen: Initialize finished");
}

void AdScreen::OnUpdate() {
    const auto touches = Input::GetTouches();
    // Exactly four fingers, all moving towards positive y in the same update, bring up the debug
    // text; three or five do nothing.
    if (touches.size() == DEBUG_FINGERS &&
        std::ranges::all_of(touches, [](const Touch& touch) { return touch.m_delta.y > 0; }))
        m_debugText->GetNode().SetActive(true);
}

// One advert at a time: a second request is answered at once, as not watched.
void AdScreen::DisplayAd(Callback callback, std::string_view sourceName) {
    // Answered before any member is touched, so the running advert keeps its own callback, source
    // and result.
    if (GetIsInAd()) {
        if (callback)
            callback(false);
        return;
    }
    m_onAdFinished = std::move(callback);
    m_sourceName = sourceName;
    // A result left from the last advert would end PlayAdvert's waiting loop at once.
    m_result.reset();
    m_status->SetText("Finding an advert");
    m_debugText->SetText("");
    // The last advert left this set to true, so it is turned off before the screen is shown again.
    GetAnimator()->SetBool(TRANSITION_OUT_PROP, false);
    ScreenManager::Instance().ShowScreen(*this);
    StartRoutine(ShowAdWait());
}

// On real time throughout, since an advert can be asked for while the game is paused.
Routine AdScreen::ShowAdWait() {
    Report(fmt::format("Advertising:{}:Showing", m_sourceName));
    co_await WaitRealSeconds(OPENING_SECONDS);
    const ShowResult result = co_await PlayAdvert();
    // PlayAdvert can give up without any event, which leaves m_result empty, so the outcome is
    // stored here for OnTransitionOutComplete. With m_displaying off, late events can no longer
    // alter it.
    m_result = result;
    m_displaying = false;

    const std::string ending = fmt::format("Advertising:{}:{}", m_sourceName, ToString(result));
    Report(ending);
    PlayerProgress::Instance().m_analytics.FlushAnalyticsEvents();
    AddDebugLine(ending);
    AddDebugLine("Waiting on app focus");
    m_status->SetText(result == ShowResult::Finished ? "Thanks for watching!"
                                                     : "No advert right now.\nTry again soon!");
    // The sound and the closing transition wait until the advert has given the focus back.
    while (!World::Get().GetHasFocus())
        co_await NextFrame();
    SfxManager::Instance().FadeAudio(true, FADE_IN_SECONDS);
    GetAnimator()->SetBool(TRANSITION_OUT_PROP, true);
}

Task<ShowResult> AdScreen::PlayAdvert() {
    AddDebugLine("Waiting on video ad available");
    // Asks once a frame and adds up real time, so an advert already available is played without a
    // wait, and one still missing after 15 seconds counts as failed.
    for (float waited = 0; !GetCanDisplayAd(); waited += Time::GetRealDelta()) {
        if (waited >= AVAILABILITY_SECONDS) {
            const std::string_view isCapped = GetNetwork().GetIsCapped(m_sourceName) ? "True" : "False";
            AddDebugLine(fmt::format("Timed out, isCapped: {}", isCapped));
            Report(fmt::format("AdPanel:IsCapped:{}", isCapped));
            co_return ShowResult::Failed;
        }
        co_await NextFrame();
    }

    AddDebugLine("Ad available, playing now");

    const RoutineHandle fade = SfxManager::Instance().FadeAudio(false, FADE_OUT_SECONDS);
    // Waits for the fade to end, so the game's sound is down before the advert starts.
    co_await fade;
    // Set before the call, because AdFinished drops events while it is false and the network might
    // answer from within ShowRewardedVideo.
    m_displaying = true;
    GetNetwork().ShowRewardedVideo(m_sourceName);
    bool hasStarted = false;
    for (float waited = 0; !m_result; waited += Time::GetRealDelta()) {
        // Losing the focus is the sign that the advert has started, and it is remembered. If the
        // focus goes after 3 seconds, the limit of 10 no longer applies and only a result ends the
        // loop; if it never goes, the advert fails at 10.
        hasStarted |= !World::Get().GetHasFocus();
        if (!hasStarted && waited >= WATCHDOG_SECONDS)
            co_return ShowResult::Failed;
        co_await NextFrame();
    }
    co_return *m_result;
}

void AdScreen::AdFinished(ShowResult result) {
    if (m_displaying && !m_result)
        m_result = result;
}

void AdScreen::AdFinished(ShowResult result, std::string_view event) {
    if (m_displaying && !m_result) {
        Log::Info("Finished ad through {}", event);
        m_result = result;
    }
}

void AdScreen::OnTransitionOutComplete() {
    ForceDisable();
    // The exchange empties the member before the call, so the callback runs once and can ask for
    // another advert without its new callback being wiped.
    if (const Callback callback = std::exchange(m_onAdFinished, nullptr))
        callback(m_result == ShowResult::Finished);
}

void AdScreen::Report(std::string_view event) {
    PlayerProgress::Instance().m_analytics.SendDesignEvent(event);
}

const std::string& AdScreen::GetDebugText() const {
    return m_debugText->GetText();
}

void AdScreen::AddDebugLine(std::string_view line) {
    m_debugText->SetText(fmt::format("{}{}\n", m_debugText->GetText(), line));
}

void AdScreen::ReportImpression(const AdImpression& impression) {
    PlayerProgress& progress = PlayerProgress::Instance();
    // Without consent to adverts nothing about the impression is passed on.
    if (!progress.m_consent.GetAdsConsented())
        return;
    Json parameters = Json::Object{{"ad_platform", impression.m_platform},
                                   {"ad_source", impression.m_network},
                                   {"ad_unit_name", impression.m_instanceName},
                                   {"ad_format", impression.m_adUnit},
                                   {"currency", "USD"}};
    // An unknown revenue is left out instead of being sent as 0.
    if (impression.m_revenue)
        parameters.Set("value", *impression.m_revenue);
    progress.m_analytics.m_onForwardedEvent.Emit("ad_impression", parameters);
}

} // namespace glyph
