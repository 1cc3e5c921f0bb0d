/*
 * Checks that pressing the spectators' label opens and closes its note, and that a reset puts the
 * note away.
 */
#include "ui/hud/CoopPieces.h"

#include "support/StageTest.h"

namespace glyph {
namespace {

using CoopPieces = StageTest;

TEST_F(CoopPieces, TheSpectatorsNoteOpensAndFadesAwayAtEachPress) {
    auto& piece = Show("<SpectatorVisualPiece/>").Require<SpectatorVisualPiece>();
    piece.Reset();
    Step();
    const Node& note = Get("Description");
    EXPECT_FALSE(note.GetIsActiveInHierarchy());

    for (const bool isOpen : {true, false, true, false}) {
        Tap(GetMiddle("Spectating"));
        Step(40);
        // A closed note has only faded to opacity 0 and its node stays active; Reset is what
        // deactivates it.
        EXPECT_TRUE(note.GetIsActiveInHierarchy()) << isOpen;
        EXPECT_FLOAT_EQ(note.GetOpacity(), isOpen ? 1 : 0) << isOpen;
    }
    piece.Reset();
    EXPECT_FALSE(note.GetIsActiveInHierarchy());
}

} // namespace
} // namespace glyph
