// Tutorial scripts, started by hand, for looking at what they show.
#include "Driver.h"
#include "Script.h"
#include "engine/scene/World.h"
#include "engine/script/ScriptMachine.h"

namespace glyph {
namespace {

const Command SCRIPT("script FILE", "starts a tutorial script, from the script's folder, in the scene that shows",
                     [](Driver& driver, const Line& line) {
                         driver.GetApp();
                         ScriptMachine::Start(World::Get().GetActiveScene(), line.GetPath(0));
                         driver.Wait(Engine::FRAME_SECONDS);
                     });

} // namespace
} // namespace glyph
