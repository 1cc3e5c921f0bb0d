/*
 * Rewrites one status line at each update from the version constants, the hub's account and
 * settings, and the running game if there is one. The same update switches the debug objects to
 * follow a flag that a tap flips; the flag is static, so every BuildText shares it. A second
 * component reports cloud saving on a label of its own.
 */
#include "ui/notifications/BuildText.h"

#include "board/game/AnimatedState.h"
#include "core/Assets.h"
#include "core/Strings.h"
#include "core/Version.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "online/OnlineManager.h"
#include "online/account/CloudSave.h"
#include "rules/cards/State.h"
#include "rules/records/AdventureModeData.h"
#include "ui/hud/RunningGame.h"

namespace glyph {
namespace {

constexpr size_t SHORT_ID_LENGTH = 4;
constexpr std::string_view BUILD_DATA = "BuildData.txt";

// A co-op game with metadata cuts the ID to four characters and adds the game key, so "abcdef"
// with key "K1" gives "abcd K1". An adventure level keeps the whole ID and adds its difficulty and
// seed.
std::string GetUserLine(const std::string& userID) {
    const AnimatedState* view = FindRunningGame();
    if (view && view->GetState().GetIsCoopMode() && view->GetGameMetaData())
        return fmt::format("{} {}", userID.substr(0, SHORT_ID_LENGTH), view->GetGameMetaData()->GetGameKey());
    if (const auto* level = view ? view->GetState().m_adventureModeData.get() : nullptr)
        return fmt::format("{}, Adventure: {},{}", userID, level->m_difficulty, level->m_seed);
    return userID;
}

} // namespace

REGISTER_COMPONENT(BuildText);
REGISTER_COMPONENT(DebugText);

void BuildText::Describe(ComponentTable<BuildText>& table) {
    table.Ref("buildLine", &BuildText::m_text).Ref("debugObjects", &BuildText::m_debugObjects);
}

std::string BuildText::ReadBuildNumber() {
    try {
        return std::string(Trim(Assets::Read(BUILD_DATA)));
    } catch (const AssetError&) {
        return "";
    }
}

void BuildText::OnUpdate() {
    const OnlineManager& hub = OnlineManager::Instance();
    // std::tolower returns an int, which would print as a number without {:c}. Escaping comes
    // last, over the finished line, so nothing in an ID or a name is read as markup.
    m_text->SetText(
        EscapeMarkup(fmt::format("{} Api {} Build {}{:c} {} \n{} {}", APP_VERSION, CLIENT_API_VERSION, m_buildNoText,
                                 std::tolower(PLATFORM_NAME.front()), hub.m_account.GetAuthProvider(),
                                 GetUserLine(hub.m_account.GetUserID()), hub.m_settings.GetSplit())));
    for (Node* object : m_debugObjects)
        object->SetActive(s_displayDebugButton);
}

void DebugText::OnUpdate() {
    const CloudSave* save = OnlineManager::Instance().m_account.GetCloudSave();
    GetNode().Require<Label>().SetText(save && save->GetIsUsingCloudSaves() ? "Cloud Save: True" : "Cloud Save: False");
}

} // namespace glyph
