/*
 * Takes links in two forms, brings both to the slash-separated one, and opens them once the game
 * is ready. OnDynamicLink rewrites an invitation's address as an "Invite" link and passes it to
 * OnDeeplinkOpened, which keeps it as the one waiting link and calls Update. Update hands it to
 * Open when the save has loaded and the account is logged in, has a token and is not busy;
 * otherwise it stays for a later Update.
 */
#include "online/games/DeepLinks.h"

#include "core/Log.h"
#include "core/Strings.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"

#include <map>

namespace glyph {
namespace {

// Empty parts count, so that the id is always the third.
std::vector<std::string> SplitLink(std::string_view link) {
    // Starts with one empty part, so parts[0] exists even for an empty link. "Game//u1" gives
    // "Game", "" and "u1".
    std::vector<std::string> parts(1);
    for (const char character : link) {
        if (character == '/')
            parts.emplace_back();
        else
            parts.back() += character;
    }
    return parts;
}

// Its values by key, as they stand, with their escapes. None when a piece of it has no "=".
std::optional<std::map<std::string_view, std::string_view>> ReadQuery(std::string_view url) {
    // The keys and values are views into the url, which must outlive the map.
    std::map<std::string_view, std::string_view> values;
    // Without a "?" find gives npos, and adding 1 wraps it to 0, so the whole address is read as
    // the query.
    std::string_view query = url.substr(url.find('?') + 1);
    for (bool isLast = false; !isLast;) {
        const size_t end = query.find('&');
        isLast = end == query.npos;
        const std::string_view piece = query.substr(0, end);
        // For "link=a&player=b" end is 6, so the piece is "link=a" and "player=b" is left for the
        // next and last round. A trailing "&" leaves an empty piece, which makes the whole result
        // none.
        query.remove_prefix(isLast ? query.size() : end + 1);
        const size_t equals = piece.find('=');
        if (equals == piece.npos)
            return std::nullopt;
        values[piece.substr(0, equals)] = piece.substr(equals + 1);
    }
    return values;
}

} // namespace

std::string DeepLinks::GetLinkForLog(std::string_view link) {
    const auto parts = SplitLink(link);
    std::string logged = parts[0];
    for (size_t index = 1; index < parts.size(); ++index) {
        // "Game/Coop/u1" keeps "Coop" and withholds "u1", while "Invite/FriendLink/i1/u1" keeps
        // "i1" as well. In a link of two parts the second is withheld, since it may not be a mode.
        const bool isKept = (index == 1 && parts.size() > 2) || (index == 2 && parts[0] == "Invite");
        logged += '/';
        logged += isKept ? std::string_view(parts[index]) : Log::WITHHELD;
    }
    return logged;
}

void DeepLinks::OpenLink(std::string link) {
    if (link.find("://") != link.npos)
        OnDynamicLink(link);
    else
        OnDeeplinkOpened(std::move(link));
}

void DeepLinks::OnDynamicLink(std::string_view url) {
    const std::string_view address = url.substr(0, url.find('?'));
    const auto query = ReadQuery(url);
    if (!query)
        return Log::Error("OnlineManager.OnDynamicLink failed: {}, {}", address, "a piece of its query has no value");
    const auto invitation = query->find("link"), player = query->find("player");
    if (invitation == query->end() || player == query->end())
        return Log::Error("OnlineManager.OnDynamicLink failed: {}, {}", address, "it is no invitation");
    std::string link = fmt::format("Invite/FriendLink/{}/{}", invitation->second, player->second);
    // The exchange stores the new link and compares the old one. Just the last is remembered, so
    // A, A, B, A opens A, B and A.
    if (std::exchange(m_lastDynamicLink, link) != link)
        OnDeeplinkOpened(std::move(link));
}

void DeepLinks::OnDeeplinkOpened(std::string link) {
    m_hub.DebugLog(fmt::format("OnDeeplinkOpened, link: {}, IsLoggedIn: {}", GetLinkForLog(link),
                               m_hub.m_account.GetIsLoggedIn()));
    m_cachedDeepLink = std::move(link);
    Update();
}

void DeepLinks::Update() {
    // The exchange empties the cache before Open runs, so an Update made during it does not open
    // the same link twice.
    if (!m_cachedDeepLink.empty() && GetCanOpen())
        Open(std::exchange(m_cachedDeepLink, {}));
}

bool DeepLinks::GetCanOpen() const {
    const Account& account = m_hub.m_account;
    return m_hub.m_progress.m_save.GetHasFinishedLoadingSave() && account.GetIsLoggedIn() && account.GetToken() &&
           !account.GetIsBusy();
}

void DeepLinks::Open(const std::string& link) {
    const auto parts = SplitLink(link);
    // The id is parts[2], so "Game/Coop" with its two parts is refused here. Parts after the third
    // are ignored, such as the player in a rewritten invitation.
    if (parts.size() < 3)
        return Log::Error("Deeplink failed, too short: {}", GetLinkForLog(link));
    const std::string& kind = parts[0];
    const std::string& id = parts[2];

    GameDownloads& games = m_hub.m_games;
    if (kind == "Game") {
        games.DownloadAndPlayGame(games.GetTemporaryMetaData(id), {}, GameMode::UNDECIDED);
    } else if (kind == "MatchmadeGame") {
        GameMetaData metaData = games.GetTemporaryMetaData();
        metaData.m_matchmadeID = id;
        games.DownloadAndPlayGame(metaData, {}, GameMode::UNDECIDED);
    } else if (kind == "Invite") {
        m_hub.m_friends.AddFriendFromInviteLink(id);
    } else {
        m_hub.DebugLog("Unknown deeplink opened: " + GetLinkForLog(link));
    }
}

} // namespace glyph
