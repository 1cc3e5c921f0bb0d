#include "board/books/BookManager.h"

#include "board/books/BookVisual.h"
#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/EndSequence.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/PlayerNamePlate.h"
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

// How far the shelf reaches beyond the books, and behind the screen's edge.
constexpr float SHELF_OVERHANG = 0.9f;
constexpr float SHELF_TUCK = 1;
// Between the pile and a row above it or beside it.
constexpr float ROW_CLEARANCE = 0.6f;
// Less than this under a row, and the pile stands beside it instead of shrinking to nothing.
constexpr float SMALLEST_ROOM = 2;
// The pile shrinks no further to keep beside a row.
constexpr float SMALLEST_SCALE = 0.3f;

Word GetWord(const Match& match) {
    return {match.GetWord(), match.GetScore()};
}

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
    table.Field("xOffset", &BookManager::m_xOffset)
        .Field("shelfHeight", &BookManager::m_shelfHeight)
        .Ref("anchor", &BookManager::m_movePosition)
        .Ref("shelf", &BookManager::m_shelf);
}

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
        if (std::ranges::count(made, &book, &Handle<BookVisual>::Get) != 0)
            book.SetEndPosition({GetBookEndPos(book), slots[index]});
    }
    FadeOutBooks();
    UpdatePositions();
}

BookVisual& BookManager::CreateBook(const Match& match, int colourIndex) {
    auto& book = Instantiate<BookVisual>(GetBookReference(), *m_movePosition);
    book.Initialize(GetWord(match), colourIndex);
    Insert(book);
    return book;
}

bool BookManager::GetIsOnTheRight() {
    return GetIsCoop();
}

std::string_view BookManager::GetBookReference() {
    return GetIsCoop() ? "BookFlipped" : "Book";
}

void BookManager::Insert(BookVisual& book) {
    const auto above = std::ranges::upper_bound(m_spawnedBooks, book.GetWord().m_score, {},
                                                [](const BookVisual* each) { return each->GetWord().m_score; });
    m_spawnedBooks.emplace(above, book);
}

void BookManager::AddBook(const Match& match, Vec2 position, int colourIndex) {
    BookVisual& book = CreateBook(match, colourIndex);
    book.GetNode().SetWorldPosition(position);
    UpdatePositions();
    // In a co-op game the player's own hand and plate lie between the shared board and the pile, so the book goes
    // across behind the board before it drops.
    book.Arrive(GetBookEndPos(book), GetIsCoop());
}

void BookManager::RemoveBook(const Match& match) {
    for (auto book = m_spawnedBooks.rbegin(); book != m_spawnedBooks.rend(); ++book) {
        if ((*book)->GetWord() != GetWord(match))
            continue;
        (*book)->Cleanup();
        m_spawnedBooks.erase(std::prev(book.base()));
        return UpdatePositions();
    }
}

void BookManager::FadeOutBooks() const {
    for (const BookVisual* book : m_spawnedBooks)
        book->HalfFade();
}

void BookManager::Cleanup() {
    for (const BookVisual* book : std::exchange(m_spawnedBooks, {}))
        book->Cleanup();
}

void BookManager::CleanupImmediate() {
    for (const BookVisual* book : std::exchange(m_spawnedBooks, {})) {
        book->GetNode().SetActive(false);
        book->GetNode().Destroy();
    }
}

float BookManager::GetReach() const {
    float widest = 0;
    for (const BookVisual* book : m_spawnedBooks)
        widest = std::max(widest, book->GetSize().x);
    return m_xOffset.y + widest;
}

