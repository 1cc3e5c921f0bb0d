// The adverts that the game is offered, and the highlight videos that it leaves.
#include "Driver.h"
#include "Script.h"
#include "engine/math/ParseValue.h"
#include "ui/adverts/HouseAdverts.h"

#include <cstdio>

namespace glyph {
namespace {

const Command ADVERTS("adverts available|unavailable|failing|silent", "sets how the advert network behaves",
                      [](Driver& driver, const Line& line) {
                          driver.WaitUntil(HouseAdverts::Exists, "there is no advert network");
                          HouseAdverts::Instance().m_supply = ParseValue<AdSupply>(line.GetWord(0));
                      });

// The codec and the length of each stream, in the order of the file.
Json Probe(const std::filesystem::path& video) {
    setenv("GLYPH_VIDEO", video.c_str(), 1);
    const std::unique_ptr<FILE, int (*)(FILE*)> probe(
        popen(R"(ffprobe -v error -of json -show_entries stream=codec_name,duration "$GLYPH_VIDEO")", "r"), pclose);
    std::string text;
    for (int c; probe && (c = std::fgetc(probe.get())) != EOF;)
        text += static_cast<char>(c);
    return Json::Parse(text)["streams"];
}

std::filesystem::path GetAlbum(const Driver& driver) {
    return driver.GetOptions().m_dataFolder / "Videos" / "Glyph Tumble Highlights";
}

void ExpectVideo(Driver& driver, const Line& line) {
    bool isEmpty = true;
    for (const auto& video : std::filesystem::directory_iterator(GetAlbum(driver))) {
        const Json streams = Probe(video.path());
        std::string codecs;
        for (const Json& stream : streams.AsArray()) {
            codecs += stream["codec_name"].AsString() + " ";
            if (std::abs(stream["duration"].AsDouble() - line.GetNumber(0)) > 0.5)
                throw std::runtime_error("the length is wrong: " + streams.Write());
        }
        if (codecs != "h264 aac ")
            throw std::runtime_error("the streams are wrong: " + streams.Write());
        isEmpty = false;
    }
    if (isEmpty)
        throw std::runtime_error("the album is empty");
}

const Command EXPECT_VIDEO("expect-video SECONDS",
                           "fails unless every video of the album has picture and sound that long", ExpectVideo);

const Command EXPECT_VIDEOS("expect-videos COUNT", "fails unless the album holds that many videos",
                            [](Driver& driver, const Line& line) {
                                const auto album = GetAlbum(driver);
                                const auto count =
                                    std::filesystem::exists(album)
                                        ? std::ranges::distance(std::filesystem::directory_iterator(album),
                                                                std::filesystem::directory_iterator())
                                        : 0;
                                if (count != static_cast<std::ptrdiff_t>(line.GetNumber(0)))
                                    throw std::runtime_error(fmt::format("the album holds {}", count));
                            });

} // namespace
} // namespace glyph
