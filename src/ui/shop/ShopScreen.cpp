#include "ui/shop/ShopScreen.h"

#include "board/game/AnimatedState.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenFit.h"
#include "ui/framework/ScreenManager.h"
#include "ui/framework/ScreenScript.h"
#include "ui/hud/RunningGame.h"
#include "ui/menu/ModePreferences.h"
#include "ui/menu/ModeSelectScreen.h"
#include "ui/results/UnlockPopupScreen.h"
#include "ui/shop/CharacterSelectElement.h"
#include "ui/shop/ShopInventory.h"
#include "ui/shop/UpgradeDetails.h"

namespace glyph {
namespace {

constexpr UpgradeType TUTORIAL_TARGET = UpgradeType::SINGLEPLAYER_MODE;
constexpr std::string_view SHOP_TUTORIAL = "tutorials/menus/ShopTutorial.xml";
// How far from a row the grid may come to rest, in the interface's units.
constexpr float ROW_TOLERANCE = 0.5f;
// The details' share of the room left over, against the grid's 1.
constexpr float DETAILS_GROWTH = 0.001f;
constexpr std::string_view FEATURE_TUTORIAL = "tutorials/menus/FeatureUnlocked.xml";
// What the feature's script broadcasts when the player would like to be shown it now.
constexpr std::string_view OPEN_FEATURE_EVENT = "OpenUnlockedFeature";

UpgradeShop& GetShop() {
    return PlayerProgress::Instance().m_shop;
}

Wallet& GetWallet() {
    return PlayerProgress::Instance().m_wallet;
}

bool GetIsCharacter(const UpgradeContainer& upgrade) {
    return upgrade.GetCategory() == UpgradeCategory::CHARACTER;
}

TabType GetTabType(const ShopInventory& tile) {
    return GetIsCharacter(tile.GetUpgradeContainer()) ? TabType::SHOP_CHARACTERS : TabType::SHOP_UPGRADES;
}

UpgradeCategory GetCategory(TabType tab) {
    return tab == TabType::SHOP_CHARACTERS ? UpgradeCategory::CHARACTER : UpgradeCategory::UPGRADE;
}

// ANY in the menu.
GameMode GetRunningMode() {
    const AnimatedState* game = FindRunningGame();
    return game && !game->GetIsPreview() ? game->GetState().GetYourGameMode() : GameMode::ANY;
}

UnlockDescription GetUnlockDescription(const UpgradeContainer& upgrade) {
    return {.m_title = upgrade.m_title,
            .m_description = upgrade.m_description,
            .m_icon = upgrade.m_icon,
            .m_colour = upgrade.m_color,
            .m_character = GetIsCharacter(upgrade) ? std::optional(upgrade.GetCharacterType()) : std::nullopt};
}

// The rows of a grid in a list, in the list's units: how far apart they stand, how tall each is, and the room above
// the first and below the last. None while there is only one.
struct GridRows {
    // So that a window that was made to fit some rows is found to fit them.
    static constexpr float ROUNDING = 0.01f;

    float m_pitch = 0;
    float m_height = 0;
    float m_above = 0;
    float m_below = 0;

