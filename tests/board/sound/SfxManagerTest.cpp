/*
 * Drives the shared SfxManager through turns, pauses, fades and saved settings, and a SoundCue
 * through a World of its own. What was played is read back from the returned SoundInstance
 * handles, from parameters and from the master volume. Tests move time on by calling Update, so a
 * fade can be measured at a chosen instant. The manager is a singleton, which the fixture destroys
 * after each test so that chords and volumes do not leak into the next.
 */
#include "board/sound/SfxManager.h"

#include "board/sound/SoundCue.h"
#include "core/DataFolder.h"
#include "core/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "rules/characters/Character.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

class Sound : public testing::Test {
protected:
    ~Sound() override { SfxManager::DestroyInstance(); }

    float GetMusicChord() const { return m_sfx.GetMusicInstance().GetParameter(MUSIC_CHORD_PARAM); }
    float GetMasterVolume() const { return m_sfx.GetAudio().GetVolume(MASTER_VCA); }

    // Bound when the fixture is built, which happens anew for each test, so it refers to the
    // instance made after the last DestroyInstance.
    SfxManager& m_sfx = SfxManager::Instance();
};

TEST_F(Sound, TheFirstMatchOfEachTurnMovesTheChordOn) {
    // A sound takes the chord as it stands and the first of a turn then moves it on. Turn 7 plays
    // in chords 7 and 0, and turn 8 in 0 and 1, which leaves 1.
    for (int turn = 0; turn < 9; ++turn) {
        m_sfx.ResetMusicParameters();
        const SoundInstance first = m_sfx.PlayCharacterScoreSound(CharacterType::NONE);
        const SoundInstance second = m_sfx.PlayCharacterScoreSound(CharacterType::GLITCH);
        EXPECT_EQ(first.GetParameter(MUSIC_CHORD_PARAM), turn % 8);
        EXPECT_EQ(second.GetParameter(MUSIC_CHORD_PARAM), (turn + 1) % 8);
        EXPECT_EQ(second.GetParameter(CHORD_COUNT_PARAM), 1);
    }
    EXPECT_EQ(GetMusicChord(), 1);
    EXPECT_EQ(m_sfx.GetGlobalParameter(HARMONY_PARAM), 1);

    // Together these two calls take the chord from 1 to 3.
    m_sfx.FakeCascade();
    m_sfx.IncrementMusicChord();
    EXPECT_EQ(GetMusicChord(), 3);
    m_sfx.OnLoadedMenu();
    EXPECT_EQ(m_sfx.GetCurrentMusicChord(), 0);
}

TEST_F(Sound, UndoingTheLastMatchStepsTheChordBack) {
    for (int match = 0; match < 3; ++match)
        m_sfx.PlayMatch();
    // Only the first of the three matches moved the chord. Taking back the last two leaves it at
    // 1, taking back the first returns it to 0, and a further call does not go below that.
    m_sfx.SubtractMatchIndices(2);
    EXPECT_EQ(GetMusicChord(), 1);
    m_sfx.SubtractMatchIndices(1);
    EXPECT_EQ(GetMusicChord(), 0);
    m_sfx.SubtractMatchIndices(1);
    EXPECT_EQ(GetMusicChord(), 0);
}

TEST_F(Sound, PauseAndCancelReachEffectsButNotTheMusic) {
    m_sfx.PlayBackgroundMusic();
    const SoundInstance burp = m_sfx.PlaySound(Sfx::BURP);
    m_sfx.SetSfxPaused(true);
    const SoundInstance later = m_sfx.PlaySound(Sfx::PAUSE_GAME);
    // Pausing again must not catch the sound begun during the pause: it runs out within the six
    // seconds, while the burp is held.
    m_sfx.SetSfxPaused(true);
    m_sfx.Update(3);
    m_sfx.Update(3);
    EXPECT_TRUE(burp.GetIsPlaying());
    EXPECT_FALSE(later.GetIsPlaying());

    const SoundInstance tape = m_sfx.PlaySound(Sfx::TAPE_WIND);
    m_sfx.CancelAllSfx();
    EXPECT_EQ(burp.GetPlaybackState(), PlaybackState::STOPPED);
    EXPECT_EQ(tape.GetPlaybackState(), PlaybackState::STOPPING);
    EXPECT_TRUE(m_sfx.GetMusicInstance().GetIsPlaying());
    EXPECT_FALSE(m_sfx.GetMusicInstance().GetIsPaused());
}

