/*
 * Shows the character slots of one game mode and lets the player pick one. CustomizeCharacter sets
 * the mode and must come first, as it also starts listening to the wallet. From then on a wallet
 * change only marks the element as stale, and OnUpdate redraws it. A click travels from a
 * CharacterDisplay up to the picker above it, which either selects the slot and emits
 * m_slotSelected, or just remembers it for OnEditCharactersPressed to pass to the shop.
 */
#include "ui/shop/CharacterSelectElement.h"

#include "board/looks/CharacterLook.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Icon.h"
#include "engine/text/Label.h"
#include "progress/PlayerProgress.h"
#include "ui/framework/ScreenManager.h"
#include "ui/shop/ShopScreen.h"
#include "ui/widgets/ModeIcons.h"

namespace glyph {
namespace {

// What opens a locked slot: each level of the upgrade opens one more.
std::string GetUnlockText(int slot) {
    // Slot 0 opens with the purchase itself, so it says "Buy", while slot 1 needs level 2 of the
    // upgrade. The plain name stands in where the table has no such upgrade.
    const UpgradeContainer* upgrade = UpgradeTable::Get().GetUpgrade(UpgradeType::CHARACTERS);
    const std::string name = upgrade ? upgrade->m_title : "Characters";
    return slot == 0 ? "Buy " + name : fmt::format("{} level {}", name, slot + 1);
}

} // namespace

REGISTER_COMPONENT(CharacterDisplay);
REGISTER_COMPONENT(CharacterSelectElement);

void CharacterDisplay::Describe(ComponentTable<CharacterDisplay>& table) {
    table.Inherit<UIButton>()
        .Ref("face", &CharacterDisplay::m_face)
        .Ref("filled", &CharacterDisplay::m_filled)
        .Ref("lock", &CharacterDisplay::m_lock)
        .Ref("label", &CharacterDisplay::m_label)
        .Ref("level", &CharacterDisplay::m_levelLabel);
}

void CharacterDisplay::Initialize(const Character& character, bool unlocked, int slot) {
    m_slot = slot;
    SetInteractable(unlocked);
    m_lock->SetActive(!unlocked);
    m_face->GetNode().SetActive(unlocked);
    m_face->SetCharacter(character.m_characterType);
    // The animation plays only when an open slot changes from one character to another. The first
    // drawing and the moment of unlocking pass without it, because m_shownCharacter is empty then,
    // and so does a redraw with the same character.
    if (unlocked && m_shownCharacter && *m_shownCharacter != character.m_characterType)
        m_filled->Require<Animator>().Restart("Filled");
    m_shownCharacter = unlocked ? std::optional(character.m_characterType) : std::nullopt;

    const UpgradeContainer* definition = UpgradeTable::Get().GetCharacterContainer(character.m_characterType);
    // An open slot without a character has no level to show.
    const bool hasPerk = unlocked && character.m_characterType != CharacterType::NONE;
    // Beside the lock, what opens it.
    m_label->SetText(!unlocked ? GetUnlockText(slot) : definition ? definition->m_title : "");
    m_levelLabel->GetNode().SetActive(hasPerk);
    m_levelLabel->SetText(fmt::format("Level {}", character.m_level));
}

void CharacterDisplay::SetSelected(bool isSelected) {
    GetNode().Require<Animator>().SetBool("selected", isSelected);
}

void CharacterDisplay::OnClick() {
    // A display that sits outside any CharacterSelectElement ignores the click.
    if (auto* picker = GetNode().GetComponentInParent<CharacterSelectElement>())
        picker->OnSlotSelected(m_slot);
}

void CharacterSelectElement::Describe(ComponentTable<CharacterSelectElement>& table) {
    using Self = CharacterSelectElement;
    table.Field("allowSelectingSlot", &Self::m_allowSelectingSlot)
        .Ref("slot", &Self::m_characterDisplays)
        .Ref("modeIcon", &Self::m_modeIcon)
        .Ref("modeLabel", &Self::m_modeLabel)
        .Operation("OnEditCharactersPressed", &Self::OnEditCharactersPressed);
}

void CharacterSelectElement::CustomizeCharacter(GameMode gameMode, int slot) {
    // Set before SelectCharacterSlot, which redraws the slots from the characters of this mode.
    m_gameMode = gameMode;
    m_modeIcon->SetIcon(GetModeIcon(gameMode));
    m_modeLabel->SetText(GetModeName(gameMode, false));
    // Several changes to the wallet before the next update cost a single redraw, as each only
    // raises the flag.
    m_walletChanged = PlayerProgress::Instance().m_wallet.m_onChanged.Connect([this] { m_isStale = true; });
    SelectCharacterSlot(slot);
}

// The index is stored and the slots are redrawn before the signal goes out, so listeners that call
// GetSelectedSlot get the new slot.
void CharacterSelectElement::SelectCharacterSlot(int index) {
    m_characterSlot = index;
    UpdateCharacterDisplays();
    m_slotSelected.Emit();
}

// Outside the shop the slot is only remembered, for the shop to open on.
void CharacterSelectElement::OnSlotSelected(int index) {
    if (m_allowSelectingSlot)
        return SelectCharacterSlot(index);
    m_characterSlot = index;
    // Moves the highlight alone: the characters are not read again and m_slotSelected is not
    // emitted.
    for (int slot = 0; CharacterDisplay * display : m_characterDisplays)
        display->SetSelected(slot++ == index);
}

void CharacterSelectElement::OnEditCharactersPressed() {
    ScreenManager& screens = ScreenManager::Instance();
    ShopScreen& shop = *screens.GetScreen<ShopScreen>();
    screens.DisplayScreen(shop, false);
    // With no slot picked here, the shop opens on the first.
    shop.CustomizeCharacter(m_gameMode, std::max(m_characterSlot, 0));
}

void CharacterSelectElement::OnUpdate() {
    if (m_isStale)
        UpdateCharacterDisplays();
}

void CharacterSelectElement::UpdateCharacterDisplays() {
    m_isStale = false;
    const Wallet& wallet = PlayerProgress::Instance().m_wallet;
    // The level of the upgrade is the number of open slots: at level 1 slot 0 is open and slot 1
    // locked, and at level 0 both are locked.
    const int unlockedSlots = wallet.GetUpgradeLevel(UpgradeType::CHARACTERS);
    const std::vector<Character> characters = wallet.GetCharactersForMode(m_gameMode);

    // There may be more displays than stored characters, and those left over get NONE at level 0.
    for (int slot = 0; CharacterDisplay * display : m_characterDisplays) {
        // A slot shows the character as it was equipped, at the level stored with it.
        const Character character =
            slot < std::ssize(characters) ? characters[slot] : Character(CharacterType::NONE, 0);
        display->Initialize(character, slot < unlockedSlots, slot);
        // A locked slot is never highlighted, even when m_characterSlot points to it.
        display->SetSelected(slot == m_characterSlot && slot < unlockedSlots);
        ++slot;
    }
}

} // namespace glyph
