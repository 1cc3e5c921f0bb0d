// One run of the game: its data folder, its services and its world. The game's main and the driver both make one, and
// differ only in who steps the frames.
#pragma once

#include "app/AppOptions.h"
#include "app/FolderLock.h"
#include "core/DataFolder.h"
#include "core/PlayerPrefs.h"
#include "core/RandomSource.h"
#include "engine/Engine.h"
#include "platform/RumbleHaptics.h"

namespace glyph {

class App {
public:
    // Throws std::runtime_error, with one line for the player. A window, if there is to be one, must outlive it.
    App(AppOptions options, const Clock& clock);
    // Tells the world that the game is quitting, so that all is saved.
    ~App();

    // Loads the first scene.
    void Boot();

    Engine& GetEngine() { return *m_engine; }
    const Clock& GetClock() const { return m_clock; }

private:
    const AppOptions m_options;
    const Clock& m_clock;
    FolderLock m_lock;
    DataFolder m_folder;
    PlayerPrefs m_prefs;
    RandomSource m_random;
    RumbleHaptics m_haptics;
    // Ended before the services that its components use.
    std::optional<Engine> m_engine;
    std::vector<Connection> m_connections;
};

} // namespace glyph