// The books stand behind the rows and the players' plates, which would hide their titles, and the HUD would hide them
// too. So the pile keeps under every row or plate that reaches over its corner, and when one lies too low for that,
// the pile shrinks as a whole to stand beside it.
BookManager::Room BookManager::MeasureRoom() const {
    const float free =
        2 * GetCamera().GetCameraHeight() * (1 - GameStateManager::Instance().GetHud().GetHudHeightShare());
    Room room{std::max(free - m_shelfHeight, 1.0f), 1};
    const AnimatedState* view = GameStateManager::Instance().GetCurrentAnimatedState();
    if (!view || m_inEndSequence)
        return room;
    const Vec2 base = m_movePosition->GetWorldPosition();
    const float side = GetIsCoop() ? -1 : 1;
    const float reach = GetReach();
    float beside = reach;
    std::vector<Rect> obstacles;
    for (const auto& row : view->GetVisualizers()) {
        if (!row)
            continue;
        obstacles.push_back(row->GetWorldBounds());
        for (const PlayerNamePlate* plate : row->GetNode().GetComponentsInChildren<PlayerNamePlate>())
            obstacles.push_back(plate->GetNode().GetWorldBounds());
    }
    for (const Rect& bounds : obstacles) {
        const float nearEnd = std::min((bounds.m_min.x - base.x) * side, (bounds.GetMax().x - base.x) * side);
        const float farEnd = std::max((bounds.m_min.x - base.x) * side, (bounds.GetMax().x - base.x) * side);
        if (farEnd <= 0 || nearEnd >= reach || bounds.GetMax().y <= base.y)
            continue;
        const float under = bounds.m_min.y - base.y - ROW_CLEARANCE;
        if (under >= SMALLEST_ROOM)
            room.m_height = std::min(room.m_height, under);
        else
            beside = std::min(beside, nearEnd - ROW_CLEARANCE);
    }
    room.m_scale = std::max(beside / reach, SMALLEST_SCALE);
    room.m_height /= room.m_scale;
    return room;
}

float BookManager::GetBookEndPos(const BookVisual& book) const {
    const float x =
        GameStateManager::Instance().GetProgress().m_random.Range(m_xOffset.x, m_xOffset.y) + book.GetSize().x / 2;
    return GetIsCoop() ? -x : x;
}

std::vector<float> BookManager::FitSlots() {
    float total = 0;
    for (const BookVisual* book : m_spawnedBooks)
        total += book->GetSize().y;
    const Room room = MeasureRoom();
    m_fittedHeight = room.m_height;
    m_scale = room.m_scale;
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
    double points = GetCamera().GetAnimatedScore() - static_cast<double>(view->GetEndSequence().GetNonWordPoints());
    float landed = 0;
    for (const BookVisual* book : m_spawnedBooks) {
        if (points <= 0)
            break;
        const auto score = static_cast<double>(std::max<int64_t>(book->GetWord().m_score, 1));
        landed += book->GetSize().y * static_cast<float>(std::min(points / score, 1.0));
        points -= score;
    }
    return std::max(landed + m_shelfHeight - GetCamera().GetCameraHeight(), 0.0f);
}

void BookManager::PlaceAnchor() {
    const CameraController& camera = GetCamera();
    const Display& display = World::Get().GetDisplay();
    const float across = m_inEndSequence ? 0.5f : GetIsCoop() ? 1.0f : 0.0f;
    const float share = display.GetSafeArea().GetPoint({across, 0}).x / display.m_size.x;
    m_movePosition->SetLocalPosition(
        {camera.GetCameraWidth() * (2 * share - 1), m_shelfHeight - camera.GetCameraHeight() - GetEndHeightOffset()});
    if (m_inEndSequence) {
        m_scale = 1;
        m_shelf->SetLocalPosition({0, 0});
        m_shelf->SetSizeDelta({2 * (camera.GetCameraWidth() + 1), m_shelf->GetSizeDelta().y});
    } else {
        const float length = GetReach() + SHELF_OVERHANG + SHELF_TUCK;
        m_shelf->SetLocalPosition({(GetIsCoop() ? -1.0f : 1.0f) * (length / 2 - SHELF_TUCK), 0});
        m_shelf->SetSizeDelta({length, m_shelf->GetSizeDelta().y});
    }
    m_movePosition->SetScale(Vec2(m_scale));
}

void BookManager::OnLateUpdate() {
    // A game that has been taken off the board takes its books along.
    if (!GameStateManager::Instance().GetCurrentAnimatedState())
        Cleanup();
    PlaceAnchor();
    m_shelf->Require<Animator>().SetBool("display", !m_spawnedBooks.empty());
    // The room changes as a tab opens or a row grows, as well as when the view takes a new size.
    if (const Room room = MeasureRoom(); m_fittedHeight != room.m_height || m_scale != room.m_scale)
        UpdatePositions();
}

} // namespace glyph
