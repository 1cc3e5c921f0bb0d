#include "online/games/DeepLinks.h"

#include "core/Log.h"
#include "core/Strings.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"

namespace glyph {
namespace {

// Empty parts count, so that the id is always the third.
std::vector<std::string> SplitLink(std::string_view link) {
    std::vector<std::string> parts(1);
    for (const char character : link) {
        if (character == '/')
            parts.emplace_back();
        else
            parts.back() += character;
    }
    return parts;
}

// As it stands, with its escapes.
std::optional<std::string_view> FindQueryValue(std::string_view url, std::string_view key) {
    for (const std::string_view piece : Split(url.substr(url.find('?') + 1), '&')) {
        if (piece.starts_with(key) && piece.substr(key.size()).starts_with('='))
            return piece.substr(key.size() + 1);
    }
    return std::nullopt;
}

} // namespace

std::string DeepLinks::GetLinkForLog(std::string_view link) {
    const auto parts = SplitLink(link);
    std::string logged = parts[0];
    for (size_t index = 1; index < parts.size(); ++index) {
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
    const auto invitation = FindQueryValue(url, "link");
    const auto player = FindQueryValue(url, "player");
    if (!invitation || !player)
        return Log::Error("OnlineManager.OnDynamicLink failed: {} is no invitation", url.substr(0, url.find('?')));
    std::string link = fmt::format("Invite/FriendLink/{}/{}", *invitation, *player);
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
