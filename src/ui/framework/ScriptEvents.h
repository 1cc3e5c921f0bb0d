// What screens and tutorial scripts say to each other. Scripts lie in a higher layer, so a screen only announces.
#pragma once

#include "core/Signal.h"

#include <set>
#include <string>
#include <string_view>

namespace glyph {

class ScriptEvents {
public:
    // Reaches the scripts that are running, and starts the one that waits for this event.
    static void Send(std::string_view event) { s_sent.Emit(event); }
    static inline Signal<std::string_view> s_sent;

    // The scripts' global flags, such as "MenuTutorial". All are false when the game starts.
    static bool GetFlag(std::string_view name) { return s_flags.contains(name); }
    static void SetFlag(std::string_view name, bool isSet) {
        if (isSet)
            s_flags.emplace(name);
        else
            s_flags.erase(std::string(name));
    }
    static void ClearFlags() { s_flags.clear(); }

private:
    static inline std::set<std::string, std::less<>> s_flags;
};

} // namespace glyph
