// Reveals its label like a typewriter, resting after each sentence, with a sound and perhaps a mascot that talks along.
#pragma once

#include "board/sound/Sounds.h"
#include "engine/audio/SoundInstance.h"
#include "engine/scene/Component.h"

namespace glyph {

class Animator;
class Label;

class TyperText : public Component {
public:
    static void Describe(ComponentTable<TyperText>& table);

    // Activates the node, and reveals the text from its first character.
    void StartAnim();
    void ResetAnimAtIndex(int index);
    // Both end a reveal without its callback: the first hides the text, and the second shows it whole.
    void Reset();
    void SkipToMax();

    void SetDisplayState(bool display);
    void SetTalkingState(bool talking);

    // Called at the end of each reveal.
    std::function<void()> m_onCompleteCallback;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Label* FindLabel() const;
    Routine TyperAnim(Handle<Label> label);

    int m_charactersPerFrame = 2;
    bool m_resetOnEnable = false;
    // Seldom under the label, where a ref could reach them, so a template names them: the nearest nodes so called.
    std::string m_mascotName;
    std::string m_fadeGroupName;
    Handle<Animator> m_mascotAnimator;
    Handle<Animator> m_fadeGroup;
    Sfx m_typeSound = Sfx::TEXT_TYPE;
    Sfx m_stopSound = Sfx::TEXT_STOP;
    SoundInstance m_typingSound;
    RoutineHandle m_typeAnim;
    bool m_wasTalking = false;
};

} // namespace glyph
