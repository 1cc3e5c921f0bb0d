/*
 * Decides what one player may see of another, and what a client may store about its own player.
 * Names for profiles, game documents and single lookups all pass through GetVisibleName, so the
 * rule for hiding them stands in one place. A profile sent by a client is checked and trimmed by
 * HoldProfile, stripped of what the server keeps itself, counted against the allowance and stored
 * as JSON; reading lays the server's own columns over it again. Messages for a player's devices
 * are queued here too, and old ones cleared in the same call.
 */
#include "server/store/Players.h"

#include "core/RandomSource.h"
#include "core/Record.h"
#include "rules/records/GameMetaData.h"
#include "rules/records/GamePlayer.h"
#include "rules/records/Mission.h"
#include "rules/records/PlayerStat.h"
#include "rules/solvers/StateValidator.h"
#include "rules/words/WordTree.h"
#include "server/store/SeenDocuments.h"
#include "server/store/Storage.h"

#include <fmt/core.h>

namespace glyph {
namespace {

// In bytes of the JSON text that StoreProfile writes: 128 << 10 is 131,072.
constexpr size_t MAX_PROFILE_SIZE = 128 << 10;
// A game gives a few levels at most, so this is more than years of play reach.
constexpr int MAX_PLAYER_LEVEL = 10'000;
// A catalogue id of a card skin or background is a short word.
constexpr size_t MAX_LOOK_ID_LENGTH = 64;
// More ladders than the game's challenges hold, in every scope and mode.
constexpr size_t MAX_LADDER_RECORDS = 512;

// With 24 words in each list there are 576 names, so two players can easily be given the same one.
// The longest, such as "Curious Badger", has 14 characters.
constexpr std::string_view TEMPERS[] = {"Bold",   "Breezy", "Bright", "Cheery", "Clever", "Cosy",  "Curious", "Dapper",
                                        "Dreamy", "Eager",  "Gentle", "Jolly",  "Lively", "Lucky", "Mellow",  "Merry",
                                        "Nimble", "Plucky", "Quiet",  "Snug",   "Sunny",  "Swift", "Wise",    "Witty"};
constexpr std::string_view CREATURES[] = {"Badger", "Beaver", "Ferret", "Finch",  "Fox",    "Gecko",  "Hare",   "Heron",
                                          "Koala",  "Lemur",  "Lynx",   "Magpie", "Marten", "Moth",   "Newt",   "Otter",
                                          "Owl",    "Panda",  "Puffin", "Robin",  "Seal",   "Walrus", "Wombat", "Wren"};

// Letters, of whatever script, that one of the game's two fonts draws within a few hundredths of an em of a Latin
// one, and the small Latin letter they read as: the text font's own, and those that the fallback font draws for it.
constexpr std::pair<char32_t, char32_t> LOOK_ALIKES[] = {
    {U'\u01C3', 'i'},     {U'\u01E5', 'g'},     {U'\u024C', 'r'},     {U'\u0251', 'a'},     {U'\u0261', 'g'},
    {U'\u037F', 'j'},     {U'\u0391', 'a'},     {U'\u0392', 'b'},     {U'\u0395', 'e'},     {U'\u0396', 'z'},
    {U'\u0397', 'h'},     {U'\u0399', 'l'},     {U'\u039A', 'k'},     {U'\u039C', 'm'},     {U'\u039D', 'n'},
    {U'\u039F', 'o'},     {U'\u03A1', 'p'},     {U'\u03A4', 't'},     {U'\u03A5', 'y'},     {U'\u03A7', 'x'},
    {U'\u03B1', 'a'},     {U'\u03B9', 'i'},     {U'\u03BA', 'k'},     {U'\u03BD', 'v'},     {U'\u03BF', 'o'},
    {U'\u03C0', 'n'},     {U'\u03C1', 'p'},     {U'\u03C5', 'u'},     {U'\u03C7', 'x'},     {U'\u03DC', 'f'},
    {U'\u03F2', 'c'},     {U'\u03F3', 'j'},     {U'\u03F9', 'c'},     {U'\u0405', 's'},     {U'\u0406', 'l'},
    {U'\u0408', 'j'},     {U'\u0410', 'a'},     {U'\u0412', 'b'},     {U'\u0415', 'e'},     {U'\u041A', 'k'},
    {U'\u041C', 'm'},     {U'\u041D', 'h'},     {U'\u041E', 'o'},     {U'\u0420', 'p'},     {U'\u0421', 'c'},
    {U'\u0422', 't'},     {U'\u0423', 'y'},     {U'\u0425', 'x'},     {U'\u0430', 'a'},     {U'\u0433', 'r'},
    {U'\u0435', 'e'},     {U'\u043E', 'o'},     {U'\u043F', 'n'},     {U'\u0440', 'p'},     {U'\u0441', 'c'},
    {U'\u0443', 'y'},     {U'\u0445', 'x'},     {U'\u0455', 's'},     {U'\u0456', 'i'},     {U'\u0458', 'j'},
    {U'\u0475', 'v'},     {U'\u04AE', 'y'},     {U'\u04BB', 'h'},     {U'\u04C0', 'l'},     {U'\u04CF', 'l'},
    {U'\u0501', 'd'},     {U'\u051A', 'q'},     {U'\u051B', 'q'},     {U'\u051C', 'w'},     {U'\u051D', 'w'},
    {U'\u053C', 'l'},     {U'\u0545', 'b'},     {U'\u054D', 'u'},     {U'\u0551', 'b'},     {U'\u0555', 'o'},
    {U'\u0570', 'h'},     {U'\u0578', 'n'},     {U'\u057D', 'u'},     {U'\u0581', 'g'},     {U'\u0585', 'o'},
    {U'\u05D7', 'n'},     {U'\u05E1', 'o'},     {U'\u05EA', 'n'},     {U'\u0627', 'l'},     {U'\u07CA', 'l'},
    {U'\u07E0', 't'},     {U'\u0ED0', 'o'},     {U'\u10B9', 'h'},     {U'\u142F', 'v'},     {U'\u144C', 'u'},
    {U'\u1455', 'c'},     {U'\u146D', 'p'},     {U'\u14AA', 'l'},     {U'\u157C', 'h'},     {U'\u15DE', 'd'},
    {U'\u1D04', 'c'},     {U'\u1D0F', 'o'},     {U'\u1D11', 'o'},     {U'\u1D20', 'v'},     {U'\u1D21', 'w'},
    {U'\u1D22', 'z'},     {U'\u1D26', 'r'},     {U'\u1D28', 'n'},     {U'\u205D', 'l'},     {U'\u205E', 'l'},
    {U'\u210D', 'h'},     {U'\u212A', 'k'},     {U'\u2160', 'l'},     {U'\u2164', 'v'},     {U'\u2169', 'x'},
    {U'\u216C', 'l'},     {U'\u216D', 'c'},     {U'\u216E', 'd'},     {U'\u216F', 'm'},     {U'\u2170', 'i'},
    {U'\u2174', 'v'},     {U'\u2179', 'x'},     {U'\u217C', 'l'},     {U'\u217D', 'c'},     {U'\u217E', 'd'},
    {U'\u217F', 'm'},     {U'\u222A', 'u'},     {U'\u223A', 'h'},     {U'\u2240', 'l'},     {U'\u22A4', 't'},
    {U'\u281F', 'f'},     {U'\u2D36', 't'},     {U'\u2D38', 'v'},     {U'\u2D39', 'e'},     {U'\u2D42', 'i'},
    {U'\u2D4F', 'l'},     {U'\u2D51', 'i'},     {U'\u2D54', 'o'},     {U'\u2D5D', 'x'},     {U'\uA4D0', 'b'},
    {U'\uA4D1', 'p'},     {U'\uA4D3', 'd'},     {U'\uA4D4', 't'},     {U'\uA4D6', 'g'},     {U'\uA4D7', 'k'},
    {U'\uA4DA', 'c'},     {U'\uA4DC', 'z'},     {U'\uA4DD', 'f'},     {U'\uA4DF', 'm'},     {U'\uA4E0', 'n'},
    {U'\uA4E1', 'l'},     {U'\uA4E2', 's'},     {U'\uA4E3', 'r'},     {U'\uA4E6', 'v'},     {U'\uA4E7', 'h'},
    {U'\uA4EA', 'w'},     {U'\uA4EB', 'x'},     {U'\uA4EC', 'y'},     {U'\uA4EE', 'a'},     {U'\uA4F0', 'e'},
    {U'\uA4F2', 'l'},     {U'\uA4F3', 'o'},     {U'\uA4F4', 'u'},     {U'\uA731', 's'},     {U'\uEF19', 'l'},
    {U'\uFB4B', 'l'},     {U'\uFE8D', 'l'},     {U'\U00010300', 'a'}, {U'\U00010309', 'l'}, {U'\U00010317', 'x'},
    {U'\U00010320', 'l'}, {U'\U00010322', 'x'}, {U'\U0001D541', 'j'}, {U'\U0001D543', 'l'}, {U'\U0001D54B', 't'},
    {U'\U0001D54C', 'u'}, {U'\U0001D552', 'a'}, {U'\U0001D559', 'h'}, {U'\U0001D55A', 'i'}, {U'\U0001D55B', 'j'},
    {U'\U0001D55F', 'n'}, {U'\U0001D563', 'r'}, {U'\U0001D566', 'u'}, {U'\U0001D5D4', 'a'}, {U'\U0001D5D5', 'b'},
    {U'\U0001D5D6', 'c'}, {U'\U0001D5D7', 'd'}, {U'\U0001D5D8', 'e'}, {U'\U0001D5D9', 'f'}, {U'\U0001D5DA', 'g'},
    {U'\U0001D5DB', 'h'}, {U'\U0001D5DD', 'j'}, {U'\U0001D5DE', 'k'}, {U'\U0001D5DF', 'l'}, {U'\U0001D5E0', 'm'},
    {U'\U0001D5E1', 'n'}, {U'\U0001D5E2', 'o'}, {U'\U0001D5E3', 'p'}, {U'\U0001D5E4', 'q'}, {U'\U0001D5E5', 'r'},
    {U'\U0001D5E6', 's'}, {U'\U0001D5E7', 't'}, {U'\U0001D5E8', 'u'}, {U'\U0001D5E9', 'v'}, {U'\U0001D5EA', 'w'},
    {U'\U0001D5EB', 'x'}, {U'\U0001D5EC', 'y'}, {U'\U0001D5ED', 'z'}, {U'\U0001D5EE', 'a'}, {U'\U0001D5EF', 'b'},
    {U'\U0001D5F0', 'c'}, {U'\U0001D5F1', 'd'}, {U'\U0001D5F2', 'e'}, {U'\U0001D5F3', 'f'}, {U'\U0001D5F4', 'g'},
    {U'\U0001D5F5', 'h'}, {U'\U0001D5F6', 'i'}, {U'\U0001D5F7', 'j'}, {U'\U0001D5F8', 'k'}, {U'\U0001D5F9', 'l'},
    {U'\U0001D5FA', 'm'}, {U'\U0001D5FB', 'n'}, {U'\U0001D5FC', 'o'}, {U'\U0001D5FD', 'p'}, {U'\U0001D5FE', 'q'},
    {U'\U0001D5FF', 'r'}, {U'\U0001D600', 's'}, {U'\U0001D601', 't'}, {U'\U0001D602', 'u'}, {U'\U0001D603', 'v'},
    {U'\U0001D604', 'w'}, {U'\U0001D605', 'x'}, {U'\U0001D606', 'y'}, {U'\U0001D607', 'z'}, {U'\U0001D756', 'a'},
    {U'\U0001D757', 'b'}, {U'\U0001D75A', 'e'}, {U'\U0001D75B', 'z'}, {U'\U0001D75C', 'h'}, {U'\U0001D75E', 'l'},
    {U'\U0001D75F', 'k'}, {U'\U0001D761', 'm'}, {U'\U0001D762', 'n'}, {U'\U0001D764', 'o'}, {U'\U0001D766', 'p'},
    {U'\U0001D769', 't'}, {U'\U0001D76A', 'y'}, {U'\U0001D76C', 'x'}, {U'\U0001D77E', 'o'}};

// Maps a letter to the small Latin one it looks like, so that names can be compared by how they
// are read. A letter that is neither a Latin capital nor in the table comes back as it is, digits
// among them.
char32_t ReadAsLatin(char32_t letter) {
    if (letter == 'I')
        return 'l';
    if (letter >= 'A' && letter <= 'Z')
        return letter - 'A' + 'a';
    // The search goes through the whole table in turn, so the entries need no order; of two for
    // the same letter, the first would count.
    const auto* alike = std::ranges::find(LOOK_ALIKES, letter, &std::pair<char32_t, char32_t>::first);
    return alike == std::end(LOOK_ALIKES) ? letter : alike->second;
}

std::u32string ReadAsLatin(std::u32string_view letters) {
    std::u32string read;
    for (const char32_t letter : letters) {
        // Plain spaces are dropped, so spreading a word out or running two together makes no
        // difference: "A b" and "ab" read the same. Other kinds of space are kept.
        if (letter != ' ')
            read.push_back(ReadAsLatin(letter));
    }
    return read;
}

std::string_view Pick(std::span<const std::string_view> words, RandomSource& random) {
    // The size itself is passed as the upper bound, so this relies on Range leaving that bound
    // out. The list must not be empty.
    return words[random.Range(0, static_cast<int>(words.size()))];
}

// Both ends count: 0, for an upgrade not bought, and the highest level itself.
bool GetIsSoldLevel(UpgradeType upgradeType, int level) {
    return level >= 0 && level <= StateValidator::GetMaxUpgradeLevel(upgradeType);
}

// What the shop sells, of each upgrade that travels with a player, and of each character, known or newer.
bool GetAreSoldLevels(const UpgradeData& upgrades) {
    // The loop runs through CHARACTER_END itself, which stands for characters in general. Upgrades
    // with a save key of their own are passed over here.
    for (int type = 0; type <= static_cast<int>(UpgradeType::CHARACTER_END); ++type) {
        const auto upgradeType = static_cast<UpgradeType>(type);
        const bool travels = upgradeType != UpgradeType::NONE && GetUpgradeSaveKey(upgradeType).empty();
        if (travels && !GetIsSoldLevel(upgradeType, upgrades.GetUpgradeLevel(upgradeType)))
            return false;
    }
    // Each entry is held to the general limit for characters, whatever its key, so one that this
    // server does not know by name is still bounded.
    return std::ranges::all_of(upgrades.m_characterData, [](const auto& character) {
        return GetIsSoldLevel(UpgradeType::CHARACTER_END, character.second);
    });
}

bool GetIsKnownLookID(const std::string& id) {
    // An empty id passes, since all_of holds for no letters. The cast is needed because isalnum is
    // undefined for the negative values that a char outside ASCII can have.
    return id.size() <= MAX_LOOK_ID_LENGTH && std::ranges::all_of(id, [](char letter) {
               return std::isalnum(static_cast<unsigned char>(letter)) || letter == '_' || letter == '-';
           });
}

// The card look and background worn are among those that the game draws.
bool GetAreKnownLooks(const PlayerEntry& profile) {
    const PlayerCosmetic& look = profile.m_cosmetics;
    const BackgroundCosmetic& background = profile.m_background;
    return look.m_cardSkin < CardSkin::MAX && look.m_cosmeticColourEffect < CosmeticColourEffect::MAX &&
           background.m_skin < BackgroundSkin::MAX && background.m_effect < BackgroundEffectType::MAX &&
           GetIsKnownLookID(look.m_id) && GetIsKnownLookID(background.m_id);
}

void HoldCount(int64_t& count) {
    count = std::max<int64_t>(count, 0);
}

// Counts below nothing are brought to nothing; a statistic that no game keeps, or a text longer than the words of the
// word list, is refused.
void HoldStats(StatContainer& stats) {
    // The values are changed in place, and a refusal can come halfway through, so the caller
    // should pass a copy that it can throw away, as StoreProfile does. Statistics that are absent
    // stay absent.
    if (stats.m_stats) {
        // The number of entries is checked before the loop, which bounds the work that one request
        // can cause. The ladder records below are bounded in the same way.
        Require(stats.m_stats->size() <= STAT_TYPE_COUNT);
        for (PlayerStat& stat : *stats.m_stats) {
            Require(stat.m_statType < StatType::MAX);
            for (StatModeContainer& mode : stat.m_statsByMode) {
                for (std::optional<Stat>& scoped : mode.m_statsByScope) {
                    if (!scoped)
                        continue;
                    HoldCount(scoped->m_lastStatValue);
                    HoldCount(scoped->m_bestStatValue);
                    // An absent text passes; one that is there may be as long as the longest word,
                    // but no longer. These are refused and not cut, as a shortened word would be
                    // another word.
                    for (const Stat::Text& text : {scoped->m_statData, scoped->m_bestStatData})
                        Require(!text || text->size() <= WordTree::MAX_WORD_LENGTH);
                }
            }
        }
    }
    if (stats.m_challengeData) {
        Require(stats.m_challengeData->size() <= MAX_LADDER_RECORDS);
        for (ChallengeData& record : *stats.m_challengeData) {
            // A level of -3 becomes 0, while one above 0 is left as it was sent.
            record.m_level = std::max(record.m_level, 0);
            HoldCount(record.m_progress);
        }
    }
}

std::string GetVisibleName(Database& database, std::string_view userID, std::string_view viewerID) {
    const auto user = database.Find("SELECT name, consents FROM users WHERE id = ?", userID);
    // The viewer's own name comes first, then consent, and friendship last, so the further query
    // runs only for someone else's player who has not consented. The result is empty both for a
    // hidden name and for an id that has no account.
    const bool isVisible =
        user && (userID == viewerID || (*user)[1].AsInt() || GetAreFriends(database, userID, viewerID));
    return isVisible ? (*user)[0].AsString() : "";
}

} // namespace

std::string MakeUpName(RandomSource& random) {
    // The first word is picked in a statement of its own because C++ leaves open the order in
    // which arguments are evaluated. Both picks inside the call could draw in either order, and
    // the same random source could then give different names.
    const std::string_view temper = Pick(TEMPERS, random);
    return fmt::format("{} {}", temper, Pick(CREATURES, random));
}

bool GetReadsAsStandIn(std::u32string_view letters) {
    // Both sides are folded, so a name spelled with a Cyrillic U+043E matches one with a Latin o.
    // The whole name must match; one that merely contains a reserved name does not. The reserved
    // names are widened one char at a time, which is right only while they are ASCII.
    const std::u32string read = ReadAsLatin(letters);
    return std::ranges::any_of(std::array{HIDDEN_NAME, UNKNOWN_PLAYER_NAME}, [&](std::string_view standIn) {
        return read == ReadAsLatin(std::u32string(standIn.begin(), standIn.end()));
    });
}

bool GetAreFriends(Database& database, std::string_view oneID, std::string_view otherID) {
    // Friendship has no record of its own: two players are friends exactly while the game keyed by
    // their ids exists. Deleting that game therefore ends the friendship, and with it the sight of
    // a name whose owner has not consented.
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

// A player without a stored profile starts from the default entry. A further field that the server
// keeps itself has to be set here and in ReadPlayerAsSeenBy, and cleared in StoreProfile, or the
// client's word for it would come through.
PlayerEntry PlayerRow::ToEntry() const {
    PlayerEntry player = m_profile ? FromJsonValue<PlayerEntry>(Json::Parse(*m_profile)) : PlayerEntry();
    player.m_userID = m_seen.m_userID;
    player.m_displayName = m_seen.m_displayName;
    // Taken from the users row and not from the profile, because StoreConsent can change the row
    // alone and leave the profile's copy out of date.
    player.m_privacyConsent = m_seen.m_privacyConsent;
    player.m_isFriend = m_seen.m_isFriend;
    player.m_lastLoginTime = m_seen.m_lastLoginTime;
    return player;
}

PlayerRow ReadPlayerAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID) {
    // The id must be that of an account: for an unknown one value() throws. The profile is handed
    // on as text, and is parsed only if the caller goes on to ToEntry.
    const auto user = database.Find("SELECT profile, consents, last_login FROM users WHERE id = ?", userID).value();
    PlayerRow row{.m_profile = user[0].GetIsNull() ? std::nullopt : std::optional(user[0].AsString())};
    PlayerEntry& seen = row.m_seen;
    seen.m_userID = userID;
    seen.m_displayName = GetVisibleName(database, userID, viewerID);
    seen.m_privacyConsent = user[1].AsInt() != 0;
    seen.m_isFriend = GetAreFriends(database, userID, viewerID);
    seen.m_lastLoginTime = FromJsonValue<std::optional<std::string>>(user[2]);
    return row;
}

PlayerEntry GetPlayerAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID) {
    return ReadPlayerAsSeenBy(database, userID, viewerID).ToEntry();
}

