// The swap tab: gives the card last held one of the letters on offer, for coins or for an advert.
#pragma once

#include "rules/words/Tile.h"
#include "ui/framework/UIButton.h"
#include "ui/hud/HudTab.h"
#include "ui/tabs/SwapDeck.h"

namespace glyph {

class AnimatedState;
class CardVisual;
class Control;
class CosmeticPreview;
class Label;
class ScriptMachine;

class SelectSwappedLetterButton : public UIButton {
public:
    void Initialize(const Tile& tile);
    const Tile& GetTile() const { return m_tile; }
    void SetSelected(bool isSelected);

private:
    void OnClick() override;

    Tile m_tile;
};

class SwapLettersPiece : public HudTab {
public:
    static void Describe(ComponentTable<SwapLettersPiece>& table);

    SwapLettersPiece() : HudTab(2) {}

    void SetSelected(bool isSelected) override;
    void SelectLetter(const Tile& tile);
    void ForceRefreshOptions();
    // Binds the swap tutorial to the board and to this tab's buttons, and tells it when the tab opens and a card is
    // chosen.
    void SetTutorial(ScriptMachine& script);

private:
    void OnUpdate() override;

    void FollowHeldCard();
    void ShowChoice();
    void ShowControls(const AnimatedState& view);
    std::string GetStatus(const AnimatedState& view) const;
    bool GetIsSwapPossible(const AnimatedState& view) const;
    bool GetIsAdSwapAllowed() const;

    void OnRefreshPressed();
    void OnSwapSelected();
    void OnSwapAdSelected();
    void Swap(AnimatedState& view, std::string_view payment);

    Handle<Node> m_swapOptionsParent;
    Handle<Node> m_previews;
    Handle<CosmeticPreview> m_fromPreview;
    Handle<CosmeticPreview> m_toPreview;
    Handle<Node> m_swapLabel;
    Handle<Label> m_statusText;
    Handle<Control> m_swapButton;
    Handle<Control> m_swapAdButton;
    Handle<Control> m_refreshButton;
    Handle<Label> m_priceText;
    Handle<Label> m_refreshPriceText;
    Handle<Label> m_coinsText;

    void SendTutorialEvent(std::string_view event) const;

    Handle<ScriptMachine> m_tutorial;
    SwapDeck m_deck;
    std::vector<Handle<SelectSwappedLetterButton>> m_letterButtons;
    // None until the first offer.
    std::optional<Tile> m_currentTile;
    Handle<CardVisual> m_selectedVisual;
    // The input controller's count of picked cards, as of the last frame.
    int m_seenPicks = 0;
    bool m_isOpen = false;
    // The width of each letter of the status line, in em.
    float m_monospaceAmount = 1;
};

} // namespace glyph
