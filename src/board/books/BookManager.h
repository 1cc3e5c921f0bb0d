// The pile of books, one for each word spelled, that grows from the bottom corner of the screen. The best word is on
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
    // Moves the pile to where the camera wants it. It is done after every frame; call it before drawing out of turn.
    void PlaceAnchor();

    // The pile moves to the middle, and sinks as it grows.
    void SetIsInEndSequence(bool isInEndSequence) { m_inEndSequence = isInEndSequence; }
    // How far apart the books' middles may lie, sideways, at the end of the game.
    float GetScatter() const { return m_xOffset.y - m_xOffset.x; }
    // Where a book rests across, at random, in the space of the pile.
    float GetBookEndPos(const BookVisual& book) const;
    // Where a book hangs from, for its middle to lie there.
    static float GetEndOfBook(const BookVisual& book, float middle);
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
    float GetEndHeightOffset() const;
    // Squeezes the books, and gives the height of each one's middle.
    std::vector<float> FitSlots();

    // How far from the pile's anchor a book's middle rests, at least and at most.
    Vec2 m_xOffset{-1, 1};
    Handle<Node> m_movePosition;

    std::vector<Handle<BookVisual>> m_spawnedBooks;
    // What the pile was last fitted to.
    float m_fittedHeight = 0;
    bool m_inEndSequence = false;
};

} // namespace glyph
