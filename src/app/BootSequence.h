// The first thing on screen: counts up while the player is signed in and the save is loaded, then leads to the intro
// on a first run and to the menu on any other, and removes itself.
#pragma once

#include "engine/scene/MonoSingleton.h"

namespace glyph {

class Label;

class BootSequence : public MonoSingleton<BootSequence> {
public:
    static void Describe(ComponentTable<BootSequence>& table);

    // However the sign-in ends, the boot goes on.
    void Run(Routine signIn);

    void SetLoadText(std::string_view text);
    void SetLoadAmount(float fraction);

private:
    Routine Boot(Routine signIn);
    Routine LoadMenu();

    Handle<Label> m_loadText;
};

} // namespace glyph
