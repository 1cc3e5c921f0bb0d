/*
 * Keeps the books sorted by score, the lowest at the bottom, and works out where each one belongs.
 * Insert keeps that order, and after books are added or removed FitSlots squeezes them to the
 * height available and gives the middle height of each, to which UpdatePositions sends them. The
 * anchor that they hang from is placed anew after every frame from the camera, the safe area and
 * the score. In the end sequence UpdatePositions does nothing, so the books' heights are then left
 * to whoever runs that sequence.
 */
#include "board/books/BookManager.h"

#include "board/books/BookVisual.h"
#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/looks/CameraController.h"
#include "core/RandomSource.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateLibrary.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

Word GetWord(const Match& match) {
    return {match.GetWord(), match.GetScore()};
}

// With no current state this is false, so the pile falls back to the left side and the ordinary
// books.
bool GetIsCoop() {
    const auto& state = GameStateManager::Instance().GetCurrentState();
    return state && state->GetIsCoopMode();
}

const CameraController& GetCamera() {
    return GameStateManager::Instance().GetCameraController();
}

} // namespace

REGISTER_COMPONENT(BookManager);

void BookManager::Describe(ComponentTable<BookManager>& table) {
    table.Field("xOffset", &BookManager::m_xOffset).Ref("anchor", &BookManager::m_movePosition);
}

// Books whose text and score match a wanted word are reused, and the rest are cleaned up. Each
// reused book is taken out of the spare list, so a word that was spelled twice needs two books.
void BookManager::Initialize(std::span<const Match> words) {
    std::vector<Handle<BookVisual>> spare = std::exchange(m_spawnedBooks, {});
    std::vector<Handle<BookVisual>> made;
    for (const Match& match : words) {
        const auto kept =
            std::ranges::find(spare, GetWord(match), [](const BookVisual* book) { return book->GetWord(); });
        if (kept == spare.end()) {
            made.emplace_back(CreateBook(match, static_cast<int>(m_spawnedBooks.size())));
            continue;
        }
        Insert(**kept);
        spare.erase(kept);
    }
    for (const BookVisual* book : spare)
        book->Cleanup();

    const std::vector<float> slots = FitSlots();
    for (size_t index = 0; index < slots.size(); ++index) {
        BookVisual& book = *m_spawnedBooks[index];
        // From the bottom up, as the colours of a rebuilt pile cannot follow the order in which its words were spelled.
        book.SetBookIndex(static_cast<int>(index));
        // Only new books are put straight into place; those that were kept glide there through
        // UpdatePositions. This must follow FitSlots, since SetEndPosition adopts the squeeze that
        // FitSlots has just set.
        if (std::ranges::count(made, &book, &Handle<BookVisual>::Get) != 0)
            book.SetEndPosition({GetBookEndPos(book), slots[index]});
    }
    FadeOutBooks();
    UpdatePositions();
}

BookVisual& BookManager::CreateBook(const Match& match, int colourIndex) {
    auto& book = Instantiate<BookVisual>(GetBookReference(), *m_movePosition);
    book.Initialize(match, colourIndex);
    Insert(book);
    return book;
}

bool BookManager::GetIsOnTheRight() {
    return GetIsCoop();
}

std::string_view BookManager::GetBookReference() {
    return GetIsCoop() ? "BookFlipped" : "Book";
}

// Relies on the list being sorted already, and keeps it so. A book goes above those with an equal
// score: a new 5 in a pile of 3, 5, 5, 8 lands at index 3, just under the 8.
void BookManager::Insert(BookVisual& book) {
    const auto above = std::ranges::upper_bound(m_spawnedBooks, book.GetWord().m_score, {},
                                                [](const BookVisual* each) { return each->GetWord().m_score; });
    m_spawnedBooks.emplace(above, book);
}

void BookManager::AddBook(const Match& match, Vec2 position, int colourIndex) {
    BookVisual& book = CreateBook(match, colourIndex);
    // The place is set before UpdatePositions, because the glide to the slot starts from the
    // height at which the book then is. Arrive adds the movement across.
    book.GetNode().SetWorldPosition(position);
    UpdatePositions();
    book.Arrive(GetBookEndPos(book));
}

void BookManager::RemoveBook(const Match& match) {
    const auto removed = std::ranges::remove_if(m_spawnedBooks, [&match](const BookVisual* book) {
        if (!book->GetMatch().GetIsSameMatch(match))
            return false;
        // The book leaves the list at once, so the others close the gap while it is still hiding.
        book->Cleanup();
        return true;
    });
    if (removed.empty())
        return;
    m_spawnedBooks.erase(removed.begin(), removed.end());
    UpdatePositions();
}

void BookManager::FadeOutBooks() const {
    for (const BookVisual* book : m_spawnedBooks)
        book->HalfFade();
}

