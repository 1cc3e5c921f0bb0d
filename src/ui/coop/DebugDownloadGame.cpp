/*
 * Starts the word list loading on creation, then marks itself started on the first update that
 * finds it loaded.
 */
#include "ui/coop/DebugDownloadGame.h"

#include "engine/scene/ComponentTable.h"
#include "rules/words/WordManager.h"

namespace glyph {

REGISTER_COMPONENT(DebugDownloadGame);

void DebugDownloadGame::Describe(ComponentTable<DebugDownloadGame>& table) {
    table.Operation("RunDebug", &DebugDownloadGame::RunDebug);
}

bool DebugDownloadGame::GetIsReadyToStart() const {
    return WordManager::GetIsLoaded();
}

void DebugDownloadGame::OnCreate() {
    WordManager::LoadWordsList();
}

void DebugDownloadGame::OnUpdate() {
    // Once set, the flag stays set, so an early RunDebug is kept.
    m_started = m_started || GetIsReadyToStart();
}

} // namespace glyph
