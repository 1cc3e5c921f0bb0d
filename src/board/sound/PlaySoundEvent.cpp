/*
 * Ties a sound to an event: the PlaySound operation starts the sound first and then invokes the
 * event with its own node.
 */
#include "board/sound/PlaySoundEvent.h"

#include "board/sound/SfxManager.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(PlaySoundEvent);

void PlaySoundEvent::Describe(ComponentTable<PlaySoundEvent>& table) {
    // Set through a lambda, since the member is optional.
    table.Field<Sfx>("sound", [](PlaySoundEvent& self, Sfx sound) { self.m_sound = sound; })
        .Field("event", &PlaySoundEvent::m_event)
        .Operation("PlaySound", &PlaySoundEvent::PlaySound);
}

void PlaySoundEvent::PlaySound() {
    if (m_sound)
        SfxManager::Instance().PlaySound(*m_sound);
    m_event.Invoke(GetNode());
}

} // namespace glyph