    // How tall a window must be to show so many whole, and how many whole fit in a window so tall.
    float GetWindow(int count) const { return m_above + static_cast<float>(count) * m_pitch - GetGap() + m_below; }
    int GetCount(float window) const {
        return std::max(1, static_cast<int>(std::floor((window - GetWindow(0)) / m_pitch + ROUNDING)));
    }
    float GetGap() const { return m_pitch - m_height; }
};

// From where the layout put the tiles, rather than where a clip may have moved them.
std::optional<GridRows> MeasureRows(const ScrollView& list, const Node& grid) {
    const std::optional<Rect>* first = nullptr;
    const std::optional<Rect>* next = nullptr;
    const std::optional<Rect>* last = nullptr;
    for (const Node* tile : grid.GetChildren()) {
        const std::optional<Rect>& slot = tile->GetLayoutSlot();
        if (!tile->GetIsActive() || !slot)
            continue;
        if (!first)
            first = &slot;
        else if (!next && slot->GetMax().y < (*first)->GetMax().y - 1)
            next = &slot;
        last = &slot;
    }
    const std::optional<Rect>& place = grid.GetLayoutSlot();
    if (!next || !place)
        return std::nullopt;
    const Rect content = list.GetContent().GetRect();
    const Rect own = grid.GetRect();
    return GridRows{.m_pitch = (*first)->GetMax().y - (*next)->GetMax().y,
                    .m_height = (*first)->m_size.y,
                    .m_above = content.GetMax().y - place->GetMax().y + own.GetMax().y - (*first)->GetMax().y,
                    .m_below = place->m_min.y - content.m_min.y + (*last)->m_min.y - own.m_min.y};
}

} // namespace

REGISTER_COMPONENT(ShopScreen);
REGISTER_COMPONENT(BuyUpgradeButton);

void ShopScreen::Describe(ComponentTable<ShopScreen>& table) {
    using Self = ShopScreen;
    table.Inherit<TabScreen>()
        .Ref("upgrades", &Self::m_upgradeParent)
        .Ref("characters", &Self::m_characterParent)
        .Ref("details", &Self::m_details)
        .Ref("characterSelect", &Self::m_characterSelectElement)
        .Ref("equip", &Self::m_equipButton)
        .Ref("equipText", &Self::m_equipText)
        .Operation("OnEquipPressed", &Self::OnEquipPressed)
        .Operation("SendShopDesignEvent", &Self::SendShopDesignEvent)
        .Operation("PlayExclamationSound", &Self::PlayExclamationSound);
}

void ShopScreen::OnCreate() {
    Listen(m_characterSelectElement->m_slotSelected, [this] { UpdateEquipButton(); });
    Listen(ScriptMachine::s_broadcasts, [this](std::string_view event) {
        if (event == OPEN_FEATURE_EVENT)
            OpenUnlockedFeature();
    });
}

void ShopScreen::BuildTiles() {
    for (const UpgradeContainer& upgrade : UpgradeTable::Get().m_upgradeContainers) {
        auto& tile =
            Instantiate<ShopInventory>("ShopTile", GetIsCharacter(upgrade) ? *m_characterParent : *m_upgradeParent);
        tile.Initialize(upgrade);
        m_shopUpgrades.emplace_back(tile);
        if (!m_selectedUpgrade)
            OnItemSelected(tile);
    }
}

ShopInventory* ShopScreen::GetShopInventory(const UpgradeContainer* upgrade) const {
    const auto tile = std::ranges::find(m_shopUpgrades, upgrade,
                                        [](const ShopInventory* each) { return &each->GetUpgradeContainer(); });
    return tile != m_shopUpgrades.end() ? tile->Get() : nullptr;
}

void ShopScreen::OnFocus() {
    const bool wasShowing = GetIsShowing();
    TabScreen::OnFocus();
    if (m_shopUpgrades.empty())
        BuildTiles();

    if (!wasShowing) {
        const GameMode gameMode = GetRunningMode();
        const bool hasOwnSlots = gameMode != GameMode::ANY && !GetIsPuzzleMode(gameMode);
        m_characterSelectElement->CustomizeCharacter(hasOwnSlots ? gameMode : GameMode::ZEN);
        m_inTutorial = GetShop().GetShouldPlayTutorial();
        if (m_inTutorial) {
            StartTutorial();
        } else if (!ScreenManager::Instance().GetScreen<ModeSelectScreen>()->GetIsShowing()) {
            // In a game, the shop is first of all where its characters are chosen.
            if (gameMode != GameMode::ANY && GetHasCharactersUnlocked())
                CustomizeCharacter(hasOwnSlots ? gameMode : GameMode::ZEN);
            SelectSuggestion(gameMode);
        }
        if (!m_selectedUpgrade)
            SnapTo(*m_shopUpgrades.front());
    }
    Refresh();
    m_walletChanged = GetWallet().m_onChanged.Connect([this] { Refresh(); });
}

// A screen that the shop replaced is focused again, but one that it only covered is not.
void ShopScreen::GoBack() {
    if (auto* modeSelect = ScreenManager::Instance().GetScreen<ModeSelectScreen>(); modeSelect->GetIsShowing())
        modeSelect->Refresh();
    TabScreen::GoBack();
}

void ShopScreen::StartTutorial() {
    TabScreen::SelectTab(TabType::SHOP_UPGRADES);
    // The lesson starts on the extra turn, with the details panel asking for a tap until the player taps the tile
    // that it points at, so that the buy button never buys what the panel does not show.
    if (ShopInventory* turns = GetShopInventory(UpgradeTable::Get().GetUpgrade(UpgradeType::TURN_COUNT_SINGLEPLAYER))) {
        if (m_selectedUpgrade && m_selectedUpgrade.Get() != turns)
            m_selectedUpgrade->SetSelected(false);
        m_selectedUpgrade = *turns;
    }
    m_details->Clear();
    const int gift = GetShop().GrantTutorialCoins();
    ShopInventory& target = *GetShopInventory(UpgradeTable::Get().GetUpgrade(TUTORIAL_TARGET));
    Layout::Rebuild(GetNode());
    target.GetNode().GetComponentInParent<ScrollView>()->Reveal(target.GetNode(), false);
    if (ScriptMachine* tutorial = ScreenScript::Start(*this, SHOP_TUTORIAL)) {
        tutorial->GetVariables().Set("Hand Size Highlight Target", Handle<Node>(target.GetNode()));
        tutorial->GetVariables().Set("Gift", gift);
        tutorial->SendEvent("ShopTutorial");
    }
}

void ShopScreen::SelectSuggestion(GameMode gameMode) {
    if (ShopInventory* tile = GetShopInventory(GetShop().GetAvailableUpgrade(gameMode)))
        SnapTo(*tile);
}

// A character stays chosen whichever tab is shown; anything else gives way to what the tab suggests.
void ShopScreen::SelectTab(TabType tab) {
    Log::Info("Tab Selected: {}", ToString(tab));
    TabScreen::SelectTab(tab);
    ShopInventory* tile = m_selectedUpgrade;
    if (!tile || !GetIsCharacter(tile->GetUpgradeContainer())) {
        if (ShopInventory* suggested = GetShopInventory(GetShop().GetAvailableUpgrade(GameMode::ANY, GetCategory(tab))))
            tile = suggested;
    }
    if (tile && GetTabType(*tile) == tab)
        SnapTo(*tile);
    UpdateEquipButton();
}

// Selects it, and brings it into view, so that the details panel never speaks of a tile that cannot be seen. The
// characters' grid scrolls under their slots, which stay where they are; it moves only as far as the tile needs.
void ShopScreen::SnapTo(ShopInventory& tile) {
    OnItemSelected(tile);
    Layout::Rebuild(GetNode());
    ScrollView& list = *tile.GetNode().GetComponentInParent<ScrollView>();
    list.Reveal(tile.GetNode(), false);
    // Whole rows to the window's top, as the upgrades' window shows whole rows.
    if (const auto rows = MeasureRows(list, *m_upgradeParent);
        rows && tile.GetNode().GetParent() == m_upgradeParent.Get() && ScreenFit::GetIsPortrait())
        list.SetOffset(
            std::clamp(std::floor(list.GetOffset() / rows->m_pitch) * rows->m_pitch, 0.0f, list.GetMaxOffset()));
}

// On a tall screen the upgrades' grid over the details shows whole rows at rest, and the details take the room that is
// left. Once the grid comes to rest between rows, it glides to the nearest. The characters' grid, under their slots,
// keeps all the room there is.
void ShopScreen::OnLateUpdate() {
    auto* list = m_upgradeParent->GetComponentInParent<ScrollView>();
    if (!list)
        return;
    const auto wishesOf = [](Node& node) -> LayoutElement& {
        auto* wishes = node.GetComponent<LayoutElement>();
        return wishes ? *wishes : node.AddComponent<LayoutElement>();
    };
    LayoutElement& window = wishesOf(list->GetNode());
    LayoutElement& details = wishesOf(m_details->GetNode());
    std::optional<float> height;
    const auto rows = MeasureRows(*list, *m_upgradeParent);
    if (rows && ScreenFit::GetIsPortrait() && list->GetNode().GetIsActiveInHierarchy()) {
        const Node& panel = m_details->GetNode();
        const float offered = list->GetNode().GetSize().y + panel.GetSize().y -
                              Layout::MeasureHeight(panel, panel.GetSize().x).m_preferred;
        if (const float shown = rows->GetWindow(rows->GetCount(offered)); shown < list->GetContent().GetSize().y)
            height = shown;
    }
    const float offset = list->GetOffset();
    const bool isResting = std::exchange(m_gridOffset, offset) == offset && !list->GetIsDragging();
    if (const float row = height ? std::round(offset / rows->m_pitch) * rows->m_pitch : offset;
        isResting && std::abs(row - offset) > ROW_TOLERANCE)
        list->ScrollTo(std::clamp(row, 0.0f, list->GetMaxOffset()));
    const float most = height.value_or(std::numeric_limits<float>::infinity());
    // The grid fills up to its rows before the details take what is left.
    const float detailsGrow = height ? DETAILS_GROWTH : 0.0f;
    if (window.m_max.y == most && details.m_grow == detailsGrow)
        return;
    window.m_max.y = most;
    details.m_grow = detailsGrow;
    list->GetNode().InvalidateLayout();
    m_details->GetNode().InvalidateLayout();
}

void ShopScreen::OnItemSelected(ShopInventory& tile) {
    if (m_selectedUpgrade)
        m_selectedUpgrade->SetSelected(false);
    m_selectedUpgrade = tile;
    tile.SetSelected(true);
    TabScreen::SelectTab(GetTabType(tile));
    m_details->Show(tile.GetUpgradeContainer());
    UpdateEquipButton();
    if (ScriptMachine* tutorial = ScreenScript::Find(*this, SHOP_TUTORIAL);
        tutorial && m_inTutorial && tile.GetUpgradeContainer().m_upgradeType == TUTORIAL_TARGET)
        tutorial->SendEvent("TargetSelected");
}

void ShopScreen::CustomizeCharacter(GameMode gameMode, int slot) {
    m_characterSelectElement->CustomizeCharacter(gameMode, slot);
    if (!m_inTutorial)
        SelectTab(TabType::SHOP_CHARACTERS);
}

void ShopScreen::Refresh() {
    for (ShopInventory* tile : m_shopUpgrades) {
        tile->Refresh();
        tile->SetInteractable(!m_inTutorial || tile->GetUpgradeContainer().m_upgradeType == TUTORIAL_TARGET);
    }
    for (TabButton* tab : GetNode().GetComponentsInChildren<TabButton>())
        tab->SetInteractable(!m_inTutorial || tab->GetTabType() == TabType::SHOP_UPGRADES);
    if (m_selectedUpgrade)
        m_selectedUpgrade->SetSelected(true);
    m_details->Refresh();
    UpdateEquipButton();
}

int ShopScreen::GetTabNotificationCount(TabType tab) {
    return GetShop().GetNotificationCount(GetCategory(tab));
}

int ShopScreen::GetNotificationCount() {
    return GetShop().GetNotificationCount();
}

void ShopScreen::UpgradeSelectedItem() {
    if (!m_selectedUpgrade)
        return;
    const UpgradeContainer& upgrade = m_selectedUpgrade->GetUpgradeContainer();
    const int level = GetWallet().GetUpgradeLevel(upgrade.m_upgradeType);
    // A press that buys nothing still answers.
    SfxManager::Instance().PlaySoundWith(Sfx::UPGRADE, MUSIC_CHORD_PARAM, static_cast<float>(level));
    if (!GetShop().BuyUpgrade(upgrade.m_upgradeType))
        return Refresh();

    SfxManager::Instance().IncrementMusicChord();
    ScriptMachine* tutorial = ScreenScript::Find(*this, SHOP_TUTORIAL);
    if (upgrade.m_upgradeType == TUTORIAL_TARGET && tutorial)
        tutorial->SendEvent("dismissTutorialText");
    m_details->Show(upgrade);
    UnlockPopupScreen::Show(GetUnlockDescription(upgrade), [self = Handle(this), &upgrade, level] {
        if (self)
            self->OnUnlockDismissed(upgrade, level == 0);
    });
}

void ShopScreen::OnUnlockDismissed(const UpgradeContainer& upgrade, bool isFirstLevel) {
    m_inTutorial = false;
    Refresh();
    if (isFirstLevel && !(upgrade.m_tutorialObject.empty() && upgrade.m_tutorialScreen.empty())) {
        m_unlockedFeature = &upgrade;
        if (ScriptMachine* feature = ScreenScript::Start(*this, FEATURE_TUTORIAL)) {
            feature->GetVariables().Set("UnlockableName", upgrade.m_title);
            feature->GetVariables().Set("UnlockableTutorial", upgrade.m_tutorialObject);
            feature->GetVariables().Set("TutorialScreen", upgrade.m_tutorialScreen);
            feature->SendEvent("FeatureUnlocked");
        }
    }
}

// A lesson is a puzzle of its own; a mode is shown on its screen.
void ShopScreen::OpenUnlockedFeature() {
    const UpgradeContainer* feature = std::exchange(m_unlockedFeature, nullptr);
    if (!feature || !GetIsShowing())
        return;
    if (!feature->m_tutorialObject.empty())
        SceneLoader::Instance().LoadTutorial(feature->m_tutorialObject);
    else if (const auto screen = ParseEnum<ScreenType>(feature->m_tutorialScreen))
        ScreenManager::Instance().DisplayScreen(*screen);
}

void ShopScreen::OnEquipPressed() {
    const int slot = m_characterSelectElement->GetSelectedSlot();
    if (!m_selectedUpgrade || !GetIsCharacter(m_selectedUpgrade->GetUpgradeContainer()) || slot < 0)
        return;
    const GameMode gameMode = m_characterSelectElement->GetSelectedGameMode();
    const CharacterType character = m_selectedUpgrade->GetUpgradeContainer().GetCharacterType();
    GetShop().EquipCharacter(character, gameMode, slot);
    SfxManager::Instance().PlayCharacterNoticeSound(character);

    // With more slots than one, equipping walks through them.
    const int levels = UpgradeTable::Get().GetMaxUpgradeLevel(UpgradeType::CHARACTERS);
    if (GetWallet().GetUpgradeLevel(UpgradeType::CHARACTERS) >= 2 && levels > 0)
        m_characterSelectElement->SelectCharacterSlot((slot + 1) % levels);
    UpdateEquipButton();
}

void ShopScreen::UpdateEquipButton() {
    if (!m_selectedUpgrade)
        return;
    const UpgradeContainer& upgrade = m_selectedUpgrade->GetUpgradeContainer();
    const bool canEquip = GetSelectedTab() == TabType::SHOP_CHARACTERS && GetIsCharacter(upgrade) &&
                          GetHasCharactersUnlocked() && GetWallet().GetUpgradeLevel(upgrade.m_upgradeType) > 0;
    const bool isEquipped = canEquip && GetWallet().GetIsCharacterEquipped(
                                            upgrade.GetCharacterType(), m_characterSelectElement->GetSelectedGameMode(),
                                            m_characterSelectElement->GetSelectedSlot());
    m_equipButton->GetNode().SetActive(canEquip);
    m_equipButton->SetInteractable(!isEquipped);
    m_equipText->SetText(isEquipped ? "Equipped" : "Equip");
}

void BuyUpgradeButton::OnClick() {
    if (auto* shop = GetNode().GetComponentInParent<ShopScreen>())
        shop->OnUpgradeSelectedItemPressed();
}

bool ShopScreen::GetIsUnlocked(const ShopItem& /*item*/) {
    return true;
}

void ShopScreen::SendShopDesignEvent(std::string_view name) {
    const UpgradeType type =
        m_selectedUpgrade ? m_selectedUpgrade->GetUpgradeContainer().m_upgradeType : UpgradeType::MAX;
    PlayerProgress::Instance().m_analytics.SendDesignEvent(fmt::format(fmt::runtime(name), ToString(type)));
}

void ShopScreen::PlayExclamationSound() {
    SfxManager::Instance().PlayExclamation();
}

} // namespace glyph
