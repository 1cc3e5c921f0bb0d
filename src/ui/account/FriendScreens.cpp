/*
 * Fetches invitation links and suggested players from the hub and shows them, or hands a link to
 * the platform's sharing. Requests start when a screen gains focus or a button is pressed, and
 * their replies come back through callbacks. Callbacks that touch a screen or row hold a handle
 * and test it first, because the object may be gone by then. Suggested players are parsed, sorted
 * and turned into FriendEntry rows, and a row then sends its own friend request and shows the
 * outcome.
 */
#include "ui/account/FriendScreens.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/Service.h"
#include "core/TextFunctions.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextInput.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "ui/widgets/ShareButtons.h"

namespace glyph {
namespace {

constexpr size_t SHORTEST_ADDRESS = 6;

// Empty when there is no login time to show. The sort in FindFriendsScreen and the label in
// FriendEntry both rely on that.
std::optional<DateTime> GetLastLogin(const PlayerEntry& player) {
    return FromJSTime(player.m_lastLoginTime.value_or(""));
}

} // namespace

REGISTER_COMPONENT(InviteFriendsScreen);
REGISTER_COMPONENT(FriendEntry);
REGISTER_COMPONENT(FindFriendsScreen);
REGISTER_COMPONENT(AddFriendsScreen);

void InviteFriendsScreen::Describe(ComponentTable<InviteFriendsScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("copy", &InviteFriendsScreen::m_copyToClipboardButton)
        .Ref("share", &InviteFriendsScreen::m_linkButton)
        .Ref("link", &InviteFriendsScreen::m_linkText)
        .Ref("notifications", &InviteFriendsScreen::m_notificationsButton)
        .Operation("InitializeNotifications", &InviteFriendsScreen::InitializeNotifications);
}

// Asks for a link each time the screen gains focus; the label and buttons take their new content
// when the reply reaches OnInviteCreated.
void InviteFriendsScreen::OnFocus() {
    UIScreen::OnFocus();
    // Sharing is for every age here, so the copy button stands in for nobody.
    m_linkButton->GetNode().SetActive(true);
    m_copyToClipboardButton->GetNode().SetActive(false);
    OnlineManager::Instance().m_friends.CreateInviteLink(
        [screen = Handle(this)](bool success, const std::string& link) {
            if (screen)
                screen->OnInviteCreated(success, link);
        },
        true);
}

void InviteFriendsScreen::OnInviteCreated(bool success, const std::string& link) {
    m_linkText->SetText(success ? "Share me with friends!\n" + EscapeMarkup(link)
                                : "Invite generation failed.\nPlease try again later");
    m_copyToClipboardButton->SetText(success ? link : "");
    // On failure the qualified call reaches ShareButton's own Initialize with no content, so a
    // link from an earlier focus is not left on the button.
    if (success)
        m_linkButton->Initialize(link);
    else
        m_linkButton->ShareButton::Initialize(std::nullopt);
}

// Asked on every update, so the button goes away once notifications are enabled, without a
// callback.
void InviteFriendsScreen::OnUpdate() {
    m_notificationsButton->SetActive(!OnlineManager::Instance().m_notifications.GetAreNotificationsEnabled());
}

void InviteFriendsScreen::InitializeNotifications() {
    OnlineManager::Instance().m_notifications.InitializeNotifications();
}

void FriendEntry::Describe(ComponentTable<FriendEntry>& table) {
    table.Ref("playerName", &FriendEntry::m_displayNameText)
        .Ref("lastActive", &FriendEntry::m_metadataText)
        .Ref("add", &FriendEntry::m_addFriendButton)
        .Ref("tick", &FriendEntry::m_tickVisual)
        .Ref("play", &FriendEntry::m_playButton)
        .Operation("Play", &FriendEntry::Play)
        .Operation("AddAsFriend", &FriendEntry::AddAsFriend);
}

// Fills the row for a suggested player. The tick and the add button are opposites: a friend shows
// the tick, anyone else the button. The play button is left as it was.
void FriendEntry::Initialize(const PlayerEntry& userEntry) {
    m_userEntry = userEntry;
    m_displayNameText->SetText(GetIsBlank(userEntry.m_displayName) ? "Virad Player"
                                                                   : EscapeMarkup(userEntry.m_displayName));
    m_tickVisual->SetActive(userEntry.m_isFriend);
    m_addFriendButton->GetNode().SetActive(!userEntry.m_isFriend);
    const auto lastLogin = GetLastLogin(userEntry);
    m_metadataText->GetNode().SetActive(lastLogin.has_value());
    // Month comes first: 3 May 2024 reads "5/3/2024". Without a date the label stays hidden and
    // its text is not touched.
    if (lastLogin) {
        const auto date = lastLogin->GetCalendarDate();
        m_metadataText->SetText(
            fmt::format("Last active: {}/{}/{}", unsigned(date.month()), unsigned(date.day()), int(date.year())));
    }
}

// The shorter overload must run first, since it sets the tick and the add button that are hidden
// here. It does not fill m_gameMetaData, which Play depends on.
void FriendEntry::Initialize(const PlayerEntry& userEntry, const GameMetaData& metaData) {
    Initialize(userEntry);
    m_gameMetaData = metaData;
    m_playButton->SetActive(true);
    m_tickVisual->SetActive(false);
    m_addFriendButton->GetNode().SetActive(false);
}

void FriendEntry::Play() {
    OnlineManager::Instance().m_games.DownloadAndPlayGame(m_gameMetaData, {}, GameMode::UNDECIDED);
}

void FriendEntry::AddAsFriend() {
    if (m_userEntry.m_userID.empty())
        return Log::Error("Tried to add friend with empty userID");
    // Blocks a second press while the request is under way. OnFriendAddedCallback enables the
    // button again, whatever the outcome.
    m_addFriendButton->SetInteractable(false);
    OnlineManager::Instance().m_friends.SendFriendRequest(
        m_userEntry, [row = Handle(this)](bool success, const std::string& text) {
            using enum InviteResultState;
            // Two things can go wrong: the request itself, or the server's answer to a request
            // that went through. The text is parsed only in the second case; a failed request is
            // given a failing result directly. Both accepted results, a friend added and an
            // invitation sent, count as success for the row.
            const auto result = success ? InviteLinkResult::ReadReply(text).m_result : FAIL_INTERNAL_SERVER_ERROR;
            if (row)
                row->OnFriendAddedCallback(result == SUCCESS || result == SUCCESS_INVITE_SENT);
        });
}

// After a failure the button stays visible and can be pressed again; after a success the tick
// takes its place.
void FriendEntry::OnFriendAddedCallback(bool success) {
    m_addFriendButton->SetInteractable(true);
    m_addFriendButton->GetNode().SetActive(!success);
    m_tickVisual->SetActive(success);
}

void FindFriendsScreen::Describe(ComponentTable<FindFriendsScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("friends", &FindFriendsScreen::m_friendEntryParent)
        .Ref("empty", &FindFriendsScreen::m_canAddFriends);
}

void FindFriendsScreen::OnFocus() {
    // Read before the base call, which may activate the node. A screen that was active already
    // keeps its rows and sends no new request.
    const bool wasActive = GetNode().GetIsActive();
    UIScreen::OnFocus();
    if (wasActive)
        return;
    OnlineManager::Instance().m_friends.FindFriends([screen = Handle(this)](const Json& friends) {
        if (screen)
            screen->Initialize(friends);
    });
}

// Anything but an array is treated as an empty list: the old rows go and the node for an empty
// list is shown.
void FindFriendsScreen::Initialize(const Json& friendsNode) {
    OnlineManager& hub = OnlineManager::Instance();
    const bool isList = friendsNode.GetIsArray();
    Log::Info("Initializing FindFriendsScreen, friendsNode child count is: {}",
              isList ? std::to_string(friendsNode.AsArray().size()) : "");
    std::vector<PlayerEntry> players;
    for (size_t i = 0; isList && i < friendsNode.AsArray().size(); ++i) {
        const Json& element = friendsNode.AsArray()[i];
        // Caught for one element at a time, so an unreadable player costs one row and not the
        // list.
        try {
            players.push_back(FromJsonValue<PlayerEntry>(element));
            hub.DebugLog(fmt::format("Adding friend entry: {}", Log::WITHHELD));
        } catch (const JsonError& error) {
            hub.ErrorLog(
                fmt::format("Unable to parse friend {} of {}: {}", i, friendsNode.AsArray().size(), error.what()));
        }
    }
    // An empty optional compares less than any date, so under std::greater players without a login
    // time come last. For logins of May, none and June the order is June, May, none. Equal times
    // keep the order of the reply.
    std::ranges::stable_sort(players, std::greater{}, GetLastLogin);
    // Rows are added to whatever the parent holds, so without this a second call would list
    // players twice.
    m_friendEntryParent->DestroyChildren();
    for (const PlayerEntry& player : players)
        Instantiate<FriendEntry>("FriendEntry", *m_friendEntryParent).Initialize(player);
    m_canAddFriends->SetActive(players.empty());
}

void AddFriendsScreen::Describe(ComponentTable<AddFriendsScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("email", &AddFriendsScreen::m_emailField)
        .Ref("add", &AddFriendsScreen::m_addButton)
        .Operation("AddFriend", &AddFriendsScreen::AddFriend);
}

bool AddFriendsScreen::HasValidData() const {
    const std::string email = m_emailField->GetText();
    return email.size() >= SHORTEST_ADDRESS && email.find('@') != email.npos && email.find('.') != email.npos;
}

void AddFriendsScreen::OnLateUpdate() {
    m_addButton->SetInteractable(HasValidData());
}

void AddFriendsScreen::AddFriend() {
    if (!HasValidData())
        return;
    // The address is copied at the press, so later typing does not change it and the callback
    // needs no screen. It is not passed to CreateInviteLink; it goes into the shared text, in
    // front of the link.
    OnlineManager::Instance().m_friends.CreateInviteLink(
        [email = m_emailField->GetText()](bool success, const std::string& link) {
            Log::Info("Added friend success is: {}", success);
            if (success)
                Service<Sharing>::Get().Share(
                    {.m_text = fmt::format("{}, play Glyph Tumble with me!\n{}", email, link)});
        },
        true);
}

} // namespace glyph