std::string GetNameAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID) {
    // Unlike the entries and documents, which carry an empty name when it is hidden, this gives a
    // text that can be shown as it is.
    const std::string name = GetVisibleName(database, userID, viewerID);
    return name.empty() ? std::string(HIDDEN_NAME) : name;
}

namespace {

// The ids of the players whose names it holds, in order.
std::vector<std::string> PutNamesAsSeen(Json& game, const SeenDocuments::NameOf& nameOf) {
    std::vector<std::string> userIDs;
    auto players = FromJsonValue<std::vector<GamePlayer>>(game["m_players"]);
    for (GamePlayer& player : players) {
        // An id is recorded just before its name is asked for, so the ids stand in the order of
        // the lookups, and one seated twice is listed twice. Players without an entry are skipped,
        // so there may be fewer ids than players.
        if (auto& entry = player.m_playerEntry)
            entry->m_displayName = nameOf(userIDs.emplace_back(entry->m_userID));
    }
    // The players above are a parsed copy, so the new names reach the game only when the whole
    // list is put back.
    game.Set("m_players", ToJsonValue(players));
    return userIDs;
}

// Lives as long as the process, so every request that writes a document shares it.
SeenDocuments s_seenDocuments;

} // namespace

Json GetDocumentAsSeen(Request& request, std::string_view document) {
    Json game = Json::Parse(document);
    // Parses the document anew on each call, and has no use for the returned ids. A hidden name
    // becomes an empty text.
    PutNamesAsSeen(
        game, [&](const std::string& userID) { return GetVisibleName(request.m_database, userID, request.m_userID); });
    return game;
}

