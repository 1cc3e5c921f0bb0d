// Announces something that the player has just unlocked, over whatever is showing.
#pragma once

#include "rules/characters/Character.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

class CharacterFace;
class CosmeticPreview;
class Image;
class Label;
class Slab;
struct Cosmetic;

struct UnlockDescription {
    std::string m_title;
    std::string m_description;
    // The picture is a sprite, a cosmetic or a character, on a disc of that colour of the theme.
    std::string m_icon;
    std::string m_colour = "sun";
    std::shared_ptr<const Cosmetic> m_cosmetic;
    std::optional<CharacterType> m_character;
};

class UnlockPopupScreen : public UIScreen {
public:
    static void Describe(ComponentTable<UnlockPopupScreen>& table);

    UnlockPopupScreen() : UIScreen(ScreenType::UNLOCK_POPUP) {}

    // Displays it and initialises it.
    static UnlockPopupScreen& Show(const UnlockDescription& unlock, std::function<void()> onDismissed = {});
    // The callback runs once, when the popup has closed, and may show the next one.
    void Initialize(const UnlockDescription& unlock, std::function<void()> onDismissed);
    void ForceDisable() override;

private:
    void StartTyping();

    Handle<Slab> m_disc;
    Handle<Image> m_iconImage;
    Handle<CosmeticPreview> m_cosmeticPreview;
    Handle<CharacterFace> m_characterFace;
    Handle<Label> m_nameText;
    Handle<Label> m_descriptionText;
    std::function<void()> m_onDismissCallback;
};

} // namespace glyph
