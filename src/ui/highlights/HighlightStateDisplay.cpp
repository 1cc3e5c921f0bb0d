#include "ui/highlights/HighlightStateDisplay.h"

#include "board/game/GameStateManager.h"
#include "core/Log.h"
#include "core/Numbers.h"
#include "core/RandomSource.h"
#include "core/Service.h"
#include "core/Workers.h"
#include "engine/animation/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "platform/Sharing.h"
#include "platform/video/VideoGallery.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

constexpr std::string_view ALBUM = "Glyph Tumble Highlights";
constexpr std::string_view VIDEO_PREFIX = "recording_";
constexpr std::string_view VIDEO_SUFFIX = ".mp4";
// The cards are dealt in when a game is shown.
constexpr float THUMBNAIL_SECONDS = 0.95f;

std::filesystem::path GetNewVideoPath() {
    PlayerProgress& progress = PlayerProgress::Instance();
    return progress.m_folder.GetFilePath(
        fmt::format("{}{}{}", VIDEO_PREFIX, GetUniqueID(progress.m_clock, progress.m_random), VIDEO_SUFFIX));
}

} // namespace

REGISTER_COMPONENT(HighlightStateDisplay);

void HighlightStateDisplay::Describe(ComponentTable<HighlightStateDisplay>& table) {
    using Self = HighlightStateDisplay;
    table.Ref("heading", &Self::m_topText)
        .Ref("picture", &Self::m_rawImage)
        .Ref("watched", &Self::m_progressBar)
        .Ref("share", &Self::m_shareButton)
        .Ref("shareText", &Self::m_recordingText)
        .Ref("note", &Self::m_noteText)
        .Operation("OnWatchPressed", &Self::OnWatchPressed)
        .Operation("OnSharePressed", &Self::OnSharePressed);
}

// A deletion that fails is logged and ends the pass: the next one tries again.
void HighlightStateDisplay::CleanupVideos() {
    const DataFolder& folder = PlayerProgress::Instance().m_folder;
    for (const std::string& name : folder.GetFileNames()) {
        if (!name.starts_with(VIDEO_PREFIX) || !name.ends_with(VIDEO_SUFFIX))
            continue;
        Log::Info("Deleting file: {}", name);
        folder.DeleteFile(name);
        if (folder.GetDoesFileExist(name))
            return;
    }
}

void HighlightStateDisplay::StopAll() {
    if (s_current)
        s_current->Stop(false);
}

void HighlightStateDisplay::Initialize(HighlightState highlight) {
    Stop(false);
    // Nor is the last highlight's video to be kept as this one's.
    StopAllRoutines();
    m_highlightState = std::move(highlight);
    m_video.clear();
    m_recorded = false;
    m_rawImage->SetTexture(nullptr);
    m_noteText->SetText("Watch it to make a video");
    GetNode().Require<Animator>().SetBool("display", false);

    const State& game = *GameStateManager::Instance().GetCurrentState();
    const std::string name = EscapeMarkup(m_highlightState.GetActivePlayerDisplayName(game.GetYourUserID()));
    m_topText->SetText(fmt::format("Turn {}. {}{} points", m_highlightState.m_turnIndex,
                                   game.GetIsCoopMode() ? "<style=HL>" + name + "</style>: " : "",
                                   FormatNumber(m_highlightState.m_score)));
    ShowState();
}

void HighlightStateDisplay::OnWatchPressed() {
    PlayerProgress::Instance().m_analytics.SendDesignEvent("HighlightScreen:WatchHighlight:ButtonPressed");
    if (m_watching)
        return Stop(true);
    // The player took the board from another card: its film is kept as far as it got.
    if (s_current)
        s_current->Stop(true);
    TakeBoard();
    m_watching = true;
    m_watchTime = 0;
    m_watchRoutine = StartRoutine(Watch());
    ShowState();
}