std::string WriteDocumentAsSeen(Request& request, const std::string& document) {
    // The lookup is handed over with each call because names depend on who is asking, and can
    // change between calls when consent or friendship does. The document passed in still holds the
    // names as they were stored.
    return s_seenDocuments.Write(
        document,
        [&](const std::string& userID) { return GetVisibleName(request.m_database, userID, request.m_userID); },
        PutNamesAsSeen);
}

std::optional<PlayerEntry> ReadPlayerData(const Request& request) {
    const Json& entry = request.m_body["PlayerData"];
    return entry.GetIsNull() ? std::nullopt : std::optional(FromJsonValue<PlayerEntry>(entry));
}

void HoldProfile(PlayerEntry& profile, DateTime now) {
    const float xp = profile.m_xp;
    // The test for a finite number keeps out infinity, which would pass the comparison with 0.
    const bool isLevelled = profile.m_level >= 1 && profile.m_level <= MAX_PLAYER_LEVEL && std::isfinite(xp) && xp >= 0;
    const bool hasSoldCharacters = profile.m_characters.size() <= MAX_CHARACTERS &&
                                   std::ranges::all_of(profile.m_characters, [](const Character& character) {
                                       // The type is checked before it is converted, so
                                       // CharacterTypeToUpgradeType sees only types between NONE
                                       // and MAX, with both of those left out.
                                       const CharacterType type = character.GetCharacterType();
                                       return type > CharacterType::NONE && type < CharacterType::MAX &&
                                              GetIsSoldLevel(CharacterTypeToUpgradeType(type), character.m_level);
                                   });
    Require(isLevelled && hasSoldCharacters && GetAreSoldLevels(profile.m_upgradeData) && GetAreKnownLooks(profile));
    // A grant of experience that passes a hundred levels at once leaves the rest over, which the bar shows as full.
    profile.m_xp = std::min(xp, GetLevelXP(profile.m_level));
    if (profile.m_lastLoginTime) {
        const auto time = ParseDateTime(*profile.m_lastLoginTime);
        // A time that cannot be read, or lies in the future, is dropped and the rest of the
        // profile still accepted.
        if (!time || *time > now)
            profile.m_lastLoginTime.reset();
    }
    if (profile.m_stats)
        HoldStats(*profile.m_stats);
}

