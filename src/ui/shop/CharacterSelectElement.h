// The two character slots of a game mode. A tap picks the slot to fill, which the shop opens on.
#pragma once

#include "rules/characters/Character.h"
#include "rules/modes/GameMode.h"
#include "ui/framework/UIButton.h"

#include <optional>

namespace glyph {

class CharacterFace;
class Icon;
class Label;

class CharacterDisplay : public UIButton {
public:
    static void Describe(ComponentTable<CharacterDisplay>& table);

    void Initialize(const Character& character, bool unlocked, int slot);
    void SetSelected(bool isSelected);

private:
    void OnClick() override;

    Handle<CharacterFace> m_face;
    Handle<Node> m_filled;
    Handle<Node> m_lock;
    Handle<Label> m_label;
    Handle<Label> m_levelLabel;
    int m_slot = -1;
    std::optional<CharacterType> m_shownCharacter;
};

class CharacterSelectElement : public Component {
public:
    static void Describe(ComponentTable<CharacterSelectElement>& table);

    // It follows the player's choices for that mode from then on.
    void CustomizeCharacter(GameMode gameMode, int slot = 0);
    void SelectCharacterSlot(int index);
    void OnSlotSelected(int index);

    int GetSelectedSlot() const { return m_characterSlot; }
    GameMode GetSelectedGameMode() const { return m_gameMode; }

    Signal<> m_slotSelected;

private:
    void OnUpdate() override;
    void OnEditCharactersPressed();
    void UpdateCharacterDisplays();

    std::vector<Handle<CharacterDisplay>> m_characterDisplays;
    Handle<Icon> m_modeIcon;
    Handle<Label> m_modeLabel;
    bool m_allowSelectingSlot = false;

    GameMode m_gameMode = GameMode::ZEN;
    int m_characterSlot = 0;
    bool m_isStale = false;
    Connection m_walletChanged;
};

} // namespace glyph
