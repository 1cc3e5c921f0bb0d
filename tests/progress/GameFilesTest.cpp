/*
 * Saves games into a temporary folder and checks what a loaded file gives back, which games are
 * refused, and when a file still counts as a save. The fixture builds the file store on a folder
 * of its own, so files from one test are not seen by another. Games played alone pass a null
 * metadata pointer, while shared games pass metadata that the file is later compared with.
 */
#include "progress/save/GameFiles.h"

#include "core/DataFolder.h"
#include "support/GameFixture.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

class GameFilesTest : public testing::Test {
protected:
    // The order of these members matters: they are built from top to bottom, so the path exists
    // before the folder takes it, and they are destroyed in reverse.
    TemporaryFolder m_temporary;
    DataFolder m_folder{m_temporary.GetPath()};
    GameFiles m_files{m_folder, {PlayerEntry("you", "You")}};
};

TEST_F(GameFilesTest, AGameIsSavedAsItWasBeforeItsLastMoveOrDeal) {
    const GameFixture game(GameMode::ADVANCED);
    // Reads the file straight back and runs the loaded state's actions before its letters are
    // compared.
    const auto saveAndLoad = [&] {
        EXPECT_TRUE(m_files.SaveGame(*game, nullptr, true));
        const auto state =
            LoadState(game.m_you, {.m_state = m_files.LoadStateFromPathAsync("Save_ADVANCED.json").Get()});
        state->DoGameActionsLoop(true);
        return state->GetLetterStates();
    };
    game.Lay("XCTA");
    game.Move(3, 2);
    // Move(3, 2) turns XCTA into XCAT, but the file holds the order before it. The score of 5
    // shows that saving did not undo the move in the running game.
    EXPECT_EQ(saveAndLoad(), "XCTA/");
    EXPECT_EQ(game->GetScore(), 5);
    game->DoSubmitTurnAction();
    EXPECT_EQ(saveAndLoad(), game->GetLetterStates());

    EXPECT_TRUE(m_files.GetHasSave(nullptr, GameMode::ADVANCED, true));
    m_files.ClearSave(nullptr, GameMode::ADVANCED);
    EXPECT_FALSE(m_files.GetHasSave(nullptr, GameMode::ADVANCED, false));
}

TEST_F(GameFilesTest, SomeGamesAreNeverSaved) {
    const GameFixture game(GameMode::COOPERATIVE);
    GameMetaData metaData = *game.m_gameData.m_gameMetaData;
    EXPECT_FALSE(m_files.SaveGame(*game, &metaData, false));
    metaData.m_activePlayerIndex = 1;
    EXPECT_FALSE(m_files.SaveGame(*game, &metaData, true));
    // Put back first, so that the match id alone is the reason for the next refusal.
    metaData.m_activePlayerIndex = 0;
    metaData.m_matchmadeID = "match";
    EXPECT_FALSE(m_files.SaveGame(*game, &metaData, true));
    const GameFixture finished(GameMode::ZEN);
    finished->m_turnsRemaining = 0;
    EXPECT_FALSE(m_files.SaveGame(*finished, nullptr, true));
    EXPECT_THAT(m_folder.GetFileNames(), testing::IsEmpty());
}

TEST_F(GameFilesTest, ASaveIsValidOnlyForThisVersionAndTheServersTurn) {
    const GameFixture game(GameMode::COOPERATIVE);
    GameMetaData& metaData = *game.m_gameData.m_gameMetaData;
    metaData.m_expiryTime = "soon";
    ASSERT_TRUE(m_files.SaveGame(*game, &metaData, true));
    // Changes one field in a copy through a member pointer, so each answer depends on that field
    // alone.
    const auto isValidWith = [&](auto member, auto value) {
        GameMetaData changed = metaData;
        changed.*member = value;
        return m_files.GetHasSave(&changed, GameMode::UNDECIDED, true);
    };
    // A changed high score leaves the save valid; a changed expiry, turn count or state does not.
    EXPECT_TRUE(isValidWith(&GameMetaData::m_highScore, 5));
    EXPECT_FALSE(isValidWith(&GameMetaData::m_expiryTime, "later"));
    EXPECT_FALSE(isValidWith(&GameMetaData::m_turnsRemaining, 2));
    EXPECT_FALSE(isValidWith(&GameMetaData::m_state, GameMetaDataState::THEIR_TURN));

    // A file with only a version number, cut-off JSON and blank text must each count as no save,
    // without throwing.
    for (const char* text : {R"({"m_gameApiVersion":50})", "{", " "}) {
        m_folder.WriteTextFile("Save_ZEN.json", text);
        EXPECT_FALSE(m_files.GetHasSave(nullptr, GameMode::ZEN, true)) << text;
    }
}

} // namespace
} // namespace glyph
