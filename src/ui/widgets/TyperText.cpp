/*
 * Reveals a label by raising its count of visible characters from a routine, a few each frame.
 * StartAnim resets everything and starts that routine through ResetAnimAtIndex; the routine drives
 * the mascot and the typing sound through SetTalkingState. The label's own count is the only
 * record of how far the reveal has come, so changing it moves the reveal.
 */
#include "ui/widgets/TyperText.h"

#include "board/sound/SfxManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"

namespace glyph {
namespace {

constexpr float REST_SECONDS = 0.2f;
constexpr std::u32string_view SENTENCE_ENDS = U"\n!.?";

// Tries the node and then each ancestor, first by its own name and then by what Find gives, so the
// closest match wins. An empty name gives null, which callers take as no animator; a name that
// matches nothing throws.
Animator* FindNearestAnimator(Node& from, std::string_view name) {
    if (name.empty())
        return nullptr;
    for (Node* above = &from; above; above = above->GetParent()) {
        if (Node* found = above->GetName() == name ? above : above->Find(name))
            return &found->Require<Animator>();
    }
    throw std::logic_error("there is no node " + std::string(name));
}

} // namespace

REGISTER_COMPONENT(TyperText);

void TyperText::Describe(ComponentTable<TyperText>& table) {
    table.Field("charactersPerFrame", &TyperText::m_charactersPerFrame)
        .Field("resetOnEnable", &TyperText::m_resetOnEnable)
        .Field("mascot", &TyperText::m_mascotName)
        .Field("fadeGroup", &TyperText::m_fadeGroupName)
        .Field("typeSound", &TyperText::m_typeSound)
        .Field("stopSound", &TyperText::m_stopSound);
}

void TyperText::StartAnim() {
    if (!FindLabel())
        return;
    GetNode().SetActive(true);
    Reset();
    ResetAnimAtIndex(0);
    SetDisplayState(true);
    Layout::Rebuild(GetNode());
}

// The routine goes on from the count set here: with index 5, five characters show at once and the
// sixth comes next. A negative index counts as 0.
void TyperText::ResetAnimAtIndex(int index) {
    if (Label* label = FindLabel()) {
        label->SetMaxVisibleCharacters(std::max(index, 0));
        RestartRoutine(m_typeAnim, TyperAnim(label));
    }
}

void TyperText::Reset() {
    m_typeAnim.Stop();
    if (Label* label = FindLabel())
        label->SetMaxVisibleCharacters(0);
    SetTalkingState(false);
    SetDisplayState(false);
}

void TyperText::SkipToMax() {
    Reset();
    // Must follow Reset, which sets the count to 0.
    if (Label* label = FindLabel())
        label->SetMaxVisibleCharacters(Label::ALL_CHARACTERS);
}

void TyperText::SetDisplayState(bool display) {
    if (m_fadeGroup)
        m_fadeGroup->SetBool("display", display);
}

void TyperText::SetTalkingState(bool talking) {
    if (m_mascotAnimator)
        m_mascotAnimator->SetBool("talking", talking);
    // The routine calls this for every character. The stop sound plays only on the change from
    // talking to silent, and the typing sound starts only if it isn't already playing, so repeated
    // calls don't stack sounds.
    if (!talking) {
        m_typingSound.Stop();
        if (m_wasTalking)
            SfxManager::Instance().PlaySound(m_stopSound);
    } else if (!m_typingSound.GetIsPlaying()) {
        m_typingSound = SfxManager::Instance().PlaySound(m_typeSound);
    }
    m_wasTalking = talking;
}

void TyperText::OnCreate() {
    m_mascotAnimator = FindNearestAnimator(GetNode(), m_mascotName);
    m_fadeGroup = FindNearestAnimator(GetNode(), m_fadeGroupName);
}

void TyperText::OnEnable() {
    if (m_resetOnEnable)
        StartAnim();
}

void TyperText::OnDisable() {
    // Cuts the sound directly, without the stop sound that SetTalkingState could play.
    m_typingSound.Stop(StopMode::IMMEDIATE);
}

Label* TyperText::FindLabel() const {
    return GetNode().GetComponent<Label>();
}

// The text is read afresh at every character, since its owner may change it meanwhile.
Routine TyperText::TyperAnim(Handle<Label> label) {
    SetTalkingState(true);
    SetDisplayState(true);
    co_await NextFrame();

    while (std::cmp_less(label->GetMaxVisibleCharacters(), label->GetParsedText().size())) {
        // At least one character a frame, so a setting of 0 can't stall the reveal.
        for (int i = 0; i < std::max(m_charactersPerFrame, 1); ++i) {
            const int index = label->GetMaxVisibleCharacters();
            if (std::cmp_greater_equal(index, label->GetParsedText().size()))
                break;
            label->SetMaxVisibleCharacters(index + 1);
            // With 2 a frame, "Hi! Yo" shows "Hi", then "!" and a rest of 0.2 seconds, then the
            // space, and "Yo" a frame later.
            const bool endsSentence = SENTENCE_ENDS.find(label->GetParsedText()[index]) != SENTENCE_ENDS.npos;
            SetTalkingState(!endsSentence);
            if (endsSentence)
                co_await WaitRealSeconds(REST_SECONDS);
        }
        co_await NextFrame();
    }

    co_await WaitRealSeconds(REST_SECONDS);
    SetTalkingState(false);
    // Cleared before the callback, which may start another reveal whose handle must not be wiped.
    m_typeAnim = {};
    // A copy, since it may set the next one.
    if (const auto callback = m_onCompleteCallback)
        callback();
}

} // namespace glyph
