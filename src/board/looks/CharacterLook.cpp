#include "board/looks/CharacterLook.h"

#include "board/looks/LookNames.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"

namespace glyph {
namespace {

// The width of a head in its art's own units.
constexpr float HEAD_SIZE = 120;

} // namespace

REGISTER_COMPONENT(CharacterFace);
REGISTER_COMPONENT(CharacterBody);

void CharacterPart::Describe(ComponentTable<CharacterPart>& table) {
    table.Field("character", &CharacterPart::SetCharacter);
}

void CharacterPart::SetCharacter(CharacterType character) {
    const bool hadCharacter = std::exchange(m_hasCharacter, true);
    if ((std::exchange(m_character, character) != character || !hadCharacter) && m_part)
        Build();
}

void CharacterPart::Replace(std::string_view kind) {
    if (m_part) {
        // It lasts until the end of the frame, and clips must not find its nodes meanwhile.
        m_part->SetActive(false);
        m_part->SetParent(GetNode().GetScene());
        m_part->Destroy();
    }
    m_part = Instantiate(std::string(kind) + GetLookName(m_character), GetNode());
    m_part->SetSiblingIndex(0);
}

Animator& CharacterFace::GetAnimator() const {
    return GetNode().Require<Animator>();
}

void CharacterFace::Build() {
    Replace(GetHasCharacter() ? "Head-" : "Mascot-Head-");
    GetAnimator().SetClips("CharacterFace");
    OnLateUpdate();
}

void CharacterFace::OnLateUpdate() {
    const Vec2 size = GetNode().GetSize();
    m_part->SetScale(Vec2(std::min(size.x, size.y) / HEAD_SIZE));
}

} // namespace glyph
