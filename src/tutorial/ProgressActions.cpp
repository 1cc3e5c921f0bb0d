// The actions on what the player keeps beyond a game: the home feed's flags, the analytics, and the split tests.
#include "core/Log.h"
#include "core/Strings.h"
#include "engine/script/ConditionAction.h"
#include "engine/script/ScriptMachine.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"

namespace glyph::tutorial {
namespace {

// <SetFeedEntryCompletedAction feedEntry="ShopTutorial" feedEntryValue="true"/>
class SetFeedEntryCompletedAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("feedEntry", m_feedEntry).Read("feedEntryValue", m_feedEntryValue);
    }
    void OnEnter() override {
        FeedState& feed = PlayerProgress::Instance().m_feed;
        feed.SetValue(m_feedEntry.Get(), m_feedEntryValue.Get());
        feed.Save();
        Finish();
    }

    ScriptValue<std::string> m_feedEntry;
    ScriptValue<bool> m_feedEntryValue;
};
REGISTER_SCRIPT_ACTION(SetFeedEntryCompletedAction);

// <TestFeedEntryCompletedAction feedEntry="ShopTutorial" onTrueEvent="Done" onFalseEvent="Show"/>: a key that the
// feed does not hold, or holds as anything but a flag, sends neither.
class TestFeedEntryCompletedAction final : public ConditionAction {
    void Read(ScriptReader& reader) override {
        reader.Read("feedEntry", m_feedEntry);
        ReadCondition(reader);
    }
    std::optional<bool> Test() override {
        const Json& value = PlayerProgress::Instance().m_feed.GetValue(m_feedEntry.Get());
        return value.GetIsBool() ? std::optional(value.AsBool()) : std::nullopt;
    }

    ScriptValue<std::string> m_feedEntry;
};
REGISTER_SCRIPT_ACTION(TestFeedEntryCompletedAction);

// <HasUpgradeAction upgrade="DAILY_MODE" level="2" onTrueEvent="Ranked" onFalseEvent="Unranked"/>: whether the player
// has bought the upgrade to at least that level.
class HasUpgradeAction final : public ConditionAction {
    void Read(ScriptReader& reader) override {
        reader.Read("upgrade", m_upgrade).Read("level", m_level);
        ReadCondition(reader);
    }
    std::optional<bool> Test() override {
        return PlayerProgress::Instance().m_wallet.GetUpgradeLevel(m_upgrade) >= m_level.Get();
    }

    UpgradeType m_upgrade = UpgradeType::DAILY_MODE;
    ScriptValue<int> m_level;
};
REGISTER_SCRIPT_ACTION(HasUpgradeAction);

// <SendDesignEventAction eventName="Intro:AgeShown"/>
class SendDesignEventAction final : public ScriptAction {
    void Read(ScriptReader& reader) override { reader.Read("eventName", m_eventName); }
    void OnEnter() override {
        PlayerProgress::Instance().m_analytics.SendDesignEvent(m_eventName.Get());
        Finish();
    }

    ScriptValue<std::string> m_eventName;
};
REGISTER_SCRIPT_ACTION(SendDesignEventAction);

// "First Steps" is First_Steps, and "(Shop)" is Shop.
std::string GetEventName(std::string_view machineName) {
    std::string name(machineName);
    std::ranges::replace(name, ' ', '_');
    while (name.starts_with('('))
        name.erase(0, 1);
    while (name.ends_with(')'))
        name.pop_back();
    return name;
}

// <SendTutorialStepAction clearTutorialSteps="true"/>: a numbered step of the script, sent at once. Named, it sends
// that name instead.
class SendTutorialStepAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("clearTutorialSteps", m_clearTutorialSteps).Read("eventName", m_eventName);
        m_writtenName = m_eventName;
    }
    void OnEnter() override {
        Finish();
        if (m_sentEvent)
            return;
        if (m_clearTutorialSteps)
            AnalyticsManager::s_tutorialStep = 0;
        if (Trim(m_eventName).empty())
            m_eventName = fmt::format("TutorialEvent:{}:{}", GetEventName(GetMachine().GetName()),
                                      AnalyticsManager::s_tutorialStep++);
        Log::Info("{} completed", m_eventName);
        AnalyticsManager& analytics = PlayerProgress::Instance().m_analytics;
        analytics.SendDesignEvent(m_eventName);
        analytics.FlushAnalyticsEvents();
        m_sentEvent = true;
    }
    void Reset() override {
        m_eventName = m_writtenName;
        m_sentEvent = false;
    }

    bool m_clearTutorialSteps = false;
    std::string m_eventName;
    std::string m_writtenName;
    bool m_sentEvent = false;
};
REGISTER_SCRIPT_ACTION(SendTutorialStepAction);

// <IsInSplitAction split="intro-shortened" inSplitEvent="Short" notInSplitEvent="Long"/>
class IsInSplitAction final : public ScriptAction {
    void Read(ScriptReader& reader) override {
        reader.Read("split", m_split)
            .ReadEvent("inSplitEvent", m_inSplitEvent)
            .ReadEvent("notInSplitEvent", m_notInSplitEvent);
    }
    void OnEnter() override {
        Finish();
        SendEvent(OnlineManager::GetIsInSplit(m_split) ? m_inSplitEvent : m_notInSplitEvent);
    }

    SplitTest m_split = SplitTest::NONE;
    std::string m_inSplitEvent;
    std::string m_notInSplitEvent;
};
REGISTER_SCRIPT_ACTION(IsInSplitAction);

} // namespace
} // namespace glyph::tutorial
