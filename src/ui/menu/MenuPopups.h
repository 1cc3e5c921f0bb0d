// The small screens around the main menu: news, credits, and the two about updates.
#pragma once

#include "core/DateTime.h"
#include "core/RecordFwd.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

class Label;

NAMED_ENUM(NewsState, DISABLED, INFO, WARNING, IMPORTANT, MAX);

struct NewsData {
    static void Describe(RecordTable<NewsData>& table);

    DateTime m_timestamp;
    std::optional<std::string> m_text;
    NewsState m_newsState = NewsState::DISABLED;
};

class NewsScreen : public UIScreen {
public:
    static void Describe(ComponentTable<NewsScreen>& table);

    NewsScreen() : UIScreen(ScreenType::NEWS) {}

    // Takes a NewsData as JSON. Anything else is DISABLED, and leaves the text as it was.
    NewsState Initialize(std::string_view text);
    std::string GetNewsText() const;

private:
    Handle<Label> m_text;
    std::optional<NewsData> m_newsData;
};

class NewsButton : public UIButton {
public:
    void InitializeState(NewsState state);

private:
    void OnClick() override;
};

// Covers the game for as long as the server refuses this version of it.
class ForceUpdateScreen : public UIScreen {
public:
    ForceUpdateScreen() : UIScreen(ScreenType::FORCE_UPDATE) {}

    bool GetIsDismissible() const override { return false; }
};

// Tells the player that their save was written by a newer version.
class NewUpdateScreen : public UIScreen {
public:
    NewUpdateScreen() : UIScreen(ScreenType::NEW_UPDATE) {}
};

class CreditsScreen : public UIScreen {
public:
    static void Describe(ComponentTable<CreditsScreen>& table);

    CreditsScreen() : UIScreen(ScreenType::CREDITS) {}

    void OnFocus() override;

private:
    Handle<Label> m_version;
    Handle<Label> m_wordListNotice;
};

// These open the game's page in the store, and the page of its test versions.
class UpdateButton : public UIButton {
    void OnClick() override;
};

class UpgradeGameButton : public UIButton {
    void OnClick() override;
};

} // namespace glyph
