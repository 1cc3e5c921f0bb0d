/*
 * Runs the swap tab, where a card from the board and a letter from the offer together make a swap.
 * The two choices arrive separately: FollowHeldCard polls the input each frame, even while the tab
 * is closed, and SelectLetter is called by the letter buttons. ShowChoice draws the pair, and
 * ShowControls refreshes prices and buttons each frame while the tab is open. Coins and adverts
 * are two ways into the same Swap, which relies on its callers having checked GetIsSwapPossible.
 */
#include "ui/tabs/SwapLettersPiece.h"

#include "board/cards/CardVisual.h"
#include "board/game/AnimatedState.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/input/InputController.h"
#include "board/looks/CosmeticPreview.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/script/ScriptMachine.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/ui/Control.h"
#include "progress/PlayerProgress.h"
#include "rules/actions/LetterActions.h"
#include "rules/cards/State.h"
#include "ui/adverts/AdScreen.h"
#include "ui/hud/InputScreen.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

// Flat, unlike the price of a swap, which grows with the swaps made.
constexpr int REFRESH_PRICE = 200;

// Returns whether the caller may go ahead. A price of 0 succeeds without touching the wallet, and
// a failed spend saves nothing.
bool Pay(int price) {
    Wallet& wallet = PlayerProgress::Instance().m_wallet;
    if (price == 0)
        return true;
    if (!wallet.SpendCurrency(price))
        return false;
    wallet.SaveShopData();
    return true;
}

std::string GetPriceText(std::optional<int> price) {
    if (!price)
        return "Swap";
    return *price == 0 ? "Free Swap" : "Swap " + GetCurrencyText(*price);
}

} // namespace

REGISTER_COMPONENT(SelectSwappedLetterButton);
REGISTER_COMPONENT(SwapLettersPiece);

void SelectSwappedLetterButton::Initialize(const Tile& tile) {
    m_tile = tile;
    GetNode().GetComponentInChildren<Label>()->SetText(tile.m_value);
}

void SelectSwappedLetterButton::SetSelected(bool isSelected) {
    GetNode().Require<Animator>().SetBool("selected", isSelected);
}

void SelectSwappedLetterButton::OnClick() {
    // The button finds its tab through its parents, so it has to be created beneath it, as
    // ForceRefreshOptions does.
    GetNode().GetComponentInParent<SwapLettersPiece>()->SelectLetter(m_tile);
}

void SwapLettersPiece::Describe(ComponentTable<SwapLettersPiece>& table) {
    using Self = SwapLettersPiece;
    table.Inherit<HudTab>()
        .Field("monospaceAmount", &Self::m_monospaceAmount)
        .Ref("options", &Self::m_swapOptionsParent)
        .Ref("previews", &Self::m_previews)
        .Ref("from", &Self::m_fromPreview)
        .Ref("to", &Self::m_toPreview)
        .Ref("hint", &Self::m_swapLabel)
        .Ref("status", &Self::m_statusText)
        .Ref("swap", &Self::m_swapButton)
        .Ref("swapByAdvert", &Self::m_swapAdButton)
        .Ref("refresh", &Self::m_refreshButton)
        .Ref("price", &Self::m_priceText)
        .Ref("refreshPrice", &Self::m_refreshPriceText)
        .Ref("coins", &Self::m_coinsText)
        .Operation("OnRefreshPressed", &Self::OnRefreshPressed)
        .Operation("OnSwapSelected", &Self::OnSwapSelected)
        .Operation("OnSwapAdSelected", &Self::OnSwapAdSelected);
}

void SwapLettersPiece::SetSelected(bool isSelected) {
    HudTab::SetSelected(isSelected);
    // Records the new state and stops if it is the old one, so that a repeated call neither resets
    // the card nor sends the tutorial event again. It must precede ShowChoice, which does nothing
    // while m_isOpen is false.
    if (std::exchange(m_isOpen, isSelected) == isSelected)
        return;
    if (!isSelected) {
        // The card stays chosen and only loses its swap look; ShowChoice restores that on
        // reopening.
        if (m_selectedVisual)
            m_selectedVisual->ResetSwapSelected();
        return;
    }
    // An offer is made at the first opening only. Later openings show the same letters until a
    // refresh.
    if (!m_currentTile)
        ForceRefreshOptions();
    ShowChoice();
    SendTutorialEvent("OnTabOpened");
}

