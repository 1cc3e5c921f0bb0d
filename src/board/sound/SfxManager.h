// The game's sound service: plays its events, keeps the player's volumes, and moves the music's chord on as matches are
// made. It is there whenever it is asked for, and needs no device, scene or preference store. Main thread only.
#pragma once

#include "board/sound/Sounds.h"
#include "core/RandomSource.h"
#include "engine/audio/AudioSystem.h"

namespace glyph {

class PlayerPrefs;
enum class CardSkin;
enum class CharacterType;

class SfxManager {
public:
    static SfxManager& Instance();
    static bool Exists();
    // Closes the device and lets go of the preference store.
    static void DestroyInstance();

    // Reads the volumes, and saves them to this store from now on. Its own choices are seeded from the source.
    void Start(PlayerPrefs& prefs, RandomSource& random);
    // Once a frame.
    void Update(float realSeconds);
    // For opening the device, and for a tap on the mix.
    AudioSystem& GetAudio() { return m_audio; }
    RandomSource& GetRandom() { return m_random; }

    void SetSfxVolume(float volume, bool save);
    // Also stops a fade where it is.
    void SetMusicVolume(float volume, bool save);
    float GetSfxVolume() const { return m_audio.GetVolume(SFX_VCA_PATH); }
    float GetMusicVolume() const { return m_audio.GetVolume(MUSIC_VCA_PATH); }
    // Fades everything in or out. The result can be awaited.
    RoutineHandle FadeAudio(bool enabled, float seconds);

    // These two reach every sound now playing but the music.
    void SetSfxPaused(bool paused);
    void CancelAllSfx();

    // An unknown event is logged, and gives an empty instance.
    SoundInstance PlaySound(Sfx sound, bool playNow = true) { return PlaySound(ToString(sound), playNow); }
    SoundInstance PlaySound(std::string_view event, bool playNow = true);
    // Sets one parameter, and then starts it.
    SoundInstance PlaySoundWith(Sfx sound, std::string_view parameter, float value);
    void PlaySoundWithCurrentChord(Sfx sound);
    void PlayExclamation() { PlaySoundWithCurrentChord(Sfx::EXCLAMATION); }
    void PlayNotificationSound() { PlaySound(Sfx::NOTIFICATION); }
    void PlayMatchPlonk(int combineCount);

    // Each of these counts as a match, and the first match since the counters were reset moves the chord on.
    void PlayMatch();
    SoundInstance PlayCharacterScoreSound(CharacterType character);
    SoundInstance PlayCharacterNoticeSound(CharacterType character);

    static TileSoundType GetTileSoundType(CardSkin skin);
    SoundInstance PlaySpawnSound(TileSoundType material);
    SoundInstance PlayTileLiftSound(TileSoundType material);
    SoundInstance PlayTileDropSound(TileSoundType material);
    // Not started: the caller sets NUM_TILES_PROP first.
    SoundInstance PlayShuffleTileSound(TileSoundType material);

    void SetGlobalParameter(std::string_view name, float value) { m_audio.SetGlobalParameter(name, value); }
    float GetGlobalParameter(std::string_view name) const;
    void SetTurnsElapsed(int turns) { SetGlobalParameter(TURNS_ELAPSED_PARAM, static_cast<float>(turns)); }

    // Starts the music if need be, and brings it up to date with the chord.
    void PlayBackgroundMusic();
    SoundInstance GetMusicInstance() const { return m_backgroundMusicInstance; }
    int GetCurrentMusicChord() const;
    void OnMove() { PlayBackgroundMusic(); }
    void OnMoveUndo() { PlayBackgroundMusic(); }
    void OnMatchesComplete() { PlayBackgroundMusic(); }
    // For matches that are undone.
    void SubtractMatchIndices(int count);
    // Resets the match counters; the chord stays.
    void ResetMusicParameters();
    // Resets them and the chord.
    void ResetMusicProperties();
    void FakeCascade();
    void IncrementMusicChord();
    void OnLoadedMenu();
    void OnSceneLoaded(bool isInGame);

private:
    SfxManager();

    void SetVolume(std::string_view group, std::string_view key, float volume, bool save);
    Routine FadeMaster(float target, float seconds);
    SoundInstance PlayTileSound(TileSoundType material, std::string_view action, bool playNow);
    SoundInstance PlayCharacterSound(CharacterType character, std::string_view action);
    SoundInstance PlayMatchSound(std::string_view event);
    void ResetMatchCounters();
    void PickArrangement();

    AudioSystem m_audio;
    PlayerPrefs* m_prefs = nullptr;
    RandomSource m_random{1};
    std::vector<SoundInstance> m_soundInstances;
    SoundInstance m_backgroundMusicInstance;
    bool m_paused = false;
    // Counts on past the last chord, and is used modulo their number.
    int m_currentMusicChord = 0;
    int m_currentChordMatchCount = 0;
    int m_matchCount = 0;
    float m_frameSeconds = 0;
    Scheduler m_scheduler;
    RoutineHandle m_audioTransitionRoutine;
};

} // namespace glyph
