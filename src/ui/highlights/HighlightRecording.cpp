/*
 * Plays a highlight's replay through the game's camera into a texture and, given a file, films it
 * with sound. The constructor takes over the camera, the score canvas and the game's replay, and
 * the destructor gives them back. Play runs the replay and opens and closes the recorder, while
 * Capture keeps the video's clock and commits the frames that the recorder wants. Samples reach
 * the recorder through an audio tap.
 */
#include "ui/highlights/HighlightRecording.h"

#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupFace.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/looks/CameraController.h"
#include "board/score/TextManager.h"
#include "board/sound/SfxManager.h"
#include "core/Record.h"
#include "core/Workers.h"
#include "engine/audio/AudioFormat.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layout.h"
#include "platform/video/VideoRecorder.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "rules/cards/State.h"
#include "ui/tabs/CascadePreviewPiece.h"

namespace glyph {
namespace {

// An index into the presets, so the second of them.
constexpr int DEFAULT_QUALITY = 1;
constexpr float POST_END_WAIT = 1;
// The sound is encoded at one rate whatever the quality chosen.
constexpr int AUDIO_BIT_RATE = 64'000;
// The score and the watermark are laid out for a picture this many units wide.
constexpr float OVERLAY_WIDTH = 640;

} // namespace

void HighlightQualitySettings::Describe(RecordTable<HighlightQualitySettings>& table) {
    using Self = HighlightQualitySettings;
    table.Field("name", &Self::m_name)
        .Field("m_width", &Self::m_width)
        .Field("m_height", &Self::m_height)
        .Field("m_audioBitRate", &Self::m_audioBitRate)
        .Field("m_videoBitRate", &Self::m_videoBitRate)
        .Field("m_fps", &Self::m_fps)
        .Field("m_moveBackground", &Self::m_moveBackground);
}

// Read from the file at the first call and kept from then on, so references to the presets stay
// valid and a changed file has no effect until the next start.
const std::vector<HighlightQualitySettings>& HighlightQualitySettings::GetPresets() {
    static const auto PRESETS = LoadTable<std::vector<HighlightQualitySettings>>("config/highlights.json");
    return PRESETS;
}

// The stored index may not fit the present list. With three presets, a stored 5 gives 2 and a
// stored -1 gives 0; with nothing stored, the default 1 is used.
int HighlightQualitySettings::GetChosenIndex() {
    const int stored = PlayerProgress::Instance().m_prefs.GetInt(HIGHLIGHT_QUALITY_KEY, DEFAULT_QUALITY);
    return std::clamp(stored, 0, static_cast<int>(GetPresets().size()) - 1);
}

// Stores the index as given, since the bounds are applied on reading. A recording picks its preset
// when it is constructed, so one under way keeps its own.
void HighlightQualitySettings::SetChosenIndex(int index) {
    PlayerProgress::Instance().m_prefs.SetInt(HIGHLIGHT_QUALITY_KEY, index);
    PlayerProgress::Instance().m_prefs.Save();
}

// A preset named "High" with a height of 720 and 30 frames a second reads "High - 720, 30fps".
std::string HighlightQualitySettings::GetDescription() const {
    return fmt::format("{} - {}, {}fps", m_name, m_height, m_fps);
}

namespace {

// What the board tells a HUD while a highlight plays: the cascade preview, which the video has a copy of.
class RecordingHud final : public BoardHud {
public:
    RecordingHud(GameStateManager& game, Node& overlay)
        : m_game(game), m_preview(overlay.GetComponentInChildren<CascadePreviewPiece>()) {
        m_preview->Reset();
    }