void HighlightStateDisplay::TakeBoard() {
    StopAll();
    GameStateManager& game = GameStateManager::Instance();
    m_recording.emplace(
        game, CreateHighlightState(*game.GetCurrentState(), game.GetGameData().m_gameMetaData.get(), m_highlightState));
    s_current = this;
    m_rawImage->SetTexture(m_recording->GetTexture());
    GetNode().Require<Animator>().SetBool("display", true);
}

Routine HighlightStateDisplay::ShowThumbnail() {
    TakeBoard();
    co_await WaitRealSeconds(THUMBNAIL_SECONDS);
    if (m_recording && !m_watching) {
        m_recording->Draw();
        Stop(false);
    }
}

Routine HighlightStateDisplay::Watch() {
    // Filmed until one film has been played to its end; later watches only replay it.
    m_filming = m_recorded ? std::filesystem::path() : GetNewVideoPath();
    try {
        co_await m_recording->Play(m_filming);
        if (!m_filming.empty()) {
            m_recorded = true;
            StartRoutine(Keep(m_filming));
        }
    } catch (const std::exception& error) {
        Log::Error("The highlight could not be recorded: {}", error.what());
        m_noteText->SetText("The video could not be made");
    }
    Log::Info("Replay finished");
    m_recording->Draw();
    Stop(false);
}

// Another card taking the board, or a second press, ends the film where it stands; it is kept all the same.
Routine HighlightStateDisplay::KeepCutShort(std::shared_ptr<VideoRecorder> recorder, std::filesystem::path video) {
    try {
        co_await HighlightRecording::FinishWriting(std::move(recorder));
    } catch (const std::exception& error) {
        Log::Error("The highlight could not be recorded: {}", error.what());
        m_noteText->SetText("The video could not be made");
        co_return;
    }
    co_await Keep(std::move(video));
}

Routine HighlightStateDisplay::Keep(std::filesystem::path video) {
    m_video = video;
    ShowState();
    // The desktop's gallery asks for no permission, and the video is shared only from its button.
    Log::Info("Share has permissions: {}, share: {}", true, false);
    const Future<std::filesystem::path> saved =
        Workers::Run([gallery = Service<VideoGallery>::Get(), video] { return gallery.Save(video, ALBUM); });
    try {
        m_video = co_await saved;
        m_noteText->SetText("Saved to your videos");
    } catch (const std::exception& error) {
        Log::Warning("The highlight could not be saved: {}", error.what());
        m_noteText->SetText("Not saved, but you can share it");
    }
}

void HighlightStateDisplay::Stop(bool keepsFilm) {
    m_watchRoutine.Stop();
    // Only the player's own press keeps a film cut short. Leaving the screen, the game or the window lets it go, and
    // nothing the player did not ask to keep reaches the videos.
    const bool canKeep = keepsFilm && m_recording && GetNode().GetIsActiveInHierarchy();
    if (std::shared_ptr<VideoRecorder> recorder = canKeep ? m_recording->EndFilming() : nullptr)
        StartRoutine(KeepCutShort(std::move(recorder), std::exchange(m_filming, {})));
    m_recording.reset();
    m_watching = false;
    ShowState();
}

void HighlightStateDisplay::ShowState() {
    const bool isFilming = m_watching && !m_recorded;
    GetNode().Require<Animator>().SetBool("watching", m_watching);
    m_shareButton->SetInteractable(!isFilming && !m_video.empty());
    m_recordingText->SetText(isFilming ? "Recording" : "Share");
    m_progressBar->SetProgress(0);
}

void HighlightStateDisplay::OnEndOfFrame() {
    if (!m_watching)
        return;
    m_recording->Capture();
    m_watchTime += Time::GetDelta();
    if (m_highlightState.m_estimatedTime > 0)
        m_progressBar->SetProgress(m_watchTime / m_highlightState.m_estimatedTime);
}

void HighlightStateDisplay::OnSharePressed() {
    const bool isShared = Service<Sharing>::Get().Share({.m_files = {m_video}});
    Log::Info("Result is: {}", isShared ? "shared" : "not shared");
}

} // namespace glyph
