// The card of one highlight: it plays it, films it the first time through, and then offers to share that video.
#pragma once

#include "rules/modes/Highlights.h"
#include "ui/highlights/HighlightRecording.h"

namespace glyph {

class Button;
class Image;
class Label;
class ProgressBar;

// There is one board, so a card that starts stops whichever was playing. So does being hidden.
class HighlightStateDisplay : public Component {
public:
    static void Describe(ComponentTable<HighlightStateDisplay>& table);

    // Deletes the videos in the data folder. Their copies in the gallery stay.
    static void CleanupVideos();
    static void StopAll();

    // For the game that is on the board.
    void Initialize(HighlightState highlight);
    // Plays it, or stops it if it is playing.
    void OnWatchPressed();
    // Takes a picture of the highlight's first moment.
    Routine ShowThumbnail();

    const HighlightState& GetHighlightState() const { return m_highlightState; }

private:
    void OnEndOfFrame() override;
    void OnDisable() override { Stop(false); }

    void TakeBoard();
    Routine Watch();
    Routine Keep(std::filesystem::path video);
    Routine KeepCutShort(std::shared_ptr<VideoRecorder> recorder, std::filesystem::path video);
    void Stop(bool keepsFilm);
    void ShowState();
    void OnSharePressed();

    static inline Handle<HighlightStateDisplay> s_current;

    Handle<Label> m_topText;
    Handle<Image> m_rawImage;
    Handle<ProgressBar> m_progressBar;
    Handle<Button> m_shareButton;
    Handle<Label> m_recordingText;
    Handle<Label> m_noteText;

    HighlightState m_highlightState;
    std::optional<HighlightRecording> m_recording;
    RoutineHandle m_watchRoutine;
    bool m_watching = false;
    float m_watchTime = 0;
    // The latest video kept. Empty until it has been filmed.
    std::filesystem::path m_video;
    // The file of the one being filmed; empty when this watch is not filmed.
    std::filesystem::path m_filming;
    // A film has been played to its end, and is not made again.
    bool m_recorded = false;
};

} // namespace glyph
