// The adverts that the game is offered, and the highlight videos that it leaves.
#include "Driver.h"
#include "Script.h"
#include "engine/math/Colour.h"
#include "engine/math/ParseValue.h"
#include "engine/render/Bitmap.h"
#include "ui/adverts/HouseAdverts.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace glyph {
namespace {

const Command ADVERTS("adverts available|unavailable|failing|silent", "sets how the advert network behaves",
                      [](Driver& driver, const Line& line) {
                          // The network appears only once the game is up. Waiting steps the
                          // driver, which also boots the game if it is not running.
                          driver.WaitUntil(HouseAdverts::Exists, "there is no advert network");
                          HouseAdverts::Instance().m_supply = ParseValue<AdSupply>(line.GetWord(0));
                      });

// The codec and the length of each stream, in the order of the file.
Json Probe(const std::filesystem::path& video) {
    // The path goes through the environment and is quoted in the command, so the shell takes it as
    // one word. The album's name has spaces, which would split it if it were pasted in.
    setenv("GLYPH_VIDEO", video.c_str(), 1);
    // pclose serves as the deleter, so the pipe is closed on every way out. If popen fails the
    // pointer is null, and the loop below reads nothing.
    const std::unique_ptr<FILE, int (*)(FILE*)> probe(
        popen(R"(ffprobe -v error -of json -show_entries stream=codec_name,duration "$GLYPH_VIDEO")", "r"), pclose);
    std::string text;
    // An int tells EOF apart from a byte of 255, which a char could confuse.
    for (int c; probe && (c = std::fgetc(probe.get())) != EOF;)
        text += static_cast<char>(c);
    return Json::Parse(text)["streams"];
}

std::filesystem::path GetAlbum(const Driver& driver) {
    return driver.GetOptions().m_dataFolder / "Videos" / "Glyph Tumble Highlights";
}

// Checks every file in the album and not just the latest. An album with no files fails as well,
// since a loop that ran over nothing would otherwise pass.
void ExpectVideo(Driver& driver, const Line& line) {
    bool isEmpty = true;
    for (const auto& video : std::filesystem::directory_iterator(GetAlbum(driver))) {
        const Json streams = Probe(video.path());
        std::string codecs;
        for (const Json& stream : streams.AsArray()) {
            codecs += stream["codec_name"].AsString() + " ";
            // Encoders cut at whole frames, so half a second either way is accepted: for 10
            // seconds, 10.4 passes and 10.6 fails. Picture and sound are measured separately.
            if (std::abs(stream["duration"].AsDouble() - line.GetNumber(0)) > 0.5)
                throw std::runtime_error("the length is wrong: " + streams.Write());
        }
        // Each codec adds its name and a space, so this one comparison covers the kind, the number
        // and the order of the streams. A video without sound gives "h264 " and fails.
        if (codecs != "h264 aac ")
            throw std::runtime_error("the streams are wrong: " + streams.Write());
        isEmpty = false;
    }
    if (isEmpty)
        throw std::runtime_error("the album is empty");
}

// The album's only video, or the last of several by name.
std::filesystem::path GetLatestVideo(const Driver& driver) {
    // A directory is listed in no particular order, so the greatest path is kept. An album that
    // does not exist yet is treated like an empty one.
    std::filesystem::path latest;
    if (std::filesystem::exists(GetAlbum(driver))) {
        for (const auto& video : std::filesystem::directory_iterator(GetAlbum(driver)))
            latest = std::max(latest, video.path());
    }
    if (latest.empty())
        throw std::runtime_error("the album is empty");
    return latest;
}

// Has ffmpeg write one picture of the latest video to the file. The values travel through the
// environment for the same reason as in Probe.
void SaveFrame(const Driver& driver, float seconds, const std::filesystem::path& file) {
    setenv("GLYPH_VIDEO", GetLatestVideo(driver).c_str(), 1);
    setenv("GLYPH_FRAME", file.c_str(), 1);
    setenv("GLYPH_SECONDS", fmt::format("{}", seconds).c_str(), 1);
    // A picture left from an earlier run would pass for a new one. Checking that the file exists
    // matters too, because ffmpeg can succeed without writing a frame when the time lies past the
    // end.
    std::filesystem::remove(file);
    const int status =
        std::system(R"(ffmpeg -v error -y -ss "$GLYPH_SECONDS" -i "$GLYPH_VIDEO" -frames:v 1 "$GLYPH_FRAME")");
    if (status != 0 || !std::filesystem::exists(file))
        throw std::runtime_error("no picture could be taken of the video at that time");
}

const Command VIDEO_FRAME("video-frame SECONDS FILE.png",
                          "saves the picture of the album's latest video at that time, in the working folder",
                          [](Driver& driver, const Line& line) {
                              SaveFrame(driver, line.GetNumber(0), line.GetWord(1));
                          });

// Near enough to tell a drawn colour from the video's rounding, and far enough from its neighbours in the theme.
constexpr int COLOUR_TOLERANCE = 60;
// A handful of stray pixels from compression should not count as the colour being there.
constexpr int COLOURED_PIXELS = 20;

void ExpectVideoColour(Driver& driver, const Line& line) {
    // The process number keeps runs that go on side by side from overwriting each other's picture.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / fmt::format("frame-{}.png", getpid());
    SaveFrame(driver, line.GetNumber(0), file);
    const Bitmap frame = Bitmap::Load(file);
    std::filesystem::remove(file);
    // The colour's channels run from 0 to 1 and the picture's from 0 to 255, so 0.5 becomes 128.
    const Pixel wanted(glm::round(Colour::Parse(line.GetWord(1)).ToVec4() * 255.0f));
    // Shares become pixels of this picture: 0.25 of a width of 1080 is column 270. The right and
    // bottom edges are not themselves included.
    const int left = static_cast<int>(line.GetNumber(2) * frame.m_size.x);
    const int top = static_cast<int>(line.GetNumber(3) * frame.m_size.y);
    const int right = static_cast<int>(line.GetNumber(4) * frame.m_size.x);
    const int bottom = static_cast<int>(line.GetNumber(5) * frame.m_size.y);
    int count = 0;
    // Clamped to the picture, so shares below 0 or above 1 do not index outside the pixels. An
    // area with no width or height counts nothing and fails.
    for (int y = std::max(top, 0); y < std::min(bottom, frame.m_size.y); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, frame.m_size.x); ++x) {
            const Pixel pixel = frame.m_pixels[static_cast<size_t>(y) * frame.m_size.x + x];
            // Adds up the differences in red, green and blue and leaves alpha out. Being off by
            // 20, 20 and 19 makes 59 and counts; 20 in all three makes 60 and does not.
            int distance = 0;
            for (int channel = 0; channel < 3; ++channel)
                distance += std::abs(static_cast<int>(pixel[channel]) - static_cast<int>(wanted[channel]));
            count += distance < COLOUR_TOLERANCE;
        }
    }
    if (count < COLOURED_PIXELS)
        throw std::runtime_error(fmt::format("the video shows {} pixels of that colour there", count));
}

