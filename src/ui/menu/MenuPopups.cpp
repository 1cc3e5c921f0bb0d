/*
 * Fills the news and credits screens with their texts and opens web pages from the two update
 * buttons. News arrives as text that NewsScreen parses and keeps; the state it returns has the
 * form that NewsButton hands on to its animator.
 */
#include "ui/menu/MenuPopups.h"

#include "core/Assets.h"
#include "core/Record.h"
#include "core/Version.h"
#include "engine/animation/Animator.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "platform/Links.h"
#include "ui/framework/ScreenManager.h"

namespace glyph {
namespace {

constexpr std::string_view STORE_URL = "https://glyphtumble.example/download";
constexpr std::string_view TESTING_URL = "https://glyphtumble.example/testing";
constexpr std::string_view WORD_LIST_NOTICE = "words/licence.txt";

} // namespace

REGISTER_COMPONENT(NewsScreen);
REGISTER_COMPONENT(NewsButton);
REGISTER_COMPONENT(ForceUpdateScreen);
REGISTER_COMPONENT(NewUpdateScreen);
REGISTER_COMPONENT(CreditsScreen);
REGISTER_COMPONENT(UpdateButton);
REGISTER_COMPONENT(UpgradeGameButton);

void NewsData::Describe(RecordTable<NewsData>& table) {
    table.Field("m_timestamp", &NewsData::m_timestamp)
        .Field("m_text", &NewsData::m_text)
        .Field("m_newsState", &NewsData::m_newsState);
}

void NewsScreen::Describe(ComponentTable<NewsScreen>& table) {
    table.Inherit<UIScreen>().Ref("news", &NewsScreen::m_text);
}

NewsState NewsScreen::Initialize(std::string_view text) {
    // The old news is replaced even when parsing fails, so GetNewsText then returns an empty
    // string while the label still shows the earlier text.
    m_newsData = DeserializeObject<NewsData>(text);
    if (!m_newsData)
        return NewsState::DISABLED;
    m_text->SetText(GetNewsText());
    return m_newsData->m_newsState;
}

std::string NewsScreen::GetNewsText() const {
    // News without a text yields nothing at all, not a lone date.
    if (!m_newsData || !m_newsData->m_text)
        return {};
    return PrettyPrintDate(m_newsData->m_timestamp) + "\n" + *m_newsData->m_text;
}

void NewsButton::InitializeState(NewsState state) {
    // The animator receives the state's number, so reordering NewsState would change which
    // animation state each one selects.
    GetNode().Require<Animator>().SetInteger("State", static_cast<int>(state));
}

void NewsButton::OnClick() {
    ScreenManager::Instance().DisplayScreen(ScreenType::NEWS, false);
}

void CreditsScreen::Describe(ComponentTable<CreditsScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("version", &CreditsScreen::m_version)
        .Ref("wordListNotice", &CreditsScreen::m_wordListNotice);
}

void CreditsScreen::OnFocus() {
    // Both texts are set anew on each focus, before the base class does its own part.
    m_version->SetText(fmt::format("Version {}", APP_VERSION));
    m_wordListNotice->SetText(Assets::Read(WORD_LIST_NOTICE));
    UIScreen::OnFocus();
}

void UpdateButton::OnClick() {
    Links::OpenUrl(STORE_URL);
}

void UpgradeGameButton::OnClick() {
    Links::OpenUrl(TESTING_URL);
}

} // namespace glyph
