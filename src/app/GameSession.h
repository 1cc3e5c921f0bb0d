// Joins the board of one game scene to everything above it: the HUD, the screens, the loader and the server. It lives
// on the scene, and ends with it.
#pragma once

#include "board/game/GameStateManager.h"

namespace glyph {

class GameSession : public Component {
public:
    // Starts the loader's cached game in the scene.
    static void Start(Node& scene);

private:
    void ConnectScreens();
    void ConnectServer();
    void OnGameFinished(GameEnding ending);

    Handle<GameStateManager> m_game;
};

} // namespace glyph