// A letter of a closed tab is out of sight, whatever a script or a stray tap says.
void SwapLettersPiece::SelectLetter(const Tile& tile) {
    if (!m_isOpen)
        return;
    m_currentTile = tile;
    ShowChoice();
}

void SwapLettersPiece::SetTutorial(ScriptMachine& script) {
    m_tutorial = script;
    ScriptVariables& variables = script.GetVariables();
    if (const AnimatedState* view = FindRunningGame())
        variables.Set("BoardGroup", Handle<Node>(view->GetBoardGroup().GetNode()));
    variables.Set("LetterOptionsArea", Handle<Node>(m_swapOptionsParent));
    variables.Set("RefreshOptionsButton", Handle<Node>(m_refreshButton->GetNode()));
    variables.Set("SwapLettersButton", Handle<Node>(m_swapButton->GetNode()));
    variables.Set("TabButton", Handle<Node>(GetTabButton()));
}

void SwapLettersPiece::SendTutorialEvent(std::string_view event) const {
    if (m_tutorial)
        m_tutorial->SendEvent(event);
}

// Replaces the offer without charging; OnRefreshPressed takes the payment beforehand. With no game
// running the old offer stays.
void SwapLettersPiece::ForceRefreshOptions() {
    const AnimatedState* view = FindRunningGame();
    if (!view)
        return;
    m_swapOptionsParent->DestroyChildren();
    m_letterButtons.clear();
    // The generator is passed on as it stands in the game's state, so successive offers differ
    // through the letters that the deck has already used up.
    for (const char letter : m_deck.GetOptions(view->GetState().GetWordState().m_random, view->GetTotalLetters())) {
        m_letterButtons.emplace_back(Instantiate<SelectSwappedLetterButton>("SwapLetterButton", *m_swapOptionsParent));
        m_letterButtons.back()->Initialize(Tile(letter));
    }
    // Even while the tab is closed: the letter chosen before was of the old offer.
    m_currentTile = m_letterButtons.front()->GetTile();
    ShowChoice();
}

void SwapLettersPiece::OnUpdate() {
    const AnimatedState* view = FindRunningGame();
    if (!view)
        return;
    FollowHeldCard();
    if (m_isOpen)
        ShowControls(*view);
}

// A card stays chosen after it is let go, until it leaves the board.
void SwapLettersPiece::FollowHeldCard() {
    // Dropped before the input is read, so that a card on its way out cannot be swapped.
    if (m_selectedVisual && m_selectedVisual->GetIsClearing())
        m_selectedVisual = nullptr;
    const InputController* input = InputScreen::GetInputController();
    if (!input)
        return;
    // A card that a quick tap picked and let go of before this frame was held too.
    CardVisual* held = input->GetSelectedCard();
    // If the count went from 3 to 4 while nothing is held, a card was picked and released between
    // two frames, and the last picked one is taken.
    if (!held && input->GetPickCount() != m_seenPicks)
        held = input->GetLastPickedCard();
    m_seenPicks = input->GetPickCount();
    if (!held || held == m_selectedVisual || held->GetIsClearing())
        return;
    // Only an open tab gives cards the swap look, and closing takes it off, so there is nothing to
    // undo while closed.
    if (m_isOpen && m_selectedVisual)
        m_selectedVisual->ResetSwapSelected();
    m_selectedVisual = held;
    ShowChoice();
    SendTutorialEvent("OnLetterSelected");
}

// Called after any change of card, letter or tab state, in whatever order they come. The letter
// buttons are marked even when no card is chosen yet.
void SwapLettersPiece::ShowChoice() {
    if (!m_isOpen || !m_currentTile)
        return;
    for (SelectSwappedLetterButton* button : m_letterButtons)
        button->SetSelected(button->GetTile() == *m_currentTile);
    if (!m_selectedVisual)
        return;
    const PlayerCosmetic& skin = PlayerProgress::Instance().m_profile.GetPlayerEntry().m_cosmetics;
    m_fromPreview->Show(skin, m_selectedVisual->GetCard()->GetTile());
    m_toPreview->Show(skin, *m_currentTile);
    m_selectedVisual->TransitionToSwapSelected(*m_currentTile);
}