TEST_F(Sound, WhatIsUnknownPlaysNothing) {
    const LogCapture log;
    EXPECT_FALSE(m_sfx.PlayCharacterNoticeSound(CharacterType::MAX));
    EXPECT_FALSE(m_sfx.PlayTileDropSound(static_cast<TileSoundType>(7)));
    EXPECT_EQ(m_sfx.GetCurrentMusicChord(), 0);
    EXPECT_EQ(m_sfx.GetGlobalParameter("Weather"), 0);
    // Exactly one error is expected, so the unknown character and material fail without logging.
    EXPECT_THAT(log.GetErrors(), testing::ElementsAre(testing::HasSubstr("Unable to get global parameter Weather")));
}

TEST_F(Sound, FadesTheMasterUntilTheMusicVolumeChanges) {
    const RoutineHandle fade = m_sfx.FadeAudio(false, 1);
    m_sfx.Update(0.25f);
    EXPECT_FLOAT_EQ(GetMasterVolume(), 0.75f);
    // Setting a volume ends the running fade and leaves the master where it had got to, at 0.75.
    m_sfx.SetMusicVolume(0.5f, false);
    m_sfx.Update(0.25f);
    EXPECT_FALSE(fade.GetIsRunning());
    EXPECT_FLOAT_EQ(GetMasterVolume(), 0.75f);

    m_sfx.FadeAudio(true, 0);
    EXPECT_EQ(GetMasterVolume(), 1);
}

TEST_F(Sound, OldMuteSettingsBecomeVolumes) {
    const TemporaryFolder folder;
    const DataFolder data(folder.GetPath());
    PlayerPrefs prefs(data);
    RandomSource random(1);
    prefs.SetInt("sfxMuted", 1);
    prefs.SetInt("musicMuted", 0);
    m_sfx.Start(prefs, random);
    EXPECT_EQ(m_sfx.GetSfxVolume(), 0);
    EXPECT_EQ(m_sfx.GetMusicVolume(), 1);

    m_sfx.SetSfxVolume(0.25f, true);
    m_sfx.SetMusicVolume(0, false);
    // Read afresh from the folder: the volume set with true was stored, while the one set with
    // false still has its converted value of 1.
    EXPECT_EQ(PlayerPrefs(data).GetDocument().Write(), R"({"sfxVolume":0.25,"musicVolume":1.0})");
}

class Cues : public Sound {
protected:
    void Wait(float seconds) {
        m_world.Update(seconds);
        m_sfx.Update(seconds);
    }

    // Destroyed before the base fixture's destructor runs, so the cue is gone before the manager
    // is.
    World m_world;
    SoundCue& m_cue = m_world.GetActiveScene().AddComponent<SoundCue>();
};

TEST_F(Cues, AScaleClimbsUntilItIsLeftAlone) {
    m_cue.m_playScale = true;
    m_cue.m_scaleResetTime = 0.1f;
    EXPECT_EQ(m_cue.PlayCue(), -1);
    m_cue.SetSounds("TAPE_WIND XP_TICK");
    EXPECT_EQ(m_cue.PlayCue(), 0);
    EXPECT_EQ(m_cue.PlayCue(), 1);
    EXPECT_EQ(m_cue.PlayCue(), -1);
    m_cue.m_cloneSound = true;
    EXPECT_EQ(m_cue.GetCue(m_cue.PlayCue())->m_event, "XP_TICK");
    // Neither wait alone reaches the reset time of 0.1, but together they pass it, and the scale
    // starts again from its first sound.
    Wait(0.06f);
    Wait(0.06f);
    EXPECT_EQ(m_cue.GetCue(m_cue.PlayCue(true))->m_event, "TAPE_WIND");
    EXPECT_EQ(m_cue.GetCue(0), nullptr);
}

TEST_F(Cues, ABusySetPlaysOnlyWhenForcedAndFadesByPlayNumber) {
    m_cue.SetSounds("TAPE_WIND");
    EXPECT_EQ(m_cue.PlayCue(), 0);
    EXPECT_EQ(m_cue.PlayCue(), -1);
    // Numbers count plays, not sounds: the only sound of the set is now playing as 0 and 1. The
    // assertion guards the dereference below.
    ASSERT_EQ(m_cue.PlayCue(true), 1);
    const SoundInstance source = m_cue.GetCue(1)->m_source;
    m_cue.FadeOutSound(0.1f, 1);
    Wait(0.025f);
    // A quarter of the fade has passed, and the curve is smooth rather than straight: 3 * 0.25^2 -
    // 2 * 0.25^3 = 0.15625 is gone, which leaves 0.84375.
    EXPECT_NEAR(source.GetVolume(), 0.84375, 1e-4);
    m_cue.StopSound(1);
    EXPECT_FALSE(source.GetIsPlaying());
}

} // namespace
} // namespace glyph
