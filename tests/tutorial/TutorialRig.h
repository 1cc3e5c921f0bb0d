// A game on a device with its screens, for running tutorial scripts against. An error in the log fails the test.
#pragma once

#include "engine/script/ScriptMachine.h"
#include "engine/ui/Button.h"
#include "support/BoardRig.h"
#include "support/LogCapture.h"
#include "ui/framework/ScreenManager.h"

#include <gmock/gmock.h>

namespace glyph::tutorial {

class TutorialTest : public testing::Test, public BoardRig {
protected:
    TutorialTest() {
        // As the game does when it boots, since the globals are the process's.
        ScriptMachine::GetGlobals().Clear();
        ScreenManager::CreateInstance();
        m_progress.m_analytics.SetAnalyticsConsent(true);
        m_progress.m_analytics.SetUpload([this](Json events, const auto& onAnswer) {
            for (const Json& event : events.AsArray())
                if (const Json* name = event.Find("eventName"))
                    m_designEvents.push_back(name->AsString());
            onAnswer({true});
        });
    }
    void TearDown() override { EXPECT_EQ(m_log.GetErrors(), m_expectedErrors); }

    // A global that a script names as "$name". Declaring keeps a value that is there already, so this sets it too.
    static void BindGlobal(std::string_view name, Node& node) {
        *ScriptMachine::GetGlobals().Declare(name, Handle<Node>()) = Handle<Node>(&node);
    }

    // Starts with the next frame, in the active scene.
    ScriptMachine& Run(const std::string& xml, std::string_view name = "Test") {
        ScriptMachine& machine = World::Get().GetActiveScene().AddChild("Script").AddComponent<ScriptMachine>();
        machine.LoadText(std::string(name) + ".xml", xml);
        return machine;
    }
    // A script of one state that holds these actions, then goes on to "End" on FINISHED or on the event "Done".
    ScriptMachine& RunState(const std::string& actions, const std::string& variables = "") {
        return Run(R"(<Script name="Test" start="Start">)" + variables + R"(<State name="Start">)" + actions +
                   R"(<On event="FINISHED" to="End"/><On event="Done" to="End"/></State><State name="End"/></Script>)");
    }

    // Presses the middle of the node, as the player would.
    void Press(const Node& node) {
        const Vec2 middle = node.GetWorldBounds().GetCentre();
        Point(PointerPhase::DOWN, middle);
        Point(PointerPhase::UP, middle);
    }

    LogCapture m_log;
    std::vector<std::string> m_expectedErrors;
    std::vector<std::string> m_designEvents;
};

} // namespace glyph::tutorial
