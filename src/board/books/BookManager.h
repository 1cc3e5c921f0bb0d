// The pile of books, one for each word spelled, that grows on a shelf at the edge of the screen. The best word is on
// top, and the whole pile is squeezed to fit.
#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/MonoSingleton.h"
#include "rules/cards/Match.h"

namespace glyph {

class BookVisual;

class BookManager : public MonoSingleton<BookManager> {
public:
    static void Describe(ComponentTable<BookManager>& table);

    // Makes the pile hold these words and no others. The books that it lacked are simply there, and faded.
    void Initialize(std::span<const Match> words);
    // It appears at that point of the world, drops to its height and slides onto the pile.
    void AddBook(const Match& match, Vec2 position, int colourIndex);
    void RemoveBook(const Match& match);
    void FadeOutBooks() const;
    void Cleanup();
    void CleanupImmediate();

    // From the bottom up.
    const std::vector<Handle<BookVisual>>& GetBooks() const { return m_spawnedBooks; }
    void UpdatePositions();
    // Moves the shelf to where the camera wants it. It is done after every frame; call it before drawing out of turn.
    void PlaceAnchor();

    // The shelf moves to the middle, and sinks as the pile on it grows.
    void SetIsInEndSequence(bool isInEndSequence) { m_inEndSequence = isInEndSequence; }
    // How far apart books may lie, sideways.
    float GetScatter() const { return m_xOffset.y - m_xOffset.x; }
    // The pile is squeezed to stand no taller than this.
    float GetMaxHeight() const;
    // The partner's side of a co-op game has books of its own, drawn the other way round.
    static std::string_view GetBookReference();
    // The pile stands at the left edge, or in a co-op game at the right.
    static bool GetIsOnTheRight();

private:
    void OnLateUpdate() override;

    BookVisual& CreateBook(const Match& match, int colourIndex);
    void Insert(BookVisual& book);
    float GetBookEndPos(const BookVisual& book) const;
    float GetEndHeightOffset() const;
    // From the screen's edge to the far end of the widest book.
    float GetReach() const;
    // Squeezes the books, and gives the height of each one's middle.
    std::vector<float> FitSlots();

    // How far from the screen's edge a book's near end rests, at least and at most.
    Vec2 m_xOffset{-1, 1};
    // The shelf's height above the bottom of the view.
    float m_shelfHeight = 0;
    Handle<Node> m_movePosition;
    Handle<Node> m_shelf;

    std::vector<Handle<BookVisual>> m_spawnedBooks;
    // What the pile was last fitted to.
    float m_fittedHeight = 0;
    bool m_inEndSequence = false;
};

} // namespace glyph
