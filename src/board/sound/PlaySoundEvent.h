// Lets a clip or a click make a sound.
#pragma once

#include "board/sound/Sounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace glyph {

// <Node class="PlaySoundEvent" sound="swap"/>, and then the operation PlaySound.
class PlaySoundEvent : public Component {
public:
    static void Describe(ComponentTable<PlaySoundEvent>& table);

    // Plays the sound, if one is named, and invokes the event.
    void PlaySound();

    std::optional<Sfx> m_sound;
    Event m_event;
};

} // namespace glyph
