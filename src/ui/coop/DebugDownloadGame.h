// A debug aid for opening a downloaded game by hand: it loads the dictionary as soon as it is made, and counts as
// started once that is done, or at once when told to run.
#pragma once

#include "engine/scene/Component.h"

namespace glyph {

class DebugDownloadGame final : public Component {
public:
    static void Describe(ComponentTable<DebugDownloadGame>& table);

    // Whether the dictionary has loaded.
    bool GetIsReadyToStart() const;
    // Starts without waiting for the dictionary.
    void RunDebug() { m_started = true; }
    bool GetHasStarted() const { return m_started; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    bool m_started = false;
};

} // namespace glyph
