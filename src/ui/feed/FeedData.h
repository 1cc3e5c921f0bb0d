// What the rows of the feed and of the games list say and do, and their pictures: assets/config/feed.json.
#pragma once

#include "core/RecordFwd.h"
#include "rules/modes/GameMode.h"
#include "ui/framework/ScreenType.h"

#include <string>
#include <vector>

namespace glyph {

class FeedState;

NAMED_ENUM(FeedEntryType, DEFAULT, SCENE, IMAGE, MULTIPLAYER, SCREEN, PUZZLE, MATCHMAKING, LINK, SIGN_IN,
           FRIEND_INVITE);

// An icon on a coloured ground.
struct ImageData {
    static void Describe(RecordTable<ImageData>& table);

    std::string m_name;
    std::string m_icon;
    std::string m_parentColour;
    // Degrees clockwise.
    float m_angle = 0;
};

// The least that a number of the feed's state must be.
struct FeedConditions {
    static void Describe(RecordTable<FeedConditions>& table);

    std::string m_key;
    int m_value = 0;
};

struct FeedData {
    static void Describe(RecordTable<FeedData>& table);

    bool GetIsUnlocked(FeedState& state) const;

    // Also the id of its row, unless it makes many.
    std::string m_name;
    std::string m_title;
    std::string m_description;
    // Names of pictures.
    std::string m_iconData;
    std::string m_image;
    // Higher rows come first.
    float m_initialPriority = 1;
    FeedEntryType m_feedType = FeedEntryType::DEFAULT;
    std::vector<FeedConditions> m_conditions;

    // Each is for one type of row.
    ScreenType m_screenToDisplay = ScreenType::BLANK;
    // Whether the screen that the row opens puts the others away.
    bool m_hideOtherScreens = true;
    std::string m_url;
    std::string m_puzzleRef;
    GameMode m_gameMode = GameMode::ZEN;
};

struct FeedObjects {
    static void Describe(RecordTable<FeedObjects>& table);
    static const FeedObjects& Get();

    // Null when there is none.
    const ImageData* GetDataFromName(std::string_view name) const;
    // Of m_entries. Throws std::out_of_range.
    const FeedData& GetEntry(std::string_view name) const;

    std::vector<ImageData> m_pictures;
    std::vector<FeedData> m_progression;
    std::vector<FeedData> m_singleplayer;
    std::vector<FeedData> m_entries;
};

} // namespace glyph
