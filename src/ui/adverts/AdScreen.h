// Covers the interface while a rewarded advert is fetched and played, and says whether it was watched to the end.
#pragma once

#include "ui/framework/UIScreen.h"

namespace glyph {

class Label;
struct AdImpression;

NAMED_ENUM(ShowResult, Finished, Skipped, Failed);

class AdScreen : public UIScreen {
public:
    using Callback = std::function<void(bool wasWatched)>;

    static void Describe(ComponentTable<AdScreen>& table);

    // The callback runs once, when the screen has gone. While an advert is running already, this does nothing.
    static void Show(std::string_view sourceName, Callback callback);

    AdScreen() : UIScreen(ScreenType::AD) {}

    void DisplayAd(Callback callback, std::string_view sourceName);
    bool GetIsInAd() const { return GetNode().GetIsActive(); }
    static bool GetCanDisplayAd();

    // Only the advert's end takes it away, or whoever asked would wait for ever.
    bool GetIsDismissible() const override { return false; }

    // The steps of the last advert, a line each.
    const std::string& GetDebugText() const;

private:
    void OnCreate() override;
    // Tells the network who the player is, and hears it.
    void Load() override;
    void OnUpdate() override;

    Routine ShowAdWait();
    Task<ShowResult> PlayAdvert();
    // The first result wins.
    void AdFinished(ShowResult result);
    void OnTransitionOutComplete();
    void Report(std::string_view event);
    void AddDebugLine(std::string_view line);
    static void ReportImpression(const AdImpression& impression);

    Handle<Label> m_status;
    Handle<Label> m_debugText;
    std::string m_sourceName;
    Callback m_onAdFinished;
    bool m_displaying = false;
    std::optional<ShowResult> m_result;
};

} // namespace glyph