void StoreProfile(Request& request, const PlayerEntry& sent) {
    PlayerEntry profile = sent;
    HoldProfile(profile, request.m_now);
    // The server keeps the player's id, name, friends and last sign-in itself.
    profile.m_userID.clear();
    profile.m_displayName.clear();
    profile.m_isFriend = false;
    profile.m_lastLoginTime.reset();
    const std::string text = ToJson(profile);
    Require(text.size() <= MAX_PROFILE_SIZE, HttpStatus::PAYLOAD_TOO_LARGE);
    // It replaces the account's own, which makes room for it in the address's allowance.
    const int64_t replaced =
        request.m_database
            .Find("SELECT coalesce(length(CAST(profile AS BLOB)), 0) FROM users WHERE id = ?", request.m_userID)
            .value()[0]
            .AsLong();
    // What the old profile took is given back before the new one is counted; otherwise an account
    // near its limit could not replace its profile with one of the same size. The query casts to a
    // blob because length counts characters in a text but bytes in a blob: "é" is 1 character and
    // 2 bytes.
    FreeBytes(request.m_database, request.m_userID, replaced);
    SpendBytes(request, static_cast<int64_t>(text.size()), replaced);
    request.m_database.Run("UPDATE users SET profile = ? WHERE id = ?", text, request.m_userID);
    // Must stay along with the update above, since readers take consent from its own column and
    // never from the stored profile.
    StoreConsent(request, profile.m_privacyConsent);
}

