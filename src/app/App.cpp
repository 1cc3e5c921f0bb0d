#include "app/App.h"

#include "board/HapticFeedbackManager.h"
#include "board/sound/SfxManager.h"
#include "core/Workers.h"

namespace glyph {

App::App(AppOptions options, const Clock& clock)
    : m_options(std::move(options)), m_clock(clock), m_lock(m_options.m_dataFolder), m_folder(m_options.m_dataFolder),
      m_prefs(m_folder), m_random(m_options.m_seed ? RandomSource(*m_options.m_seed) : RandomSource()),
      m_engine(std::in_place) {
    m_engine->GetWorld().SetDisplay({m_options.m_size});

    SfxManager::Instance().Start(m_prefs, m_random);
    m_connections.push_back(
        m_engine->m_frameBegan.Connect([](float seconds) { SfxManager::Instance().Update(seconds); }));
    if (m_options.m_usesDevices) {
        SfxManager::Instance().GetAudio().OpenDevice();
        HapticFeedbackManager::Instance().Start(m_haptics, m_prefs);
    }
}

App::~App() {
    m_engine->GetWorld().NotifyQuit();
    m_engine.reset();
    Workers::WaitUntilIdle();
    HapticFeedbackManager::Instance().Stop();
    SfxManager::DestroyInstance();
    m_prefs.Save();
}

void App::Boot() {
    m_engine->GetWorld().LoadSceneAsync("Boot", LoadSceneMode::SINGLE);
}

} // namespace glyph
