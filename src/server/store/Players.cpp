#include "server/store/Players.h"

#include "core/RandomSource.h"
#include "core/Record.h"
#include "rules/records/GameMetaData.h"
#include "rules/records/GamePlayer.h"
#include "rules/records/Mission.h"
#include "rules/solvers/StateValidator.h"
#include "server/store/Storage.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr size_t MAX_PROFILE_SIZE = 128 << 10;
// A game gives a few levels at most, so this is more than years of play reach.
constexpr int MAX_PLAYER_LEVEL = 10'000;
// A grant of experience stops raising the level after a hundred levels, and may leave up to that much over.
constexpr float MAX_LEVELS_OF_XP = 100;

constexpr std::string_view TEMPERS[] = {"Bold",   "Breezy", "Bright", "Cheery", "Clever", "Cosy",  "Curious", "Dapper",
                                        "Dreamy", "Eager",  "Gentle", "Jolly",  "Lively", "Lucky", "Mellow",  "Merry",
                                        "Nimble", "Plucky", "Quiet",  "Snug",   "Sunny",  "Swift", "Wise",    "Witty"};
constexpr std::string_view CREATURES[] = {"Badger", "Beaver", "Ferret", "Finch",  "Fox",    "Gecko",  "Hare",   "Heron",
                                          "Koala",  "Lemur",  "Lynx",   "Magpie", "Marten", "Moth",   "Newt",   "Otter",
                                          "Owl",    "Panda",  "Puffin", "Robin",  "Seal",   "Walrus", "Wombat", "Wren"};

// Letters of other scripts that are drawn as a Latin one, and the small Latin letter they read as.
constexpr std::pair<char32_t, char32_t> LOOK_ALIKES[] = {
    {U'\u0391', 'a'}, {U'\u03B1', 'a'}, {U'\u0392', 'b'}, {U'\u0395', 'e'}, {U'\u0396', 'z'}, {U'\u0397', 'h'},
    {U'\u0399', 'l'}, {U'\u03B9', 'i'}, {U'\u039A', 'k'}, {U'\u03BA', 'k'}, {U'\u039C', 'm'}, {U'\u039D', 'n'},
    {U'\u03BD', 'v'}, {U'\u039F', 'o'}, {U'\u03BF', 'o'}, {U'\u03A1', 'p'}, {U'\u03C1', 'p'}, {U'\u03A4', 't'},
    {U'\u03A5', 'y'}, {U'\u03C5', 'u'}, {U'\u03A7', 'x'}, {U'\u03C7', 'x'}, {U'\u0405', 's'}, {U'\u0455', 's'},
    {U'\u0406', 'l'}, {U'\u0456', 'i'}, {U'\u0408', 'j'}, {U'\u0458', 'j'}, {U'\u0410', 'a'}, {U'\u0430', 'a'},
    {U'\u0412', 'b'}, {U'\u0415', 'e'}, {U'\u0435', 'e'}, {U'\u041A', 'k'}, {U'\u041C', 'm'}, {U'\u041D', 'h'},
    {U'\u041E', 'o'}, {U'\u043E', 'o'}, {U'\u0420', 'p'}, {U'\u0440', 'p'}, {U'\u0421', 'c'}, {U'\u0441', 'c'},
    {U'\u0422', 't'}, {U'\u0423', 'y'}, {U'\u0443', 'y'}, {U'\u0425', 'x'}, {U'\u0445', 'x'}, {U'\u04BB', 'h'},
    {U'\u04C0', 'l'}, {U'\u04CF', 'l'}, {U'\u0501', 'd'}, {U'\u051B', 'q'}, {U'\u051D', 'w'}};

char32_t ReadAsLatin(char32_t letter) {
    if (letter == 'I')
        return 'l';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A' + 'a';
    const auto* alike = std::ranges::find(LOOK_ALIKES, letter, &std::pair<char32_t, char32_t>::first);
    return alike == std::end(LOOK_ALIKES) ? letter : alike->second;
}

std::u32string ReadAsLatin(std::u32string_view letters) {
    std::u32string read;
    for (const char32_t letter : letters) {
        if (letter != ' ')
            read.push_back(ReadAsLatin(letter));
    }
    return read;
}

std::string_view Pick(std::span<const std::string_view> words, RandomSource& random) {
    return words[random.Range(0, static_cast<int>(words.size()))];
}

bool GetIsSoldLevel(UpgradeType upgradeType, int level) {
    return level >= 0 && level <= StateValidator::GetMaxUpgradeLevel(upgradeType);
}

// What the shop sells, of each upgrade that travels with a player, and of each character, known or newer.
bool GetAreSoldLevels(const UpgradeData& upgrades) {
    for (int type = 0; type <= static_cast<int>(UpgradeType::CHARACTER_END); ++type) {
        const auto upgradeType = static_cast<UpgradeType>(type);
        const bool travels = upgradeType != UpgradeType::NONE && GetUpgradeSaveKey(upgradeType).empty();
        if (travels && !GetIsSoldLevel(upgradeType, upgrades.GetUpgradeLevel(upgradeType)))
            return false;
    }
    return std::ranges::all_of(upgrades.m_characterData, [](const auto& character) {
        return GetIsSoldLevel(UpgradeType::CHARACTER_END, character.second);
    });
}

std::string GetVisibleName(Database& database, std::string_view userID, std::string_view viewerID) {
    const auto user = database.Find("SELECT name, consents FROM users WHERE id = ?", userID);
    const bool isVisible =
        user && (userID == viewerID || (*user)[1].AsInt() || GetAreFriends(database, userID, viewerID));
    return isVisible ? (*user)[0].AsString() : "";
}

} // namespace

