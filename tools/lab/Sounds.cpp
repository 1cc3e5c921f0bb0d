// Renders the game's sounds to WAV files, to be listened to: each event, and the mix of a short game.
#include "Command.h"
#include "board/sound/SfxManager.h"
#include "core/DataFolder.h"
#include "engine/audio/SoundBank.h"
#include "rules/characters/Character.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr float EVENT_SECONDS = 3;
// PlayTurn casts the turn number straight to a CharacterType, so each number below this count has
// to be a valid character.
constexpr int TURN_COUNT = 10;

// Writes the lowest byte first, as WAV expects: 16 in four bytes becomes 10 00 00 00 in hex. A
// negative number wraps on conversion to size_t, and its low bytes are still its two's complement
// form, so -2 in two bytes gives FE FF.
void Append(std::string& bytes, size_t number, int size) {
    for (int byte = 0; byte < size; ++byte)
        bytes += static_cast<char>(number >> 8 * byte);
}

std::string ToWav(std::string_view samples) {
    constexpr int FRAME_BYTES = AUDIO_CHANNELS * sizeof(int16_t);
    std::string content = "WAVEfmt ";
    // The first 16 is the byte size of the six fields after it (2+2+4+4+2+2), the 1 means plain
    // PCM, and the last 16 is the bits per sample.
    for (const auto& [number, size] : {std::pair{16, 4},
                                       {1, 2},
                                       {AUDIO_CHANNELS, 2},
                                       {AUDIO_SAMPLE_RATE, 4},
                                       {AUDIO_SAMPLE_RATE * FRAME_BYTES, 4},
                                       {FRAME_BYTES, 2},
                                       {16, 2}})
        Append(content, number, size);
    content += "data";
    Append(content, samples.size(), 4);
    content += samples;
    std::string file = "RIFF";
    // The RIFF size leaves out the tag and itself: with no samples it is 36.
    Append(file, content.size(), 4);
    return file + content;
}

// Doesn't sleep, but steps the manager in whole frames, rounding up: 0.12 seconds takes 8 updates.
void Wait(float seconds) {
    for (; seconds > 0; seconds -= FRAME_SECONDS)
        SfxManager::Instance().Update(FRAME_SECONDS);
}

void Record(const DataFolder& folder, const std::string& name, const std::function<void(SfxManager&)>& perform) {
    std::string samples;
    // Attached before perform so that the opening of the sound is captured too. Full scale 1.0
    // becomes 32767.
    const Connection tap = SfxManager::Instance().GetAudio().AddTap([&](std::span<const float> mix) {
        for (const float sample : mix)
            Append(samples, std::lround(sample * INT16_MAX), sizeof(int16_t));
    });
    perform(SfxManager::Instance());
    // Ends this recording's instance, so leftover sounds and parameters don't run into the next
    // one.
    SfxManager::DestroyInstance();
    folder.WriteBinaryFile(name + ".wav", ToWav(samples));
}

void PlayTurn(SfxManager& sfx, int turn) {
    const auto material = GetEnumValues<TileSoundType>()[turn % GetEnumValues<TileSoundType>().size()];
    const auto character = static_cast<CharacterType>(turn);
    sfx.SetTurnsElapsed(turn);
    sfx.PlaySpawnSound(material);
    Wait(4);
    sfx.PlayTileLiftSound(material);
    Wait(0.4f);
    sfx.PlayMatchPlonk(1);
    Wait(0.3f);
    sfx.PlayTileDropSound(material);
    Wait(1);
    sfx.PlaySound(Sfx::END_TURN);
    sfx.SetGlobalParameter(REDOING_PARAM, 1);
    sfx.PlayCharacterNoticeSound(character);
    // Plays one to five matches: turn 7 gives three, with plonks 2, 3 and 4 following the 1 played
    // above.
    for (int match = 0; match <= turn % 5; ++match) {
        Wait(0.7f);
        sfx.PlayMatch();
        sfx.PlayMatchPlonk(match + 2);
    }
    sfx.PlayCharacterScoreSound(character);
    Wait(0.8f);
    for (int card = 0; card < 5; ++card) {
        sfx.PlaySoundWith(Sfx::EAT_TILE, EAT_TILE_COMBO_PROP, static_cast<float>(card));
        Wait(0.12f);
    }
    Wait(0.5f);
    sfx.PlaySound(Sfx::BURP);
    // Back to 0, so that the next turn starts as the first did.
    sfx.SetGlobalParameter(REDOING_PARAM, 0);
    sfx.ResetMusicParameters();
    Wait(0.5f);
}

void PlayGame(SfxManager& sfx) {
    sfx.OnLoadedMenu();
    sfx.PlayBackgroundMusic();
    Wait(26);
    sfx.PlaySound(Sfx::START_GAME);
    sfx.OnSceneLoaded(true);
    sfx.SetGlobalParameter(REDOING_PARAM, 0);
    Wait(1);
    for (int turn = 0; turn < TURN_COUNT; ++turn)
        PlayTurn(sfx, turn);
    sfx.PlaySound(Sfx::HIGHSCORE);
    Wait(EVENT_SECONDS);
}

void RenderSounds(const Arguments& arguments) {
    arguments.RefuseAllBut({"--out"}, 0);
    const DataFolder folder(arguments.GetText("--out"));
    // Held by value because Record destroys the manager on each pass of the loop below.
    const SoundBank bank = SfxManager::Instance().GetAudio().GetBank();
    for (const auto& event : bank.m_events) {
        Record(folder, event.first, [&](SfxManager& sfx) {
            sfx.PlaySound(event.first);
            Wait(EVENT_SECONDS);
        });
    }
    Record(folder, "game", PlayGame);
    fmt::print("{} events and game.wav are in {}\n", bank.m_events.size(), folder.GetPath().string());
}

const Command SOUNDS("sounds", "--out FOLDER", RenderSounds);

} // namespace
} // namespace glyph