void SwapLettersPiece::ShowControls(const AnimatedState& view) {
    const int coins = PlayerProgress::Instance().m_wallet.GetCoins();
    const std::optional<int> price = GetSwapPrice(view.GetState());
    // True only if there is a price, which is why the button test below may read *price.
    const bool isPossible = price && GetIsSwapPossible(view);
    m_priceText->SetText(GetPriceText(price));
    m_refreshPriceText->SetText(GetCurrencyText(REFRESH_PRICE));
    m_coinsText->SetText(GetCurrencyText(coins));
    m_statusText->SetText(price ? GetStatus(view) : fmt::format("{} swaps per game limit reached", MAX_SWAPS));

    m_swapButton->SetInteractable(isPossible && coins >= *price);
    // The advert button ignores the balance, but the swap limit still holds through isPossible.
    m_swapAdButton->SetInteractable(isPossible);
    m_refreshButton->SetInteractable(price && coins >= REFRESH_PRICE);
    m_swapLabel->SetActive(!m_selectedVisual);
    m_previews->SetActive(m_selectedVisual);
}

// Names the swap if it can be made. Otherwise it asks for a card when one could be selected, and
// stays empty in the remaining cases, such as a card that already bears the chosen letter.
std::string SwapLettersPiece::GetStatus(const AnimatedState& view) const {
    if (GetIsSwapPossible(view))
        return fmt::format("Swap '<mspace={0}em >{1}</mspace>' to '<mspace={0}em >{2}</mspace>'", m_monospaceAmount,
                           m_selectedVisual->GetCard()->GetTile().m_value, m_currentTile->m_value);
    return !m_selectedVisual && view.GetCanSelectCards() ? "Select a card to swap" : "";
}

// Needs a letter, a card and a moment when cards can be selected. The value comparison keeps the
// player from paying to turn an A into an A.
bool SwapLettersPiece::GetIsSwapPossible(const AnimatedState& view) const {
    if (!m_currentTile || !m_selectedVisual || !view.GetCanSelectCards())
        return false;
    const Card& card = *m_selectedVisual->GetCard();
    return card.GetCardType() != CardType::DISABLED && card.GetTile().m_value != m_currentTile->m_value;
}

void SwapLettersPiece::OnRefreshPressed() {
    if (Pay(REFRESH_PRICE))
        ForceRefreshOptions();
}

void SwapLettersPiece::OnSwapSelected() {
    AnimatedState* view = FindRunningGame();
    if (!m_isOpen || !view || !GetIsSwapPossible(*view))
        return;
    // The order counts: the swap was found possible above, the limit is checked next, and coins
    // are taken last, so a refused swap costs nothing.
    if (const std::optional<int> price = GetSwapPrice(view->GetState()); price && Pay(*price))
        Swap(*view, std::to_string(*price));
}

void SwapLettersPiece::OnSwapAdSelected() {
    if (!m_isOpen || !GetIsAdSwapAllowed())
        return;
    // Asked again afterwards, since the game may have moved on while the advert played.
    AdScreen::Show("SwapLetters", [tab = Handle(this)](bool success) {
        if (success && tab && tab->GetIsAdSwapAllowed())
            tab->Swap(*FindRunningGame(), "Ad");
    });
}

// An advert pays whatever the balance, but not past the limit.
bool SwapLettersPiece::GetIsAdSwapAllowed() const {
    const AnimatedState* view = FindRunningGame();
    return view && GetSwapPrice(view->GetState()) && GetIsSwapPossible(*view);
}

// Both ways of paying play the same kind of action, the one GetSwapPrice counts, so a swap by
// advert also raises the next price and brings the limit nearer.
void SwapLettersPiece::Swap(AnimatedState& view, std::string_view payment) {
    const Card& card = *m_selectedVisual->GetCard();
    PlayerProgress::Instance().m_analytics.SendDesignEvent(
        fmt::format("SwapLettersPiece:SwapUsed:{}:{},{}", payment, card.GetTile().m_value, m_currentTile->m_value));
    m_selectedVisual->ResetSwapSelected();
    // The card is about to bear the new letter, so the "from" preview shows it already.
    m_fromPreview->Show(PlayerProgress::Instance().m_profile.GetPlayerEntry().m_cosmetics, *m_currentTile);
    view.Play(SwapCardLetterActionData(card, m_currentTile->m_value, m_currentTile->m_score,
                                       view.GetState().GetYourPlayerIndex())
                  .CreateAction());
}

} // namespace glyph
