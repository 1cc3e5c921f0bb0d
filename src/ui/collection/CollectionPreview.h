// The collection's live board: a real game in a scene of its own, drawn into a picture and played through it. While it
// runs, the menu's camera is set aside.
#pragma once

#include "engine/scene/Component.h"
#include "rules/records/PlayerEntry.h"

namespace glyph {

class CameraController;
class Image;
class InputController;

class CollectionPreview : public Component {
public:
    static void Describe(ComponentTable<CollectionPreview>& table);

    // Either may be called at any time, and more than once.
    void Start(const PlayerEntry& you);
    void Stop();

    // The board takes it as soon as it is at rest.
    void SwitchCosmetic(const Cosmetic& cosmetic);
    // Whether a look would be on the board at once: the game is running and at rest.
    bool GetCanSwitchCosmetic() const;
    // The look last tried on.
    const Cosmetic& GetCosmetic(CosmeticCategory category) const { return m_cosmeticPlayer.GetCosmetic(category); }

private:
    enum class Phase { STOPPED, WAITING, LOADING, RUNNING };

    void OnUpdate() override;
    void OnDisable() override { Stop(); }

    void Load();
    void FitTexture(CameraController& camera);

    Handle<Image> m_gameImage;
    Handle<InputController> m_inputController;

    Phase m_phase = Phase::STOPPED;
    PlayerEntry m_cosmeticPlayer;
    bool m_hasBufferedCosmetic = false;
    Handle<CameraController> m_initialCamera;
    // In pixels: of the texture, and of the picture in the last frame.
    glm::ivec2 m_currentResolution{0};
    glm::ivec2 m_lastSize{0};
};

} // namespace glyph
