// Renders the game's own sounds and measures them.
#include "board/sound/SfxManager.h"
#include "engine/audio/SoundBank.h"
#include "rules/characters/Character.h"
#include "support/LogCapture.h"
#include "support/Recording.h"

#include <gmock/gmock.h>

namespace glyph {
namespace {

// The limiter takes hold at -0.9 dB, and is only for emergencies.
constexpr double HIGHEST_PEAK = -1.5;

// Plays sounds through the real manager and measures the mix that comes out, either for its level
// or for how its energy is spread over the keys.
class SoundDesign : public testing::Test {
protected:
    ~SoundDesign() override { SfxManager::DestroyInstance(); }

    // Unheard time passes first, which ends every echo.
    Recording Record(float seconds, const std::function<void()>& perform) {
        m_sfx.CancelAllSfx();
        m_sfx.Update(1);
        Recording heard;
        // Attached only now, so that the second before it is not recorded. The callback refers to
        // heard, so tap is declared after it and is destroyed before it.
        const Connection tap = m_sfx.GetAudio().AddTap([&](std::span<const float> mix) { heard.Append(mix); });
        perform();
        // Adds to whatever time perform has let pass by calling Update itself.
        m_sfx.Update(seconds);
        return heard;
    }

    // Adds up the energy on the keys that belong to the chord. Nothing is divided here, so the
    // result is a share only because the energies are taken as parts of a whole. The number is a
    // position in the bank's list and is not checked.
    double GetShareInChord(const Recording& heard, int chordNumber) const {
        const Chord& chord = m_bank.m_chords.begin()[chordNumber].second;
        const std::vector<double> energies = heard.GetKeyEnergies();
        double share = 0;
        for (int key = 0; key < std::ssize(energies); ++key)
            share += chord.GetHasKey(key) ? energies[key] : 0;
        return share;
    }

