// One highlight being played on the board and filmed. For as long as it lives the real game is set aside, and the
// board's camera draws into a texture instead of the window.
#pragma once

#include "core/Future.h"
#include "core/RecordFwd.h"
#include "engine/scene/Node.h"

#include <filesystem>

namespace glyph {

class Camera;
class Canvas;
class BoardHud;
class GameStateManager;
class RenderTexture;
class State;
class VideoRecorder;

struct HighlightQualitySettings {
    static void Describe(RecordTable<HighlightQualitySettings>& table);

    // From config/highlights.json.
    static const std::vector<HighlightQualitySettings>& GetPresets();
    // The player's choice among them, which is kept in the preferences.
    static int GetChosenIndex();
    static void SetChosenIndex(int index);

    std::string GetDescription() const;

    std::string m_name = "Medium";
    int m_width = 720;
    int m_height = 480;
    int m_audioBitRate = 64'000;
    int m_videoBitRate = 2'000'000;
    int m_fps = 60;
    bool m_moveBackground = true;
};

class HighlightRecording {
public:
    // Shows the replay's first moment, at the chosen quality.
    HighlightRecording(GameStateManager& game, std::shared_ptr<State> replay);
    ~HighlightRecording();

    const std::shared_ptr<RenderTexture>& GetTexture() const { return m_texture; }
    void Draw() const;

    // Plays it through, and films it unless the file is empty. Throws when the filming fails. With this routine
    // stopped, the object must be dropped.
    Routine Play(std::filesystem::path file);
    // After each frame.
    void Capture();
    // Stops filming, and hands over what has been filmed so far, if anything, for its file to be finished.
    std::shared_ptr<VideoRecorder> EndFilming();
    // Throws when the file could not be made whole.
    static Routine FinishWriting(std::shared_ptr<VideoRecorder> recorder);

private:
    void StartRecorder(const std::filesystem::path& file);
    void CommitFrame() const;

    const HighlightQualitySettings m_quality;
    Handle<GameStateManager> m_game;
    Handle<Camera> m_camera;
    Handle<Canvas> m_scoreCanvas;
    Handle<Node> m_overlay;
    std::shared_ptr<RenderTexture> m_texture;
    // Stands in for the game's while the highlight plays, and drives the video's copy of the cascade preview.
    std::unique_ptr<BoardHud> m_hud;

    std::shared_ptr<VideoRecorder> m_recorder;
    // Ended before the recorder, which the mixer's thread reaches through it.
    Connection m_audioTap;
    double m_seconds = 0;
};

} // namespace glyph
