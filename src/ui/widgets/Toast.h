// A line of news that slides in over everything, and leaves by itself. It also shows what sharing has to say.
#pragma once

#include "engine/scene/MonoSingleton.h"

namespace glyph {

class Animator;
class Label;

class Toast : public MonoSingleton<Toast> {
public:
    static void Describe(ComponentTable<Toast>& table);

    // Plain text. It takes the place of any that is showing.
    void Show(std::string_view text);

private:
    void OnStart() override;

    Handle<Label> m_text;
    Handle<Animator> m_animator;
};

} // namespace glyph