void StoreConsent(Request& request, bool consents) {
    // Consent and the time of the last sign-in are written together, so each stored profile also
    // moves that time to now.
    request.m_database.Run("UPDATE users SET consents = ?, last_login = ? WHERE id = ?", consents,
                           request.m_now.ToIsoString(), request.m_userID);
}

void SendPush(Request& request, std::string_view userID, std::string_view title, std::string_view body,
              std::string_view link) {
    // The select makes one message for each of the user's devices, and none at all for a user
    // without any.
    request.m_database.Run("INSERT OR REPLACE INTO messages SELECT digest, ?, ?, ?, ? FROM devices WHERE user = ?",
                           link, title, body, request.GetSeconds(), userID);
    // Runs after the insert, so the new message counts towards the limit. Each device's messages
    // are numbered from the newest: with a limit of 3 and rows 5, 6, 8 and 9, row 5 is the fourth
    // and goes. Those past their lifetime go whatever their number, and one exactly that old
    // stays. Other users' devices are not touched.
    request.m_database.Run(
        "DELETE FROM messages WHERE rowid IN (SELECT id FROM (SELECT messages.rowid AS id, time, row_number() OVER "
        "(PARTITION BY device ORDER BY messages.rowid DESC) AS newer FROM devices "
        "CROSS JOIN messages ON device = digest WHERE user = ?1) WHERE newer > ?2 OR time < ?3)",
        userID, MESSAGES_PER_DEVICE, request.GetSeconds() - MESSAGE_LIFETIME.count());
}

} // namespace glyph
