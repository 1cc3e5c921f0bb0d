/*
 * Runs the preview game through four phases, advanced by OnUpdate. Start only prepares the player
 * and waits, because an earlier game may still be closing. Once that is gone and the words are
 * loaded, Load sets the menu's camera aside and starts the game. When it is ready, the input is
 * connected, the picture is fitted to its frame and looks are passed on. Stop undoes this from
 * whichever phase was reached.
 */
#include "ui/collection/CollectionPreview.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/input/InputController.h"
#include "board/looks/CameraController.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "progress/PlayerProgress.h"
#include "rules/words/WordManager.h"
#include "ui/framework/SceneLoader.h"

namespace glyph {

REGISTER_COMPONENT(CollectionPreview);

void CollectionPreview::Describe(ComponentTable<CollectionPreview>& table) {
    table.Ref("gameImage", &CollectionPreview::m_gameImage).Ref("input", &CollectionPreview::m_inputController);
}

void CollectionPreview::Start(const PlayerEntry& you) {
    // A second Start while the preview is waiting, loading or running changes nothing.
    if (m_phase != Phase::STOPPED)
        return;
    m_phase = Phase::WAITING;
    // Looks are tried on this separate entry, so the player's own record isn't the one that
    // SwitchCosmetic sets.
    m_cosmeticPlayer = PlayerEntry(you.m_userID, you.m_displayName, you.m_privacyConsent);
    m_cosmeticPlayer.m_upgradeData = you.m_upgradeData;
    m_cosmeticPlayer.m_cosmetics = you.m_cosmetics;
    m_cosmeticPlayer.m_background = you.m_background;
    // Stays false until FitTexture has given the picture a texture.
    GetNode().Require<Animator>().SetBool("loaded", false);
}

void CollectionPreview::Stop() {
    // The phase is reset before anything else, so a repeated call returns early. A preview that
    // was only waiting has loaded no scene and hidden no camera.
    const Phase phase = std::exchange(m_phase, Phase::STOPPED);
    // The loader is gone when the game is quitting.
    if (phase == Phase::STOPPED || phase == Phase::WAITING || !SceneLoader::Exists())
        return;
    SceneLoader::Instance().CleanupPreviewScene();
    if (m_initialCamera) {
        m_initialCamera->GetNode().SetActive(true);
        // The background is read from the profile now, because the player may have equipped
        // another since the preview began.
        m_initialCamera->TransitionToBackground(PlayerProgress::Instance().m_profile.GetPlayerEntry().m_background,
                                                false);
    }
}

void CollectionPreview::SwitchCosmetic(const Cosmetic& cosmetic) {
    // Has to be worked out before the look is set, since afterwards it would count as equipped.
    // The flag is only ever raised here, so picking the same look twice doesn't drop a change
    // still waiting.
    m_hasBufferedCosmetic |= !m_cosmeticPlayer.GetIsCosmeticEquipped(cosmetic);
    m_cosmeticPlayer.SetCosmetic(cosmetic);
}

bool CollectionPreview::GetCanSwitchCosmetic() const {
    const GameStateManager* game = GameStateManager::Find();
    // The order matters: the game is tested for null and for being loaded before its state is
    // read.
    return m_phase == Phase::RUNNING && game && game->GetIsGameLoaded() &&
           game->GetCurrentAnimatedState()->GetCanSelectCards();
}

void CollectionPreview::OnUpdate() {
    const GameStateManager* game = GameStateManager::Find();
    if (m_phase == Phase::STOPPED || SceneLoader::Instance().GetIsLoadingScene())
        return;
    if (m_phase == Phase::WAITING) {
        // The last visit's game may still be on its way out.
        if (!game && WordManager::GetIsLoaded())
            Load();
        return;
    }
    if (!game || !game->GetIsGameLoaded())
        return;

    // The phase is written on every update, but the input is set up only on the first one after
    // loading.
    if (std::exchange(m_phase, Phase::RUNNING) == Phase::LOADING)
        m_inputController->Initialize();
    FitTexture(game->GetCameraController());
    // Looks picked while the board is busy gather in the entry, so one call applies them all with
    // the latest choice.
    if (AnimatedState& view = *game->GetCurrentAnimatedState(); m_hasBufferedCosmetic && view.GetCanSelectCards()) {
        m_hasBufferedCosmetic = false;
        view.ReinitializeCosmetics(m_cosmeticPlayer);
    }
}

void CollectionPreview::Load() {
    m_phase = Phase::LOADING;
    // Looks chosen while waiting are already in the entry given to the game, so nothing is left to
    // pass on. Clearing the resolution makes FitTexture set up a texture for the new game's camera
    // even if the frame's size is unchanged.
    m_hasBufferedCosmetic = false;
    m_currentResolution = {};
    m_inputController->Reset();
    // Found before the game is loaded, so that it is the menu's camera and not the preview's.
    m_initialCamera = CameraController::Find();
    if (m_initialCamera)
        m_initialCamera->GetNode().SetActive(false);

    const LocalUser player{m_cosmeticPlayer};
    SceneLoader::Instance().LoadGame({.m_gameMode = GameMode::PREVIEW, .m_gameMetaData = player.CreateSoloMetaData()});
}

// A size is taken once it has held for a frame, so a window that is being dragged makes no textures.
void CollectionPreview::FitTexture(CameraController& camera) {
    const glm::ivec2 size(glm::round(m_gameImage->GetNode().GetWorldBounds().m_size));
    // The last size is updated on each call, whichever test ends it. A frame that becomes 800 by
    // 600 is skipped once, gets its texture on the next update and is left alone after that. Empty
    // sizes get none.
    if (size != std::exchange(m_lastSize, size) || size == m_currentResolution || std::min(size.x, size.y) <= 0)
        return;
    m_currentResolution = size;
    m_gameImage->SetTexture(camera.SetupRenderTexture(size.x, size.y));
    GetNode().Require<Animator>().SetBool("loaded", true);
}

} // namespace glyph
