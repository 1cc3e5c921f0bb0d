// Runs one script: a state machine whose states hold ordered actions and whose transitions fire on named events.
// Tutorials, puzzles and walkthroughs are scripts, written in XML under assets/tutorials:
//
//     <Script name="First Steps" start="Hello">
//         <Int name="Age"/>                              a variable: Bool, Int, Float, String or Object
//         <State name="Hello">
//             <SomeAction field="2" other="$Age"/>       actions run in order; "$Age" binds the variable
//             <On event="FINISHED" to="Next"/>            FINISHED: every action of the state has finished
//             <On event="OnUndo" to="Sorry"/>
//         </State>
//         <On event="Skip" to="Bye"/>                    a transition from whichever state is active
//         ...
//     </Script>
//
// Events are queued: one sent while the machine is busy is taken once the current pass over the actions is over, so
// every action of a state is entered before the state can be left.
#pragma once

#include "engine/scene/Component.h"
#include "engine/script/ScriptAction.h"

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace glyph {

class ScriptMachine : public Component {
public:
    static constexpr std::string_view FINISHED = "FINISHED";

    static void Describe(ComponentTable<ScriptMachine>& table);

    ScriptMachine();

    // Adds a node under the parent that runs the script. It starts with the next frame, so variables can be set first.
    static ScriptMachine& Start(Node& parent, const std::filesystem::path& assetName);

    // Both throw AssetError for a script that cannot be run. A script already running is replaced.
    void Load(const std::filesystem::path& assetName);
    void LoadText(const std::filesystem::path& name, const std::string& text);

    const std::string& GetName() const { return m_name; }
    // Empty before the first state is entered, and after the script has ended.
    const std::string& GetActiveStateName() const;
    bool GetIsRunning() const { return m_isStarted && m_activeState; }
    // For someone working on a script: the active state's name, and a line for each of its actions, as "Wait.Finished:
    // true".
    std::string DescribeActiveState() const;
    // Whether every action of the active state but this one has finished. True when no state is active.
    bool GetHaveOthersFinished(const ScriptAction& action) const;

    void SendEvent(std::string_view event);
    // To every machine, in the order they were made. Screens announce what happens to them this way.
    static void Broadcast(std::string_view event);
    // Hears every broadcast, before the machines do: for whoever starts the script that an event calls for.
    static inline Signal<std::string_view> s_broadcasts;

    // The script's own variables: what it declares, and nothing else.
    ScriptVariables& GetVariables() { return m_variables; }
    // Shared by every script, for the whole run.
    static ScriptVariables& GetGlobals();

    // Leaves the active state, and destroys the machine's node.
    void End();
    // From the start state again, every action reset.
    void Restart();

private:
    struct Transition {
        std::string m_event;
        size_t m_target;
    };
    struct State {
        std::string m_name;
        std::vector<std::unique_ptr<ScriptAction>> m_actions;
        std::vector<Transition> m_transitions;
    };

    friend class ScriptAction;
    friend class ScriptReader;

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void Read(const XmlFile& file);
    void Enter(size_t state);
    void Exit();
    template <class Hook>
    void Pass(Hook hook);
    // Takes the queued events, one after another.
    void Drain();
    const Transition* FindTransition(std::string_view event) const;

    std::string m_name;
    std::vector<State> m_states;
    std::vector<Transition> m_anyStateTransitions;
    size_t m_startState = 0;
    ScriptVariables m_variables;

    State* m_activeState = nullptr;
    std::deque<std::string> m_queue;
    bool m_isStarted = false;
    bool m_isBusy = false;
    bool m_hasSentFinished = false;
};

} // namespace glyph
