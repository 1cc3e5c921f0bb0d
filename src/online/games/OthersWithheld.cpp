/*
 * Handles players' identities in two forms of a game. In a State and its metadata, seats are
 * paired by index, so an index must mean the same player in both lists. In raw JSON, members are
 * found by name at whatever depth, which works for an envelope as well as for a bare game.
 */
#include "online/games/OthersWithheld.h"

#include "core/Log.h"
#include "rules/cards/State.h"
#include "rules/records/GameMetaData.h"

#include <fmt/format.h>

#include <algorithm>

namespace glyph {
namespace {

bool GetConsents(const std::optional<PlayerEntry>& entry) {
    return !entry || entry->m_privacyConsent;
}

// Members that hold a player, the upgrades they own, what they have spelled, or a game named by its players' ids.
bool GetIsWithheldMember(std::string_view name, const Json& value) {
    if (name == "gameID")
        return value.GetIsString();
    if (name == "players" || name == "m_playerEntry" || name == "m_gameStats" || name == "PlayerData")
        return !value.GetIsNull();
    std::string lowered(name);
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    // The upgrades a player has, and those that an upgrade step gives them or takes back.
    if (lowered.find("upgrade") != std::string::npos && value.GetIsObject())
        return true;
    // The type narrows the match: a number, such as a count of words, stays readable, and an
    // object is searched by Withhold instead of replaced.
    return lowered.find("word") != std::string::npos && (value.GetIsString() || value.GetIsArray());
}

void Withhold(Json& value) {
    if (value.GetIsArray()) {
        for (Json& element : value.AsArray())
            Withhold(element);
        return;
    }
    if (!value.GetIsObject())
        return;
    for (auto& [name, member] : value.AsObject()) {
        if (GetIsWithheldMember(name, member))
            member = Json(std::string(Log::WITHHELD));
        else
            Withhold(member);
    }
}

} // namespace

void ReconcileConsent(State& state, GameMetaData& metaData) {
    for (size_t index = 0; index < std::min(state.m_players.size(), metaData.m_players.size()); ++index) {
        auto& inGame = state.m_players[index].m_playerEntry;
        auto& seated = metaData.m_players[index];
        // Evaluated from right to left: the seat's flag is and-ed with the game's, then copied
        // back. True in the game and false in the seat leave false in both.
        if (inGame && seated)
            inGame->m_privacyConsent = seated->m_privacyConsent &= inGame->m_privacyConsent;
    }
}

bool GetHaveOthersConsented(const State& state, const GameMetaData* metaData) {
    const std::string& you = state.GetYourUserID();
    for (size_t index = 0; index < state.m_players.size(); ++index) {
        const auto& inGame = state.m_players[index].m_playerEntry;
        const std::optional<PlayerEntry>* seated =
            metaData && index < metaData->m_players.size() ? &metaData->m_players[index] : nullptr;
        // Either record can identify your seat, so it is skipped even when the other lacks your
        // entry.
        const bool isYours = (inGame && inGame->m_userID == you) || (seated && *seated && (*seated)->m_userID == you);
        if (!isYours && !(GetConsents(inGame) && (!seated || GetConsents(*seated))))
            return false;
    }
    return true;
}

void WithholdOthers(State& state) {
    const std::string you = state.GetYourUserID();
    for (GamePlayer& player : state.m_players) {
        if (!player.m_playerEntry || player.m_playerEntry->m_userID == you)
            continue;
        // The consent flag is carried over, so a later check of consent still sees the player's
        // answer.
        player.m_playerEntry = PlayerEntry("", "", player.m_playerEntry->m_privacyConsent);
        if (player.m_gameStats)
            player.m_gameStats.emplace();
    }
}

// Works on its own copy, since ParseGameLoadingData reads the game from the same document after
// logging it.
Json WithheldForLog(Json document) {
    Withhold(document);
    return document;
}

std::string WithheldTextForLog(std::string_view text) {
    try {
        return WithheldForLog(Json::Parse(text)).Write();
    } catch (const std::exception&) {
        // "Not Found" is logged as "(9 bytes that are not a game)".
        return fmt::format("({} bytes that are not a game)", text.size());
    }
}

} // namespace glyph