std::string MakeUpName(RandomSource& random) {
    const std::string_view temper = Pick(TEMPERS, random);
    return fmt::format("{} {}", temper, Pick(CREATURES, random));
}

bool GetReadsAsStandIn(std::u32string_view letters) {
    const std::u32string read = ReadAsLatin(letters);
    return std::ranges::any_of(std::array{HIDDEN_NAME, UNKNOWN_PLAYER_NAME}, [&](std::string_view standIn) {
        return read == ReadAsLatin(std::u32string(standIn.begin(), standIn.end()));
    });
}

bool GetAreFriends(Database& database, std::string_view oneID, std::string_view otherID) {
    return database.Find("SELECT 1 FROM games WHERE key = ?", GetFriendsGameKey(oneID, otherID)).has_value();
}

bool GetHasAllFriends(Database& database, std::string_view userID) {
    // The game between friends is the only one whose key is made of its seats.
    return database
               .Find("SELECT count(*) FROM games WHERE (first = ?1 OR second = ?1) AND key = first || ',' || second",
                     userID)
               .value()[0]
               .AsInt() >= FRIENDS_PER_ACCOUNT;
}

PlayerEntry GetPlayerAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID) {
    const auto user = database.Find("SELECT profile, consents, last_login FROM users WHERE id = ?", userID).value();
    PlayerEntry player =
        user[0].GetIsNull() ? PlayerEntry() : FromJsonValue<PlayerEntry>(Json::Parse(user[0].AsString()));
    player.m_userID = userID;
    player.m_displayName = GetVisibleName(database, userID, viewerID);
    player.m_privacyConsent = user[1].AsInt() != 0;
    player.m_isFriend = GetAreFriends(database, userID, viewerID);
    player.m_lastLoginTime = FromJsonValue<std::optional<std::string>>(user[2]);
    return player;
}

std::string GetNameAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID) {
    const std::string name = GetVisibleName(database, userID, viewerID);
    return name.empty() ? std::string(HIDDEN_NAME) : name;
}

Json GetDocumentAsSeen(Request& request, std::string_view document) {
    Json game = Json::Parse(document);
    auto players = FromJsonValue<std::vector<GamePlayer>>(game["m_players"]);
    for (GamePlayer& player : players) {
        if (auto& entry = player.m_playerEntry)
            entry->m_displayName = GetVisibleName(request.m_database, entry->m_userID, request.m_userID);
    }
    game.Set("m_players", ToJsonValue(players));
    return game;
}

std::optional<PlayerEntry> ReadPlayerData(const Request& request) {
    const Json& entry = request.m_body["PlayerData"];
    return entry.GetIsNull() ? std::nullopt : std::optional(FromJsonValue<PlayerEntry>(entry));
}

void CheckProfile(const PlayerEntry& profile) {
    const float xp = profile.m_xp;
    const bool isLevelled = profile.m_level >= 1 && profile.m_level <= MAX_PLAYER_LEVEL && std::isfinite(xp) &&
                            xp >= 0 && xp <= GetLevelXP(profile.m_level) * MAX_LEVELS_OF_XP;
    const bool hasSoldCharacters = std::ranges::all_of(profile.m_characters, [](const Character& character) {
        return GetIsSoldLevel(CharacterTypeToUpgradeType(character.GetCharacterType()), character.m_level);
    });
    Require(isLevelled && hasSoldCharacters && GetAreSoldLevels(profile.m_upgradeData));
}

void StoreProfile(Request& request, const PlayerEntry& profile) {
    CheckProfile(profile);
    const std::string text = ToJson(profile);
    Require(text.size() <= MAX_PROFILE_SIZE, HttpStatus::PAYLOAD_TOO_LARGE);
    // It replaces the account's own, which makes room for it in the address's allowance.
    const int64_t replaced =
        request.m_database
            .Find("SELECT coalesce(length(CAST(profile AS BLOB)), 0) FROM users WHERE id = ?", request.m_userID)
            .value()[0]
            .AsLong();
    FreeBytes(request.m_database, request.m_userID, replaced);
    SpendBytes(request, static_cast<int64_t>(text.size()), replaced);
    request.m_database.Run("UPDATE users SET profile = ? WHERE id = ?", text, request.m_userID);
    StoreConsent(request, profile.m_privacyConsent);
}

void StoreConsent(Request& request, bool consents) {
    request.m_database.Run("UPDATE users SET consents = ?, last_login = ? WHERE id = ?", consents,
                           request.m_now.ToIsoString(), request.m_userID);
}

void SendPush(Request& request, std::string_view userID, std::string_view title, std::string_view body,
              std::string_view link) {
    request.m_database.Run("INSERT OR REPLACE INTO messages SELECT digest, ?, ?, ?, ? FROM devices WHERE user = ?",
                           link, title, body, request.GetSeconds(), userID);
    request.m_database.Run(
        "DELETE FROM messages WHERE rowid IN (SELECT id FROM (SELECT messages.rowid AS id, time, row_number() OVER "
        "(PARTITION BY device ORDER BY messages.rowid DESC) AS newer FROM devices "
        "CROSS JOIN messages ON device = digest WHERE user = ?1) WHERE newer > ?2 OR time < ?3)",
        userID, MESSAGES_PER_DEVICE, request.GetSeconds() - MESSAGE_LIFETIME.count());
}

} // namespace glyph