void BookManager::Cleanup() {
    // The list is emptied before the books are told to go, so the pile counts as empty from here
    // on, even while they are still shrinking away.
    for (const BookVisual* book : std::exchange(m_spawnedBooks, {}))
        book->Cleanup();
}

void BookManager::CleanupImmediate() {
    for (const BookVisual* book : std::exchange(m_spawnedBooks, {})) {
        book->GetNode().SetActive(false);
        book->GetNode().Destroy();
    }
}

// The height of the view above the HUD.
float BookManager::GetMaxHeight() const {
    // The camera's height is half of the view's, hence the doubling. A camera height of 10 and a
    // HUD share of 0.2 leave 20 - 4 = 16.
    const float viewHeight = 2 * GetCamera().GetCameraHeight();
    return viewHeight - viewHeight * GameStateManager::Instance().GetHud().GetHudHeightShare();
}

// A book hangs from its outer end, so this puts its middle near the anchor: the screen's edge, or the middle of the
// view at the end of the game.
float BookManager::GetBookEndPos(const BookVisual& book) const {
    // Each call draws a new random offset, so a caller that needs the same place twice has to keep
    // the result. A book 8 wide with an offset of 0.5 gets -3.5, or 3.5 in a co-op game.
    const float x =
        GameStateManager::Instance().GetProgress().m_random.Range(m_xOffset.x, m_xOffset.y) - book.GetSize().x / 2;
    return GetIsCoop() ? -x : x;
}

float BookManager::GetEndOfBook(const BookVisual& book, float middle) {
    const float half = book.GetSize().x / 2;
    return GetIsOnTheRight() ? middle + half : middle - half;
}

// Books are squeezed but not stretched, as the multiplier is at most 1. Heights of 4, 6 and 10 in
// a room of 16 give 16 / 20 = 0.8, and so middles at 1.6, 5.6 and 12. It also notes the height
// used, which OnLateUpdate compares with the current one.
std::vector<float> BookManager::FitSlots() {
    float total = 0;
    for (const BookVisual* book : m_spawnedBooks)
        total += book->GetSize().y;
    m_fittedHeight = GetMaxHeight();
    const float multiplier = total > m_fittedHeight ? m_fittedHeight / total : 1;

    std::vector<float> slots;
    float height = 0;
    for (BookVisual* book : m_spawnedBooks) {
        book->SetSizeMultiplier(multiplier);
        slots.push_back(height + book->GetSize().y * multiplier / 2);
        height += book->GetSize().y * multiplier;
    }
    return slots;
}

void BookManager::UpdatePositions() {
    if (m_inEndSequence)
        return;
    const std::vector<float> slots = FitSlots();
    for (size_t index = 0; index < slots.size(); ++index)
        m_spawnedBooks[index]->SetTargetHeight(slots[index]);
}

// The books that have landed are as high as the points they have added: the pile sinks as they are counted.
float BookManager::GetEndHeightOffset() const {
    const AnimatedState* view = GameStateManager::Instance().GetCurrentAnimatedState();
    if (!view || !m_inEndSequence)
        return 0;
    // Points that did not come from words have no books, so they are left out. With 150 points
    // landed the pile is 30 units tall; under a camera height of 10 it sinks by 20, which keeps
    // its top at the middle of the view. A lower pile does not sink.
    const double points =
        GetCamera().GetAnimatedScore() - static_cast<double>(view->GetEndSequence().GetNonWordPoints());
    const float landed = BookVisual::GetHeight(static_cast<int64_t>(points));
    return std::max(landed - GetCamera().GetCameraHeight(), 0.0f);
}

void BookManager::PlaceAnchor() {
    const CameraController& camera = GetCamera();
    const Display& display = World::Get().GetDisplay();
    const float across = m_inEndSequence ? 0.5f : GetIsCoop() ? 1.0f : 0.0f;
    // Taken from the safe area, so the pile keeps clear of the screen's unusable edges. The share
    // runs from 0 to 1 and is turned into -1 to 1 for the camera: 0.05 becomes -0.9 of its width.
    const float share = display.GetSafeArea().GetPoint({across, 0}).x / display.m_size.x;
    m_movePosition->SetLocalPosition(
        {camera.GetCameraWidth() * (2 * share - 1), -camera.GetCameraHeight() - GetEndHeightOffset()});
}

void BookManager::OnLateUpdate() {
    // A game that has been taken off the board takes its books along.
    if (!GameStateManager::Instance().GetCurrentAnimatedState())
        Cleanup();
    PlaceAnchor();
    // Catches changes of the camera or the HUD, which alter the room without any book being added
    // or removed.
    if (m_fittedHeight != GetMaxHeight())
        UpdatePositions();
}

} // namespace glyph