const Command EXPECT_VIDEO_COLOUR("expect-video-colour SECONDS COLOUR LEFT TOP RIGHT BOTTOM",
                                  "fails unless the album's latest video shows the colour at that time, in that part "
                                  "of its picture given as shares from the top left",
                                  ExpectVideoColour);

const Command EXPECT_VIDEO("expect-video SECONDS",
                           "fails unless every video of the album has picture and sound that long", ExpectVideo);

const Command EXPECT_VIDEOS("expect-videos COUNT", "fails unless the album holds that many videos",
                            [](Driver& driver, const Line& line) {
                                const auto album = GetAlbum(driver);
                                // An album that was never made holds 0 videos, so a script can
                                // expect none before the first is saved.
                                const auto count =
                                    std::filesystem::exists(album)
                                        ? std::ranges::distance(std::filesystem::directory_iterator(album),
                                                                std::filesystem::directory_iterator())
                                        : 0;
                                if (count != static_cast<std::ptrdiff_t>(line.GetNumber(0)))
                                    throw std::runtime_error(fmt::format("the album holds {}", count));
                            });

const Command EXPECT_RECORDINGS("expect-recordings COUNT",
                                "fails unless the data folder holds that many videos of its own, apart from the album",
                                [](Driver& driver, const Line& line) {
                                    // The iterator does not go into subfolders, so the album's
                                    // videos are left out. Both the start and the end of the name
                                    // must match, which passes over the other files kept there.
                                    const auto count = std::ranges::count_if(
                                        std::filesystem::directory_iterator(driver.GetOptions().m_dataFolder),
                                        [](const auto& file) {
                                            const std::string name = file.path().filename().string();
                                            return name.starts_with("recording_") && name.ends_with(".mp4");
                                        });
                                    if (count != static_cast<std::ptrdiff_t>(line.GetNumber(0)))
                                        throw std::runtime_error(fmt::format("the data folder holds {}", count));
                                });

} // namespace
} // namespace glyph