    SfxManager& m_sfx = SfxManager::Instance();
    // Must stay below m_sfx, from which it is initialised.
    const SoundBank& m_bank = m_sfx.GetAudio().GetBank();
};

TEST_F(SoundDesign, EveryEventThatTheGameNamesExists) {
    const LogCapture log;
    // The returned sounds are not looked at here: a missing event shows itself in the log, which
    // has to be empty further down.
    for (const Sfx sound : GetEnumValues<Sfx>())
        m_sfx.PlaySound(sound);
    for (const CharacterType character : GetEnumValues<CharacterType>())
        EXPECT_TRUE(m_sfx.PlayCharacterNoticeSound(character) && m_sfx.PlayCharacterScoreSound(character));
    for (const TileSoundType material : GetEnumValues<TileSoundType>()) {
        EXPECT_TRUE(m_sfx.PlaySpawnSound(material) && m_sfx.PlayShuffleTileSound(material) &&
                    m_sfx.PlayTileLiftSound(material) && m_sfx.PlayTileDropSound(material));
    }
    for (const std::string_view parameter : {BOOK_LAND_PARAMETER, NUM_TICKS_PROP, FILL_PERCENTAGE_PROP,
                                             EAT_TILE_COMBO_PROP, NUM_TILES_PROP, MATCH_COUNT_KEY})
        m_sfx.GetMusicInstance().SetParameter(parameter, 1);
    EXPECT_THAT(log.GetErrors(), testing::IsEmpty());

    // Stops the test if the sizes differ, since the loop below indexes the bank by enumerator.
    // That loop proves that a MusicChords value is also the position of the chord of that name, on
    // which GetShareInChord relies.
    ASSERT_EQ(m_bank.m_chords.size(), GetEnumValues<MusicChords>().size());
    for (const MusicChords chord : GetEnumValues<MusicChords>())
        EXPECT_EQ(m_bank.m_chords.begin()[static_cast<int>(chord)].first, ToString(chord));
}

TEST_F(SoundDesign, NoEventIsSilentOrLoudAtEitherEndOfItsParameters) {
    // Each parameter gets the same low or high value before any event is heard, and every event is
    // then recorded by itself.
    for (const float value : {0.0f, 1000.0f}) {
        for (const std::string& parameter : m_bank.m_parameters)
            m_sfx.SetGlobalParameter(parameter, value);
        for (const auto& entry : m_bank.m_events) {
            const Recording heard = Record(1.2f, [&] { m_sfx.PlaySound(entry.first); });
            EXPECT_GT(heard.GetLoudness(), -38) << entry.first << " at " << value;
            EXPECT_LT(heard.GetLoudness(), -15) << entry.first << " at " << value;
            EXPECT_LT(heard.GetPeak(), -4) << entry.first << " at " << value;
        }
    }
}

TEST_F(SoundDesign, OnlyEventsThatTheirCallersStopGoOnForEver) {
    std::vector<std::string> endless;
    for (const auto& entry : m_bank.m_events) {
        const SoundInstance sound = m_sfx.PlaySound(entry.first);
        // Whatever still plays after four seconds counts as endless, so a long sound that does end
        // would be listed too. The expected names stand in the order of the bank.
        for (int second = 0; second < 4; ++second)
            m_sfx.Update(1);
        if (sound.GetIsPlaying())
            endless.push_back(entry.first);
    }
    EXPECT_THAT(endless,
                testing::ElementsAre("BACKGROUND_MUSIC", "SFX_TEST_LOOP", "TAPE_WIND", "TEXT_TYPE", "XP_TICK"));
}

TEST_F(SoundDesign, MusicAndMatchesAreInTheCurrentChordAndMatchesRise) {
    for (int turn = 0; turn < 8; ++turn) {
        // Silences the music, so that the share measured below is that of the match alone.
        m_sfx.SetMusicVolume(0, false);
        m_sfx.ResetMusicParameters();
        int lastKey = 0;
        for (int match = 0; match < 8; ++match) {
            // Read before the match is played, because the first match of a turn sounds in the
            // current chord and then moves it on.
            const int chord = m_sfx.GetCurrentMusicChord();
            const Recording heard = Record(0.6f, [&] { m_sfx.PlayMatch(); });
            EXPECT_GT(GetShareInChord(heard, chord), 0.8) << "chord " << chord << ", match " << match;
            // Compares matches 1, 4 and 7 of a turn, so the strongest key has to rise over three
            // matches but may stay or fall in between.
            if (match % 3 == 1) {
                EXPECT_GT(heard.GetStrongestKey(), lastKey) << "chord " << chord << ", match " << match;
                lastKey = heard.GetStrongestKey();
            }
        }
        m_sfx.SetMusicVolume(1, false);
        // Performs nothing, which leaves the music as the thing heard, now in the chord to which
        // the turn has moved. Eight turns take it through all eight chords.
        EXPECT_GT(GetShareInChord(Record(0.7f, [] {}), m_sfx.GetCurrentMusicChord()), 0.8) << "turn " << turn;
    }
}

TEST_F(SoundDesign, TheBusiestMomentLeavesHeadroomAndTheMusicStaysBehindIt) {
    m_sfx.OnSceneLoaded(true);
    m_sfx.SetTurnsElapsed(12);
    m_sfx.SetGlobalParameter(REDOING_PARAM, 1);
    const Recording match = Record(1, [&] { m_sfx.PlayMatch(); });
    // The music has to be more than 4 below the match: if the match measures -20, the music must
    // stay under -24.
    EXPECT_LT(Record(20, [] {}).GetLoudness(), match.GetLoudness() - 4);

    const Recording cascade = Record(2, [&] {
        for (const CharacterType character : GetEnumValues<CharacterType>()) {
            m_sfx.PlayMatch();
            m_sfx.PlayMatchPlonk(8);
            m_sfx.PlayCharacterScoreSound(character);
            m_sfx.PlaySoundWith(Sfx::BOOK_LAND, BOOK_LAND_PARAMETER, 0.5f);
            // Rendered into the same recording, so the groups follow one another a quarter of a
            // second apart and their tails pile up.
            m_sfx.Update(0.25f);
        }
        m_sfx.PlaySound(Sfx::LEVEL_UP);
    });
    EXPECT_LT(cascade.GetPeak(), HIGHEST_PEAK);
}

TEST_F(SoundDesign, MaterialsSoundDifferent) {
    // In bands of a third of an octave, so that a mere change of note is not taken for one of material.
    constexpr int KEYS_IN_BAND = 4;
    std::vector<std::vector<double>> spectra;
    for (const TileSoundType material : GetEnumValues<TileSoundType>()) {
        const auto energies = Record(0.7f, [&] { m_sfx.PlayTileDropSound(material); }).GetKeyEnergies();
        // The number of keys has to be a multiple of four, or the last ones would fall outside the
        // bands. With 88 keys there are 22 bands, and key 87 goes into band 21.
        std::vector<double> bands(energies.size() / KEYS_IN_BAND);
        for (size_t key = 0; key < energies.size(); ++key)
            bands[key / KEYS_IN_BAND] += energies[key];
        // Compares with earlier materials only, so each pair is measured once. The position in
        // spectra doubles as the enumerator in the message, which needs values that run from 0
        // without gaps.
        for (size_t other = 0; other < spectra.size(); ++other) {
            double shared = 0;
            // Adds the smaller of the two values in each band. Bands of 0.5 and 0.5 against 0.9
            // and 0.1 share 0.5 + 0.1 = 0.6, which would be too alike.
            for (size_t band = 0; band < bands.size(); ++band)
                shared += std::min(bands[band], spectra[other][band]);
            EXPECT_LT(shared, 0.55) << ToString(material) << " and " << ToString(static_cast<TileSoundType>(other));
        }
        spectra.push_back(bands);
    }
}

} // namespace
} // namespace glyph
