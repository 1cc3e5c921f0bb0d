/*
 * Fills the unlock popup from one UnlockDescription and runs the caller's callback when it closes.
 * Show displays the screen first and then initialises it, and the focus animation that Initialize
 * starts leads to StartTyping through the operation in the table. ForceDisable ends the round by
 * handing control back to the caller.
 */
#include "ui/results/UnlockPopupScreen.h"

#include "board/looks/CharacterLook.h"
#include "board/looks/CosmeticPreview.h"
#include "engine/render/Slab.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "ui/framework/ScreenManager.h"
#include "ui/widgets/TyperText.h"

namespace glyph {

REGISTER_COMPONENT(UnlockPopupScreen);

void UnlockPopupScreen::Describe(ComponentTable<UnlockPopupScreen>& table) {
    using Self = UnlockPopupScreen;
    table.Inherit<UIScreen>()
        .Ref("disc", &Self::m_disc)
        .Ref("icon", &Self::m_iconImage)
        .Ref("cosmetic", &Self::m_cosmeticPreview)
        .Ref("character", &Self::m_characterFace)
        .Ref("name", &Self::m_nameText)
        .Ref("description", &Self::m_descriptionText)
        .Operation("StartTyping", &Self::StartTyping);
}

UnlockPopupScreen& UnlockPopupScreen::Show(const UnlockDescription& unlock, std::function<void()> onDismissed) {
    UnlockPopupScreen& popup = *ScreenManager::Instance().GetScreen<UnlockPopupScreen>();
    ScreenManager::Instance().DisplayScreen(popup, false);
    popup.Initialize(unlock, std::move(onDismissed));
    return popup;
}

void UnlockPopupScreen::Initialize(const UnlockDescription& unlock, std::function<void()> onDismissed) {
    m_onDismissCallback = std::move(onDismissed);
    m_disc->SetColour(Colour::Parse(unlock.m_colour));

    // The same screen serves one unlock after another, so every picture's node is switched on or
    // off each time, or the last unlock's picture would stay beside the new one.
    m_iconImage->GetNode().SetActive(!unlock.m_icon.empty());
    if (!unlock.m_icon.empty())
        m_iconImage->SetSprite(unlock.m_icon);
    m_cosmeticPreview->GetNode().SetActive(unlock.m_cosmetic != nullptr);
    if (unlock.m_cosmetic)
        m_cosmeticPreview->Show(*unlock.m_cosmetic, Tile('A'));
    m_characterFace->GetNode().SetActive(unlock.m_character.has_value());
    if (unlock.m_character)
        m_characterFace->SetCharacter(*unlock.m_character);

    m_nameText->SetText(unlock.m_title);
    m_descriptionText->SetText(unlock.m_description);
    m_descriptionText->GetNode().Require<TyperText>().Reset();
    // Also when it is showing already, since the clip is what starts the typing.
    PlayFocusAnim();
}

void UnlockPopupScreen::ForceDisable() {
    // Read before the base class closes the screen, so that disabling a popup that was not showing
    // runs no callback.
    const bool wasActive = GetNode().GetIsActive();
    UIScreen::ForceDisable();
    // The member is emptied before the call, because the callback may call Show and store a new
    // one, which clearing afterwards would wipe.
    if (wasActive && m_onDismissCallback)
        std::exchange(m_onDismissCallback, nullptr)();
}

void UnlockPopupScreen::StartTyping() {
    m_descriptionText->GetNode().Require<TyperText>().StartAnim();
}

} // namespace glyph
