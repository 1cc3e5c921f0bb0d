// The save-store keys that more than one class knows. A key with a single owner is named in that owner's source.
#pragma once

#include <string_view>

namespace glyph {

constexpr std::string_view GAMES_COUNT = "GamesCount";
constexpr std::string_view SINGLEPLAYER_GAMES_COUNT = "SingleplayerGamesCount";
constexpr std::string_view MULTIPLAYER_GAMES_COUNT = "MultiplayerGamesCount";
constexpr std::string_view LOCATION_COUNT = "LocationCount";
constexpr std::string_view USER_ID_KEY = "uid";
constexpr std::string_view GAME_VERSION_KEY = "gameVersion";
constexpr std::string_view ANALYTICS_ENABLED_KEY = "AnalyticsEnabled";
constexpr std::string_view START_HIGHLIGHT_KEY = "startHighlightTutorial";
// Written as a new player's first game starts its tutorial.
constexpr std::string_view HINT_TUTORIAL_KEY = "hintTutorial";
// Written once the games list has been opened. Until then the badge of its button invites a look.
constexpr std::string_view OPENED_GAMES_LIST_KEY = "GK_OpenedGamesList";

// Records, each stored as its JSON text.
constexpr std::string_view PLAYER_DATA = "PlayerData";
constexpr std::string_view SHOP_UPGRADE_DATA_KEY = "UpgradeData";
constexpr std::string_view COIN_TRANSACTION_KEY = "CoinTransactions";
constexpr std::string_view UNLOCKED_COSMETICS_KEY = "UnlockedCosmetics";
constexpr std::string_view FEED_STATE = "FeedState";

constexpr std::string_view ADVENTURE_PROGRESS_KEY = "AdventureProgress";
constexpr std::string_view LAST_GENERATION_TIMESTAMP = "AdventureTimestamp";
constexpr std::string_view CURRENT_DIFFICULTY_KEY = "AdventureDifficulty";

constexpr std::string_view CURRENT_MISSIONS_KEY = "MissionsCurrent";
constexpr std::string_view QUEUED_MISSIONS_KEY = "MissionsQueue";
constexpr std::string_view OBJECTIVE_REFRESH_TIME = "ObjectiveRefreshTime";
constexpr std::string_view OBJECTIVE_REFRESH_INDEX = "ObjectiveRefreshIndex";
constexpr std::string_view OBJECTIVE_NOTIFICATIONS_ENABLED = "ObjectiveNotificationsEnabled";

// Choices, which the merge does not treat as progress.
constexpr std::string_view USES_SOCIAL_DISPLAY_NAME = "socialUseDisplayName";
constexpr std::string_view AD_CONSENT_KEY = "AdConsent";
constexpr std::string_view ABLE_TO_CONSENT_KEY = "AbleToConsent";
constexpr std::string_view DEFAULT_COOP_MODE_KEY = "DefaultCoopMode";

// Settings of the device, which their owners keep in the preference store whichever save is installed.
constexpr std::string_view VOLUME_SFX_KEY = "sfxVolume";
constexpr std::string_view VOLUME_MUSIC_KEY = "musicVolume";
constexpr std::string_view MUTE_SFX_KEY = "sfxMuted";
constexpr std::string_view MUTE_MUSIC_KEY = "musicMuted";
constexpr std::string_view AUTO_ROTATE_KEY = "AutoRotate";
constexpr std::string_view HAPTICS_ENABLED_KEY = "HapticsEnabled";
constexpr std::string_view HIGHLIGHT_QUALITY_KEY = "HighlightDefaultQuality";
// Once it is set, the anonymous provider gives way to any other.
constexpr std::string_view FULL_PROVIDER_SIGNED_IN = "FullProviderSignIn";

// These belong to the device. They are kept in the preference store, and never in a save.
constexpr std::string_view FEED_DATA_KEY = "feedData";
constexpr std::string_view FEED_HASH_KEY = "feedHash";
constexpr std::string_view GAME_HASHES_KEY = "gameHashes";
constexpr std::string_view GAME_HASHES_KEY_TO_SEND = "onlineGameHashes";
constexpr std::string_view INITIALIZE_NOTIFICATIONS = "initializeNotifications";
constexpr std::string_view LAST_CHALLENGE_KEY = "DailyLastKey";
constexpr std::string_view LAST_CHALLENGE_DATA = "DailyLastChallenge";
constexpr std::string_view UNSENT_DAILY_RESULT = "DailyUnsentResult";
constexpr std::string_view OTHER_HIGH_SCORES_KEY = "OtherPlayerHighScores";
constexpr std::string_view PUSH_TOKEN_KEY = "pushToken";
constexpr std::string_view LINKING_FAILURE_KEY = "AnonLinkingFailureKey";
constexpr std::string_view CURRENT_FILE_KEY = "save_currentFile";

} // namespace glyph
