// One player's device: a data folder, a clock, and the progress of the run that is going on.
#pragma once

#include "core/RandomSource.h"
#include "progress/PlayerProgress.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"

namespace glyph {

class Device {
public:
    explicit Device(uint64_t seed = 1) : m_random(seed) { Start(); }

    PlayerProgress* operator->() { return &*m_progress; }

    // Quits in good order and starts again.
    void Restart() {
        m_progress.reset();
        Start();
    }

    // Starts again with only what had reached the disk.
    void Crash() {
        m_progress->m_folder.m_beforeWriteStep = [](WriteStep) { throw std::runtime_error("The power is off"); };
        Restart();
    }

    ManualClock m_clock;

private:
    void Start() {
        m_progress.emplace(m_folder.GetPath() / "data", m_clock, m_random);
        m_progress->m_save.Initialize();
    }

    TemporaryFolder m_folder;
    RandomSource m_random;
    std::optional<PlayerProgress> m_progress;
};

inline SaveDocument ParseSave(std::string_view json) {
    return SaveDocument(Json::Parse(json));
}

} // namespace glyph
