/*
 * Loads whole folders of tutorial scripts to find those that cannot run, without playing them. One
 * test expects no failure among the game's own scripts; the other writes a broken one to show that
 * failures are really reported.
 */
#include "TutorialRig.h"
#include "core/Assets.h"

namespace glyph::tutorial {
namespace {

// Loads each script of the folder, as a game would start it, and gives the reasons of those that cannot run.
std::vector<std::string> LoadEveryScript(const std::filesystem::path& folder) {
    std::vector<std::string> failures;
    for (const std::filesystem::path& script : Assets::List(folder, ".xml")) {
        // Each script gets a node of its own, destroyed below whether or not it loaded, so one
        // failure does not stop the rest.
        ScriptMachine& machine = World::Get().GetActiveScene().AddChild("Script").AddComponent<ScriptMachine>();
        try {
            machine.Load(script);
        } catch (const AssetError& error) {
            failures.emplace_back(error.what());
        }
        machine.GetNode().Destroy();
    }
    return failures;
}

using Scripts = TutorialTest;

TEST_F(Scripts, EveryScriptThatTheGameShipsLoads) {
    EXPECT_THAT(LoadEveryScript("tutorials"), testing::IsEmpty());
}

TEST_F(Scripts, AScriptThatCannotRunIsFoundWithItsFileAndLine) {
    // The good script must not be listed, and the bad one lies a folder deeper, so the search has
    // to go into subfolders.
    m_folder.Write("scripts/Good.xml", R"(<Script name="Good" start="One"><State name="One"><HideTextAction/></State>
                                          </Script>)");
    m_folder.Write("scripts/menus/Bad.xml", "<Script name=\"Bad\" start=\"One\">\n<State name=\"One\">\n"
                                            "<DoTheSplits/></State></Script>");
    EXPECT_THAT(
        LoadEveryScript(m_folder.GetPath() / "scripts"),
        testing::ElementsAre(testing::AllOf(testing::HasSubstr("Bad.xml:3"), testing::HasSubstr("DoTheSplits"))));
}

} // namespace
} // namespace glyph::tutorial
