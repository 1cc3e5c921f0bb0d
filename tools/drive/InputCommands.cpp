// What a player does: fingers, keys, and starting and leaving the game.
#include "Driver.h"
#include "Script.h"
#include "Sight.h"
#include "engine/math/ParseValue.h"

namespace glyph {
namespace {

constexpr float MOVE_SECONDS = 0.2f;

// Takes the rest of the line, so a visible text with spaces needs no quotes. In drag each target
// is a single word.
const Command TAP("tap TARGET", "a visible text, a node's name or path, or shares of the display: @0.5,0.25",
                  [](Driver& driver, const Line& line) { driver.Tap(Reach(driver, line.GetRest())); });

const Command DRAG("drag FROM TO", "drags from one target to another", [](Driver& driver, const Line& line) {
    // The end is found first, so that nothing comes between finding the start and pressing on it.
    const Vec2 to = Reach(driver, line.GetWord(1));
    driver.Drag(Reach(driver, line.GetWord(0)), to);
});

// Together with move and release this makes a drag in separate commands, so that a script can look
// at the screen while the finger is down.
const Command PRESS("press TARGET", "puts a finger down and keeps it there", [](Driver& driver, const Line& line) {
    driver.FeedPointer(PointerPhase::DOWN, Reach(driver, line.GetRest()));
});

const Command MOVE("move TARGET", "moves the pointer", [](Driver& driver, const Line& line) {
    driver.MovePointer(Reach(driver, line.GetRest()), MOVE_SECONDS);
});

// Lifts at the pointer's present place, wherever press or move has left it.
const Command RELEASE("release", "lifts the finger", [](Driver& driver, const Line&) {
    driver.FeedPointer(PointerPhase::UP, Input::GetMousePosition());
});

const Command WHEEL("wheel NOTCHES", "turns the wheel where the pointer is; up is positive",
                    [](Driver& driver, const Line& line) {
                        Input::FeedWheel({0, line.GetNumber(0)});
                        driver.Step();
                    });

const Command TYPE("type TEXT", "types into the field that has the keyboard", [](Driver& driver, const Line& line) {
    // Fails here, where the cause is plain, and not at some later command that misses the text.
    if (!Input::GetWantsText())
        throw std::runtime_error("no field has the keyboard");
    Input::FeedText(line.GetRest());
    driver.Step();
});

const Command KEY("key NAME", "presses a key, such as escape or enter",
                  [](Driver& driver, const Line& line) { driver.PressKey(ParseValue<Key>(line.GetWord(0))); });

const Command WAIT("wait SECONDS", "lets the game run",
                   [](Driver& driver, const Line& line) { driver.Wait(line.GetNumber(0)); });

// Takes fractions, so 0.5 moves the clock by 30 minutes. The game notices at its next frame, with
// all of the time gone by at once.
const Command SKIP("skip HOURS", "moves the clock on, with no frames", [](Driver& driver, const Line& line) {
    const std::chrono::duration<double, std::chrono::hours::period> hours(line.GetNumber(0));
    driver.GetClock().Advance(std::chrono::round<TimeSpan>(hours));
});

const Command RESIZE("resize WxH [INSETS]",
                     "resizes the display; the insets are its unsafe edges, such as \"44 0 34 0\"",
                     [](Driver& driver, const Line& line) {
                         // Leaving out the insets resets them to none; those of an earlier resize
                         // are not kept. The four numbers count as one word, hence the quotes.
                         driver.SetDisplay({AppOptions::ParseSize(line.GetWord(0)),
                                            line.GetWordCount() > 1 ? Insets::Parse(line.GetWord(1)) : Insets()});
                     });

// Compares text, so the size has to be written exactly as it is printed, such as 1920x1080 after a
// turn from 1080x1920.
const Command EXPECT_SIZE("expect-size WxH", "fails unless the display has that size, as the game may turn it",
                          [](Driver& driver, const Line& line) {
                              const glm::ivec2 size(driver.GetDisplay().m_size);
                              if (const std::string actual = fmt::format("{}x{}", size.x, size.y);
                                  actual != line.GetWord(0))
                                  throw std::runtime_error(fmt::format("it is {}", actual));
                          });

const Command FOCUS("focus true|false", "gives the window the focus, or takes it away",
                    [](Driver& driver, const Line& line) {
                        driver.GetApp().GetEngine().GetWorld().SetFocused(ParseValue<bool>(line.GetWord(0)));
                        // One frame lets the game respond to the change before the next command
                        // looks at it.
                        driver.Step();
                    });

// Only the app goes. The virtual clock, the display and the allowed errors stay with the driver,
// so the next launch carries on from the same moment.
const Command QUIT("quit", "closes the game; the next command that needs it starts it again",
                   [](Driver& driver, const Line&) { driver.Quit(); });

// The engine's own loop runs here in place of Driver::Step, so logged errors are not looked at
// until a later command steps again.
const Command HAND_OVER("hand-over", "lets a person play on, in a run with --window",
                        [](Driver& driver, const Line&) { driver.GetApp().GetEngine().Run(driver.GetWindow()); });

} // namespace
} // namespace glyph
