// Looking at the game: its texts, its pictures and its tree.
#include "Audit.h"
#include "Driver.h"
#include "Script.h"
#include "Sight.h"
#include "core/Assets.h"
#include "engine/animation/ClipSet.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/templates/XmlFile.h"
#include "engine/ui/Layout.h"

#include <fmt/format.h>

namespace glyph {
namespace {

// For a screen to arrive, and for the interface to come to rest after turning.
constexpr float SETTLING_SECONDS = 1;

// Steps a frame and then updates the layout before capturing, so that the picture shows the
// interface laid out as it stands now. The parent is taken from the absolute path because a bare
// name such as "menu.png" has an empty parent, and an empty path is no folder that
// create_directories could make.
void SavePicture(Driver& driver, const std::filesystem::path& file) {
    driver.Step();
    Layout::Update();
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    Renderer::Capture().SavePng(file);
}

// An empty list passes. Otherwise a single exception carries all the faults, each on an indented
// line of its own, so one run tells everything that was found.
void FailOn(const std::vector<std::string>& faults) {
    if (!faults.empty())
        throw std::runtime_error(fmt::format("the layout has faults:\n  {}", fmt::join(faults, "\n  ")));
}

// The condition is asked afresh during the wait, and no time is given, so WaitUntil's default
// limit holds. The text is the whole rest of the line, so it may contain spaces.
const Command EXPECT("expect TEXT", "waits until some visible text holds this", [](Driver& driver, const Line& line) {
    driver.WaitUntil([&] { return GetIsOnScreen(line.GetRest()); }, fmt::format("\"{}\" never showed", line.GetRest()));
});

const Command ABSENT("absent TEXT", "waits until none does", [](Driver& driver, const Line& line) {
    driver.WaitUntil([&] { return !GetIsOnScreen(line.GetRest()); }, fmt::format("\"{}\" never left", line.GetRest()));
});

// Word 0 is the limit in seconds and word 1 the text. The limit is passed as the third argument of
// WaitUntil, in place of the default that "expect" and "absent" rely on.
const Command LEAVES("leaves SECONDS TEXT", "fails unless no visible text holds this within that time",
                     [](Driver& driver, const Line& line) {
                         driver.WaitUntil([&] { return !GetIsOnScreen(line.GetWord(1)); },
                                          fmt::format("\"{}\" stayed", line.GetWord(1)), line.GetNumber(0));
                     });

const Command
    OPENED("opened TEXT", "waits until the link opened last holds this", [](Driver& driver, const Line& line) {
        const auto& links = driver.GetOpenedLinks();
        // Only the last link counts, so one that matched earlier no longer does once another has
        // been opened. The test for emptiness must come first, as back() is undefined on an empty
        // list.
        driver.WaitUntil([&] { return !links.empty() && links.back().find(line.GetRest()) != std::string::npos; },
                         "no such link was opened");
    });

// Unlike "opened", which looks at the last link alone, this is content with any notification in
// the list, so one that was shown earlier in the script also satisfies it.
const Command NOTIFIED("notified TEXT", "waits until a notification of this device that holds this falls due",
                       [](Driver& driver, const Line& line) {
                           const auto& shown = driver.GetShownNotifications();
                           driver.WaitUntil(
                               [&] {
                                   return std::ranges::any_of(shown, [&](const std::string& notification) {
                                       return notification.find(line.GetRest()) != std::string::npos;
                                   });
                               },
                               "no such notification fell due");
                       });

const Command TEXTS("texts", "prints every visible text", [](Driver& driver, const Line&) {
    driver.Step();
    fmt::print("{}\n", fmt::join(GetVisibleTexts(), "\n"));
});

const Command TREE("tree [NAME]", "prints the size and place of every shown node, or of those under that name",
                   [](Driver& driver, const Line& line) {
                       driver.Step();
                       // The slash ties the name to the start of a step in the path: "tree Menu"
                       // looks for "/Menu", which finds "/Menu/Play" and "/MenuBar" but not
                       // "/MainMenu". With no name the search is for an empty string, which is
                       // found in every path, so all shown nodes are printed.
                       const std::string name = line.GetWordCount() > 0 ? "/" + line.GetRest() : "";
                       for (const Node* node : GetShownNodes()) {
                           // The path serves both to filter and to indent: each slash in it gives
                           // one space, so a path with three slashes is printed three spaces in.
                           const std::string path = node->GetPath();
                           const Vec2 at = GetScreenPosition(*node);
                           if (path.find(name) != path.npos)
                               fmt::print("{:{}}{} {:.0f}x{:.0f} at {:.0f},{:.0f}\n", "", std::ranges::count(path, '/'),
                                          node->GetName(), node->GetSize().x, node->GetSize().y, at.x, at.y);
                       }
                   });

const Command SHOT("shot FILE.png", "saves a picture, in the working folder",
                   [](Driver& driver, const Line& line) { SavePicture(driver, line.GetRest()); });

const Command AUDIT("audit", "fails when something overflows, or a control is off screen or too small",
                    [](Driver& driver, const Line&) {
                        driver.Wait(SETTLING_SECONDS);
                        FailOn(AuditLayout());
                    });

const Command TOUR("tour NAME", "audits both orientations, and saves NAME-portrait.png and NAME-landscape.png",
                   [](Driver& driver, const Line& line) {
                       // Kept whole, since the loop sets displays made from a size alone, and the
                       // script must go on with the display it had.
                       const Display before = driver.GetDisplay();
                       // Sorting the two sides makes the tour independent of how the display
                       // stands now: 1280x720 and 720x1280 both give 720 and 1280. The results are
                       // references into "before", which has to outlive them.
                       const auto [narrow, wide] = std::minmax(before.m_size.x, before.m_size.y);
                       std::vector<std::string> faults;
                       for (const std::string_view way : {"portrait", "landscape"}) {
                           driver.SetDisplay({way == "portrait" ? Vec2(narrow, wide) : Vec2(wide, narrow)});
                           driver.Wait(SETTLING_SECONDS);
                           SavePicture(driver, fmt::format("{}-{}.png", line.GetWord(0), way));
                           // The faults are collected with their orientation in front, as in
                           // "portrait: ...", and judged only after the loop. A fault in portrait
                           // therefore does not keep the landscape picture from being saved or its
                           // layout from being audited.
                           for (const std::string& fault : AuditLayout())
                               faults.push_back(fmt::format("{}: {}", way, fault));
                       }
                       FailOn(faults);
                       driver.SetDisplay(before);
                       driver.Wait(SETTLING_SECONDS);
                   });

// A run ends with FailOnLoggedErrors, so a script that provokes an error on purpose has to name it
// here.
const Command ALLOW("allow TEXT", "lets the game log errors that hold this text",
                    [](Driver& driver, const Line& line) { driver.AllowError(line.GetRest()); });

const Command STAGE("stage TEMPLATE [FILE...]",
                    "shows a template in place of the game, with those template and clip files",
                    [](Driver& driver, const Line& line) {
                        World& world = driver.Launch().GetEngine().GetWorld();
                        // Word 0 is the template, so the files start at word 1. They are all added
                        // before Instantiate is called, because the template may itself come from
                        // one of them.
                        for (size_t i = 1; i < line.GetWordCount(); ++i) {
                            const std::filesystem::path file = line.GetPath(i);
                            // The name of the root element decides where a file goes, not its file
                            // name or folder: a root whose name begins with "Clip" goes to the
                            // clips, and any other to the templates.
                            if (std::string_view(XmlFile(file).GetRoot().name()).starts_with("Clip"))
                                ClipSet::AddText(file, Assets::Read(file));
                            else
                                world.GetTemplates().AddText(file, Assets::Read(file));
                        }
                        Node& staged = Instantiate(line.GetWord(0), world.GetActiveScene());
                        // A screen has no canvas of its own, and would not be drawn.
                        if (!staged.GetComponent<Canvas>()) {
                            // The template is instantiated first and moved afterwards, since only
                            // the finished node can tell whether it brings a Canvas. One that does
                            // stays directly under the scene.
                            Node& canvas = world.GetActiveScene().AddChild("Stage");
                            canvas.AddComponent<Canvas>();
                            staged.SetParent(canvas);
                        }
                    });

} // namespace
} // namespace glyph
