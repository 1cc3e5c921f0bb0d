// The first thing on screen: counts up while the player is signed in and the save is loaded, then leads to the intro
// on a first run and to the menu on any other, and removes itself.
#pragma once

#include "engine/scene/MonoSingleton.h"

namespace glyph {

class Label;

class BootSequence : public MonoSingleton<BootSequence> {
public:
    // Made on first use, as it may be.
    bool SendSingletonDidNotExistError() const override { return false; }

    static void Describe(ComponentTable<BootSequence>& table);

    // However the sign-in ends, the boot goes on, but only once it has ended: until then the save on this device may
    // not be the player's.
    void Run(Routine signIn);
    // The sign-in has ended, and with it the loading of the save.
    void OnSocialLoadCallback(bool success);

    void SetLoadText(std::string_view text);
    void SetLoadAmount(float fraction);

private:
    Routine Boot(Routine signIn);
    Routine LoadMenu();

    Handle<Label> m_loadText;
    bool m_socialLoaded = false;
};

} // namespace glyph
