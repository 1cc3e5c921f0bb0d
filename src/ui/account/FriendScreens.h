// The three ways to a new friend: a link to share, that link by e-mail, and the players whom the server suggests.
#pragma once

#include "rules/records/GameMetaData.h"
#include "ui/framework/UIScreen.h"

namespace glyph {

class Button;
class CopyToClipboardButton;
class Json;
class Label;
class LinkButton;
class TextInput;

class InviteFriendsScreen : public UIScreen {
public:
    static void Describe(ComponentTable<InviteFriendsScreen>& table);

    InviteFriendsScreen() : UIScreen(ScreenType::INVITE_FRIENDS) {}

    void OnFocus() override;

private:
    void OnUpdate() override;
    void OnInviteCreated(bool success, const std::string& link);
    void InitializeNotifications();

    Handle<CopyToClipboardButton> m_copyToClipboardButton;
    Handle<LinkButton> m_linkButton;
    Handle<Label> m_linkText;
    Handle<Node> m_notificationsButton;
};

class FriendEntry : public Component {
public:
    static void Describe(ComponentTable<FriendEntry>& table);

    void Initialize(const PlayerEntry& userEntry);
    // A friend with a game, which the row offers to play.
    void Initialize(const PlayerEntry& userEntry, const GameMetaData& metaData);

private:
    void AddAsFriend();
    void Play();
    void OnFriendAddedCallback(bool success);

    Handle<Label> m_displayNameText;
    Handle<Label> m_metadataText;
    Handle<Button> m_addFriendButton;
    Handle<Node> m_tickVisual;
    Handle<Node> m_playButton;
    PlayerEntry m_userEntry;
    GameMetaData m_gameMetaData;
};

class FindFriendsScreen : public UIScreen {
public:
    static void Describe(ComponentTable<FindFriendsScreen>& table);

    FindFriendsScreen() : UIScreen(ScreenType::FIND_FRIENDS) {}

    void OnFocus() override;
    // An array of PlayerEntry. The most recently active come first, and one that cannot be read is left out.
    void Initialize(const Json& friendsNode);

private:
    Handle<Node> m_friendEntryParent;
    Handle<Node> m_canAddFriends;
};

// The server does not say whose an address is, so the player is handed an invitation to send there.
class AddFriendsScreen : public UIScreen {
public:
    static void Describe(ComponentTable<AddFriendsScreen>& table);

    AddFriendsScreen() : UIScreen(ScreenType::ADD_FRIEND) {}

    bool HasValidData() const;

private:
    void OnLateUpdate() override;
    void AddFriend();

    Handle<TextInput> m_emailField;
    Handle<Button> m_addButton;
};

} // namespace glyph
