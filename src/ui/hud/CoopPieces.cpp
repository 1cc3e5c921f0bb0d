/*
 * Places the strip that blocks touches, fills in the partner's name and toggles the spectator's
 * description. Each piece's Reset puts it into its starting state from whatever the last game
 * left. The strip's side is held in one flag, and both the instant move and the slide set it
 * through UpdateBlockerPos.
 */
#include "ui/hud/CoopPieces.h"

#include "core/Log.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "progress/PlayerProgress.h"
#include "rules/modes/GameLoadingData.h"
#include "rules/records/PlayerEntry.h"
#include "ui/framework/SceneLoader.h"

namespace glyph {
namespace {

constexpr float SLIDE_SECONDS = 1;
constexpr float TOP_OFFSET = -75;
// The strip grows from the first height to the second as the display narrows from the first shape to the second.
constexpr float WIDE_ASPECT = 3.0f / 4, TALL_ASPECT = 6.0f / 13;
constexpr float WIDE_HEIGHT = 180, TALL_HEIGHT = 280;

} // namespace

REGISTER_COMPONENT(CoopTurnBlockerPiece);
REGISTER_COMPONENT(MultiplayerNamePiece);
REGISTER_COMPONENT(SpectatorVisualPiece);

void CoopTurnBlockerPiece::Describe(ComponentTable<CoopTurnBlockerPiece>& table) {
    table.Ref("blocker", &CoopTurnBlockerPiece::m_inputBlocker)
        .Operation("MoveBlocker", &CoopTurnBlockerPiece::MoveBlocker)
        .Operation("MoveBlockerInstant", &CoopTurnBlockerPiece::MoveBlockerInstant);
}

void CoopTurnBlockerPiece::Reset() {
    const Camera* camera = Camera::GetMain();
    const Vec2 display = camera ? camera->GetPixelSize() : Vec2(0);
    // Without a camera, or with a display of no height, the wide shape is assumed, which gives the
    // strip its smaller height of 180.
    const float aspect = display.y > 0 ? display.x / display.y : WIDE_ASPECT;
    // Both differences are negative for shapes between the two limits. An aspect of 0.6 gives
    // -0.15 / -0.288, about 0.52, and so a height of about 232.
    const float tallness = Clamp01((aspect - WIDE_ASPECT) / (TALL_ASPECT - WIDE_ASPECT));
    Log::Info("Aspect is: {}, AspectMin: {}, AspectMax: {}, t: {}", aspect, WIDE_ASPECT, TALL_ASPECT, tallness);
    m_inputBlocker->SetSizeDelta({m_inputBlocker->GetSizeDelta().x, std::lerp(WIDE_HEIGHT, TALL_HEIGHT, tallness)});
    // A slide still running would move the strip again on its next frame.
    m_moveAnim.Stop();
    UpdateBlockerPos(true);
}

// Anchors and pivot move to the same edge, so the offset is measured from that edge: 75 units
// below the top, or flush with the bottom. The horizontal position is kept.
void CoopTurnBlockerPiece::UpdateBlockerPos(bool isUp) {
    m_isBlockerUp = isUp;
    const float edge = isUp ? 1 : 0;
    m_inputBlocker->SetAnchors({0, edge}, {1, edge});
    m_inputBlocker->SetPivot({0.5f, edge});
    m_inputBlocker->SetAnchoredPosition({m_inputBlocker->GetAnchoredPosition().x, isUp ? TOP_OFFSET : 0});
}

// The flag flips at the start, so GetIsUp tells where the strip is going. Calling MoveBlocker
// during a slide therefore turns it back from where it stands.
Routine CoopTurnBlockerPiece::Slide() {
    // The strip is put at its destination just to read the anchored position there, then returned
    // before a frame passes.
    const Vec2 place = m_inputBlocker->GetWorldPosition();
    UpdateBlockerPos(!m_isBlockerUp);
    const Vec2 target = m_inputBlocker->GetAnchoredPosition();
    m_inputBlocker->SetWorldPosition(place);
    // The pivot has crossed the strip.
    const float height = m_inputBlocker->GetSizeDelta().y;
    // Going up, the pivot changes from the strip's bottom to its top. Putting the new pivot where
    // the old one was leaves a strip of 180 units 180 too low, so that much is added; going down
    // it is subtracted.
    const Vec2 origin = m_inputBlocker->GetAnchoredPosition() + Vec2(0, m_isBlockerUp ? height : -height);
    // Time is added before the strip is placed, so the last pass is beyond the full second, where
    // smoothstep stays at 1 and the strip lands exactly on the target.
    for (float elapsed = 0; elapsed <= SLIDE_SECONDS;) {
        elapsed += Time::GetDelta();
        m_inputBlocker->SetAnchoredPosition(glm::mix(origin, target, glm::smoothstep(0.0f, SLIDE_SECONDS, elapsed)));
        co_await NextFrame();
    }
}

void MultiplayerNamePiece::Describe(ComponentTable<MultiplayerNamePiece>& table) {
    table.Ref("partner", &MultiplayerNamePiece::m_text);
}

// Shown in any game that has players on record; a game with no partner keeps the text it had.
void MultiplayerNamePiece::Reset() {
    const auto& game = SceneLoader::Instance().GetCachedGameData();
    const bool hasPlayers = game && game->m_gameMetaData;
    m_text->GetNode().SetActive(hasPlayers);
    const std::string& yourID = PlayerProgress::Instance().m_profile.GetUserID();
    if (const PlayerEntry* partner = hasPlayers ? game->m_gameMetaData->GetOtherPlayer(yourID) : nullptr)
        m_text->SetText(EscapeMarkup(partner->GetDisplayName()));
    m_text->SetColour(Colour());
}

void SpectatorVisualPiece::Describe(ComponentTable<SpectatorVisualPiece>& table) {
    table.Ref("description", &SpectatorVisualPiece::m_description).Operation("OnClick", &SpectatorVisualPiece::OnClick);
}

void SpectatorVisualPiece::Reset() {
    m_description->SetActive(false);
    m_displayingDescription = false;
}

// Closing leaves the panel in place, faded out, for the next opening to grow from.
void SpectatorVisualPiece::OnClick() {
    m_displayingDescription = !m_displayingDescription;
    // Needed before the animator is restarted, as Reset leaves the panel inactive.
    m_description->SetActive(true);
    m_description->Require<Animator>().Restart(m_displayingDescription ? "DisplayScreen" : "DismissScreenAnim");
}

} // namespace glyph
