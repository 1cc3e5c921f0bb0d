/*
 * Wraps the audio system in one instance that is made on first use. Effects go through PlaySound,
 * which keeps them in m_soundInstances until Update finds them stopped; the music is held apart,
 * so pausing and cancelling pass it by. Match sounds also drive the music: PlayMatchSound counts
 * them, the first one steps m_currentMusicChord, and PlayBackgroundMusic hands the chord on.
 * Volumes are saved only once Start has run, and fades advance only in Update.
 */
#include "board/sound/SfxManager.h"

#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "engine/audio/SoundBank.h"
#include "progress/save/SaveKeys.h"
#include "rules/characters/Character.h"
#include "rules/records/Cosmetic.h"

namespace glyph {
namespace {

constexpr int CHORD_COUNT = static_cast<int>(MusicChords::MAX);
constexpr int ELAPSED_TURNS_MAX = 13;

std::unique_ptr<SfxManager> s_instance;

// The mute keys are from before there were sliders.
void MigrateMuteKeys(PlayerPrefs& prefs) {
    // The old keys are deleted below, so this happens once: a later run returns here and leaves
    // the slider values alone. A mute of 1 becomes a volume of 0.
    if (!prefs.HasKey(MUTE_SFX_KEY))
        return;
    prefs.SetFloat(VOLUME_SFX_KEY, 1 - prefs.GetFloat(MUTE_SFX_KEY));
    prefs.SetFloat(VOLUME_MUSIC_KEY, 1 - prefs.GetFloat(MUTE_MUSIC_KEY));
    prefs.DeleteKey(MUTE_SFX_KEY);
    prefs.DeleteKey(MUTE_MUSIC_KEY);
}

} // namespace

SfxManager::SfxManager() : m_audio(SoundBank::Load("audio")) {}

SfxManager& SfxManager::Instance() {
    // Plain new, because std::make_unique cannot reach the private constructor. After
    // DestroyInstance the next call builds a fresh instance, which has no preference store until
    // Start runs again.
    if (!s_instance)
        s_instance.reset(new SfxManager);
    return *s_instance;
}

bool SfxManager::Exists() {
    return s_instance != nullptr;
}

void SfxManager::DestroyInstance() {
    s_instance.reset();
}

void SfxManager::Start(PlayerPrefs& prefs, RandomSource& random) {
    m_prefs = &prefs;
    m_random = RandomSource(random.Next());
    // Comes before the volumes are read, as it may write the very keys that they are read from.
    MigrateMuteKeys(prefs);
    SetSfxVolume(prefs.GetFloat(VOLUME_SFX_KEY, 1), true);
    SetMusicVolume(prefs.GetFloat(VOLUME_MUSIC_KEY, 1), true);
}

void SfxManager::Update(float realSeconds) {
    // Set before the scheduler ticks, because a running FadeMaster takes it as the length of its
    // step.
    m_frameSeconds = realSeconds;
    m_scheduler.Tick({realSeconds, realSeconds});
    m_audio.Update(realSeconds);
    std::erase_if(m_soundInstances,
                  [](const SoundInstance& sound) { return sound.GetPlaybackState() == PlaybackState::STOPPED; });
}

void SfxManager::SetSfxVolume(float volume, bool save) {
    SetVolume(SFX_VCA_PATH, VOLUME_SFX_KEY, volume, save);
}

void SfxManager::SetMusicVolume(float volume, bool save) {
    m_audioTransitionRoutine.Stop();
    SetVolume(MUSIC_VCA_PATH, VOLUME_MUSIC_KEY, volume, save);
}

void SfxManager::SetVolume(std::string_view group, std::string_view key, float volume, bool save) {
    m_audio.SetVolume(group, volume);
    if (save && m_prefs) {
        // Stores the volume that the audio system reports, which need not be the argument. Before
        // Start there is no store, and the volume is only applied.
        m_prefs->SetFloat(key, m_audio.GetVolume(group));
        m_prefs->Save();
    }
}

RoutineHandle SfxManager::FadeAudio(bool enabled, float seconds) {
    // One fade at a time: two would both write the master volume in every frame.
    m_audioTransitionRoutine.Stop();
    return m_audioTransitionRoutine = m_scheduler.Start(FadeMaster(enabled ? 1 : 0, seconds));
}

Routine SfxManager::FadeMaster(float target, float seconds) {
    // Beginning at the present volume lets a fade that replaces another carry on from where that
    // one stopped.
    const float start = m_audio.GetVolume(MASTER_VCA);
    // With frames of 0.25 seconds, a fade of 1 second sets 25, 50 and 75 percent of the way here,
    // and the line after the loop lands exactly on the target. A fade of 0 seconds skips the loop
    // and jumps there.
    for (float elapsed = m_frameSeconds; elapsed < seconds; elapsed += m_frameSeconds) {
        m_audio.SetVolume(MASTER_VCA, std::lerp(start, target, elapsed / seconds));
        co_await NextFrame();
    }
    m_audio.SetVolume(MASTER_VCA, target);
}

void SfxManager::SetSfxPaused(bool paused) {
    if (std::exchange(m_paused, paused) == paused)
        return;
    for (const SoundInstance& sound : m_soundInstances)
        sound.SetPaused(paused);
}

void SfxManager::CancelAllSfx() {
    // The list is emptied before the sounds are stopped; they fade out without being tracked here
    // any longer.
    for (const SoundInstance& sound : std::exchange(m_soundInstances, {}))
        sound.Stop(StopMode::ALLOW_FADE_OUT);
}

SoundInstance SfxManager::PlaySound(std::string_view event, bool playNow) {
    const SoundInstance& sound = m_soundInstances.emplace_back(m_audio.CreateInstance(event));
    if (playNow)
        sound.Start();
    return sound;
}

SoundInstance SfxManager::PlaySoundWith(Sfx sound, std::string_view parameter, float value) {
    SoundInstance instance = PlaySound(sound, false);
    instance.SetParameter(parameter, value);
    instance.Start();
    return instance;
}

void SfxManager::PlaySoundWithCurrentChord(Sfx sound) {
    PlaySoundWith(sound, MUSIC_CHORD_PARAM, static_cast<float>(GetCurrentMusicChord()));
}

void SfxManager::PlayMatchPlonk(int combineCount) {
    PlaySoundWith(Sfx::PLONK, MATCH_COUNT_KEY, static_cast<float>(combineCount));
}

void SfxManager::PlayMatch() {
    PlayMatchSound(ToString(Sfx::MATCH));
}

SoundInstance SfxManager::PlayCharacterScoreSound(CharacterType character) {
    return PlayCharacterSound(character, "SCORE");
}

SoundInstance SfxManager::PlayCharacterNoticeSound(CharacterType character) {
    return PlayCharacterSound(character, "NOTICE");
}

SoundInstance SfxManager::PlayCharacterSound(CharacterType character, std::string_view action) {
    // A value outside the enum gives an empty instance, and does not count as a match.
    if (character < CharacterType::NONE || character >= CharacterType::MAX)
        return {};
    return PlayMatchSound(fmt::format("{}_{}", ToString(character), action));
}

// The chord moves on only after the first match has started, so that match still sounds in the old
// one. From chord 0 with fresh counters, the first match plays with chord 0 and count 0, and the
// music then goes to chord 1; the second plays with chord 1 and count 1, and leaves the chord
// alone.
SoundInstance SfxManager::PlayMatchSound(std::string_view event) {
    SoundInstance sound = PlaySound(event, false);
    sound.SetParameter(MUSIC_CHORD_PARAM, static_cast<float>(GetCurrentMusicChord()));
    sound.SetParameter(CHORD_COUNT_PARAM, static_cast<float>(m_currentChordMatchCount++));
    sound.Start();
    if (m_matchCount++ == 0) {
        ++m_currentMusicChord;
        PlayBackgroundMusic();
    }
    return sound;
}

TileSoundType SfxManager::GetTileSoundType(CardSkin skin) {
    switch (skin) {
    case CardSkin::GLASS:
        return TileSoundType::GLASS;
    case CardSkin::BOUTIQUE:
    case CardSkin::BRICK:
    case CardSkin::HARLEQUIN:
        return TileSoundType::HARD;
    case CardSkin::GOLD_BAR:
    case CardSkin::ROBOT:
    case CardSkin::BUTTON:
        return TileSoundType::METAL;
    case CardSkin::CANDLE:
    case CardSkin::ROUNDED:
        return TileSoundType::SOFT;
    case CardSkin::TENNIS_BALL:
        return TileSoundType::TENNIS;
    case CardSkin::WOODEN:
        return TileSoundType::WOODEN;
    // Skins not listed above, new ones included, sound like the default tile.
    default:
        return TileSoundType::DEFAULT;
    }
}

SoundInstance SfxManager::PlaySpawnSound(TileSoundType material) {
    return PlayTileSound(material, "NEW", true);
}

SoundInstance SfxManager::PlayTileLiftSound(TileSoundType material) {
    return PlayTileSound(material, "LIFT", true);
}

SoundInstance SfxManager::PlayTileDropSound(TileSoundType material) {
    return PlayTileSound(material, "DROP", true);
}

SoundInstance SfxManager::PlayShuffleTileSound(TileSoundType material) {
    return PlayTileSound(material, "SHUFFLE", false);
}

SoundInstance SfxManager::PlayTileSound(TileSoundType material, std::string_view action, bool playNow) {
    // The enum has no MAX, so WOODEN stands as its last value: a kind added after it stays silent
    // until this bound is moved. GLASS with "LIFT" gives the event GLASS_TILE_LIFT.
    if (material < TileSoundType::DEFAULT || material > TileSoundType::WOODEN)
        return {};
    return PlaySound(fmt::format("{}_TILE_{}", ToString(material), action), playNow);
}

float SfxManager::GetGlobalParameter(std::string_view name) const {
    const std::optional<float> value = m_audio.GetGlobalParameter(name);
    if (!value)
        Log::Error("SfxManager Unable to get global parameter {}, reason: {}", name, "there is no such parameter");
    return value.value_or(0);
}

void SfxManager::PlayBackgroundMusic() {
    // The first call creates the music, and starts it only once its parameters are set, so that it
    // begins in the right chord. Later calls just update the parameters of the music that is
    // playing.
    const bool isNew = !m_backgroundMusicInstance;
    if (isNew)
        m_backgroundMusicInstance = m_audio.CreateInstance(ToString(Sfx::BACKGROUND_MUSIC));
    const auto chord = static_cast<float>(GetCurrentMusicChord());
    SetGlobalParameter(HARMONY_PARAM, chord);
    m_backgroundMusicInstance.SetParameter(MUSIC_CHORD_PARAM, chord);
    m_backgroundMusicInstance.SetParameter(CHORD_COUNT_PARAM, static_cast<float>(m_currentChordMatchCount));
    if (isNew)
        m_backgroundMusicInstance.Start();
}

int SfxManager::GetCurrentMusicChord() const {
    // The second modulo keeps the result from 0 to 7 even for a negative counter: 9 gives 1, and
    // -1 gives 7.
    return (m_currentMusicChord % CHORD_COUNT + CHORD_COUNT) % CHORD_COUNT;
}

void SfxManager::SubtractMatchIndices(int count) {
    // Never below zero: taking 3 from a count of 2 leaves 0.
    const int remaining = std::max(m_matchCount - count, 0);
    if (m_matchCount == 1 && remaining != 1) {
        --m_currentMusicChord;
        PlayBackgroundMusic();
    }
    m_matchCount = remaining;
}

void SfxManager::ResetMusicParameters() {
    ResetMatchCounters();
    PlayBackgroundMusic();
}

// Does not touch the music itself, which keeps its old chord until the next PlayBackgroundMusic.
void SfxManager::ResetMusicProperties() {
    m_currentMusicChord = 0;
    ResetMatchCounters();
}

void SfxManager::FakeCascade() {
    // Moves the chord as a first match would, but leaves the counters at zero, so the next real
    // match moves it again.
    ++m_currentMusicChord;
    ResetMusicParameters();
}

void SfxManager::IncrementMusicChord() {
    ++m_currentMusicChord;
    PickArrangement();
    PlayBackgroundMusic();
}

void SfxManager::OnLoadedMenu() {
    ResetMusicProperties();
    SetGlobalParameter(IS_IN_GAME_PARAM, 0);
    SetGlobalParameter(REDOING_PARAM, 1);
    PickArrangement();
}

void SfxManager::OnSceneLoaded(bool isInGame) {
    SetGlobalParameter(IS_IN_GAME_PARAM, isInGame);
    ResetMatchCounters();
}

void SfxManager::ResetMatchCounters() {
    m_currentChordMatchCount = 0;
    m_matchCount = 0;
}

// The music fills out as a game's turns go by; outside a game, any stage of that will do.
void SfxManager::PickArrangement() {
    // Range leaves out its upper end, so this picks from 0 to 12.
    SetTurnsElapsed(m_random.Range(0, ELAPSED_TURNS_MAX));
}

} // namespace glyph