    void UpdateCascadePreview(const StateWord& row, int startColourIndex, bool forceRefresh) override {
        if (AnimatedState* view = m_game ? m_game->GetCurrentAnimatedState() : nullptr; view && m_preview)
            m_preview->UpdateVisuals(*view, row, startColourIndex, forceRefresh);
    }
    void SetCascadeDisplay(int cascadeCount, bool isShown) override {
        if (m_preview)
            m_preview->SetCascadeDisplay(cascadeCount, isShown);
    }
    void SetCascadeSkipAnimation(bool skip) override {
        if (m_preview)
            m_preview->SetSkipAnimation(skip);
    }
    void ClearCascadePreview() override {
        if (m_preview)
            m_preview->Clear();
    }
    void ResetCascadePreview() override {
        if (m_preview)
            m_preview->ResetState();
    }

private:
    // Handles, because the board may still call this HUD when the game or the preview is gone;
    // each update checks them first.
    Handle<GameStateManager> m_game;
    Handle<CascadePreviewPiece> m_preview;
};

} // namespace

// Members are initialised in the order of their declaration, which has to keep m_quality before
// m_texture, m_scoreCanvas before m_overlay, and m_overlay before m_hud, as each of these is used
// to make the later one.
HighlightRecording::HighlightRecording(GameStateManager& game, std::shared_ptr<State> replay)
    : m_quality(HighlightQualitySettings::GetPresets()[HighlightQualitySettings::GetChosenIndex()]), m_game(game),
      m_camera(game.GetCameraController().GetCamera()),
      m_scoreCanvas(TextManager::Instance().GetNode().Require<Canvas>()),
      m_overlay(Instantiate("HighlightUI", m_scoreCanvas->GetNode())),
      m_texture(game.GetCameraController().SetupRenderTexture(m_quality.m_width, m_quality.m_height)),
      m_hud(std::make_unique<RecordingHud>(game, *m_overlay)) {
    game.GetCameraController().SetMoveBackground(m_quality.m_moveBackground);
    m_scoreCanvas->SetCamera(m_camera);
    // The game gets a plain pointer to the HUD, which this recording owns. The destructor's body
    // ends the replay before the members are destroyed.
    game.BeginReplay(std::move(replay), m_hud.get());
}

// With the game gone or on its way out, nothing is given back.
HighlightRecording::~HighlightRecording() {
    if (!m_game || m_game->GetNode().GetIsBeingDestroyed())
        return;
    m_overlay->SetActive(false);
    m_overlay->Destroy();
    m_camera->SetTargetTexture(nullptr);
    m_scoreCanvas->SetCamera(nullptr);
    auto& scaler = m_scoreCanvas->GetNode().Require<CanvasScaler>();
    // The resolution itself does not change; it is set again to bring back the scaler's own scale
    // factor in place of the one that Draw has forced on the canvas.
    scaler.SetReferenceResolution(scaler.GetReferenceResolution());
    m_game->GetCameraController().SetMoveBackground(true);
    m_game->EndReplay();
}

// A picture 1280 wide gives a scale of 1280 / 640 = 2, so the overlay takes up the same share of
// the width at every quality. The layout has to be updated between setting the scale and
// rendering, or the frame would show the old one.
void HighlightRecording::Draw() const {
    if (!m_game)
        return;
    // Each time, since the scaler takes over again whenever the window is resized.
    m_scoreCanvas->SetScaleFactor(static_cast<float>(m_quality.m_width) / OVERLAY_WIDTH);
    Layout::Update();
    m_camera->Render();
}

// Takes the path by value, because a reference could dangle once the routine has been suspended.
// An empty path plays the highlight without filming it.
Routine HighlightRecording::Play(std::filesystem::path file) {
    // The first frame is the view's, to put everything in its place.
    co_await NextFrame();
    if (!file.empty())
        StartRecorder(file);

    const Handle<AnimatedState> view = m_game->GetCurrentAnimatedState();
    view->GetState().DoGameActionsLoop(true);
    view->GetActionPlayer().AnimateGameActions(true);
    // The view can go away during any of these waits, so the handle is checked again after each
    // one.
    while (view && view->GetActionPlayer().GetIsAnimating())
        co_await NextFrame();
    if (view) {
        view->GetBoardGroup().GetFace().StopMatchingAnim();
        view->GetBoardGroup().GetFace().ClearExcitement();
    }
    // Filming goes on through this wait, as the recorder is let go only afterwards. It counts real
    // time, as the video's clock in Capture does.
    co_await WaitRealSeconds(POST_END_WAIT);

    if (std::shared_ptr<VideoRecorder> recorder = EndFilming())
        co_await FinishWriting(std::move(recorder));
}

// The tap goes first, since its callback holds a plain pointer to the recorder. Afterwards
// m_recorder is null, so Capture does nothing more and a second call returns null.
std::shared_ptr<VideoRecorder> HighlightRecording::EndFilming() {
    m_audioTap.reset();
    // However many frames a slow encoder has missed, the last one gives the video its length.
    if (m_recorder)
        CommitFrame();
    return std::exchange(m_recorder, nullptr);
}

// Finishing the file runs on a worker while this routine waits. The job holds its own share of the
// recorder, which therefore lives until the job is done even if the routine is dropped.
Routine HighlightRecording::FinishWriting(std::shared_ptr<VideoRecorder> recorder) {
    const Future<> written = Workers::Run([recorder] { recorder->FinishWriting(); });
    co_await written;
}

void HighlightRecording::StartRecorder(const std::filesystem::path& file) {
    m_recorder = std::make_shared<VideoRecorder>(file, VideoSettings{m_quality.m_width, m_quality.m_height,
                                                                     m_quality.m_fps, m_quality.m_videoBitRate,
                                                                     AUDIO_SAMPLE_RATE, AUDIO_BIT_RATE});
    // The callback does not own the recorder, so m_audioTap must never outlast it.
    m_audioTap = SfxManager::Instance().GetAudio().AddTap(
        [recorder = m_recorder.get()](std::span<const float> samples) { recorder->CommitSamples(samples); });
}

// The frame is stamped with the time before this step is added. The clock advances even when no
// frame is wanted, so later frames keep their place in real time.
void HighlightRecording::Capture() {
    if (!m_recorder)
        return;
    if (m_recorder->GetWantsFrame(m_seconds))
        CommitFrame();
    m_seconds += Time::GetRealDelta();
}

// Draws anew rather than reading what the texture last held, so the frame has the video's scale
// and layout. The recorder is given a view of the pixels as bytes, their count times the size of
// one, and the bitmap behind it lives only until this method returns.
void HighlightRecording::CommitFrame() const {
    Draw();
    const Bitmap frame = m_texture->ReadPixels();
    m_recorder->CommitFrame(
        {reinterpret_cast<const uint8_t*>(frame.m_pixels.data()), frame.m_pixels.size() * sizeof(Pixel)}, m_seconds);
}

} // namespace glyph
