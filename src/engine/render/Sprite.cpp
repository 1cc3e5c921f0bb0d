#include "engine/render/Sprite.h"

#include "core/Assets.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"

#include <pugixml.hpp>

namespace glyph {
namespace {

// Long enough that the pages of the screens that a game goes round, its board's, its end's, the menu's, are kept from
// one game to the next, and not read again and again; those that a sitting has left behind are let go. The time that
// counts is that of frames listed: a game that draws nothing, as when it is minimised, lets go of nothing.
constexpr double KEPT_SECONDS = 60;

class Atlases {
public:
    Atlases() {
        for (const std::filesystem::path& index : Assets::List("art", ".atlas"))
            Read(index);
    }

    std::map<std::string, Sprite, std::less<>> m_sprites;
    std::deque<AtlasPage> m_pages;

private:
    void Read(std::filesystem::path index) {
        pugi::xml_document document;
        if (const pugi::xml_parse_result result = document.load_file(index.c_str()); !result)
            throw AssetError(index, 0, result.description());
        AtlasPage& page = m_pages.emplace_back(index.replace_extension(".png"));
        for (const pugi::xml_node entry : document.child("Atlas").children()) {
            const auto read = [&](const char* x, const char* y) {
                return glm::vec2(entry.attribute(x).as_float(), entry.attribute(y).as_float());
            };
            Sprite sprite{&page, Rect{read("u", "v"), read("du", "dv")}, read("width", "height")};
            std::istringstream(entry.attribute("slice").value()) >> sprite.m_lowBorder.x >> sprite.m_lowBorder.y >>
                sprite.m_highBorder.x >> sprite.m_highBorder.y;
            std::istringstream(entry.attribute("pixels").value()) >> sprite.m_pixels.x >> sprite.m_pixels.y;
            glm::vec2 low(0);
            glm::vec2 high(0);
            if (std::istringstream(entry.attribute("lit").value()) >> low.x >> low.y >> high.x >> high.y &&
                glm::all(glm::greaterThan(sprite.m_pixels, glm::vec2(0))))
                sprite.m_lit = Rect{low / sprite.m_pixels, (high - low) / sprite.m_pixels};
            m_sprites.emplace(entry.attribute("name").value(), sprite);
        }
    }
};

// Read when a sprite is first asked for.
std::optional<Atlases> s_atlases;

Atlases& GetAtlases() {
    if (!s_atlases)
        s_atlases.emplace();
    return *s_atlases;
}

} // namespace

const Sprite& Sprite::Get(std::string_view name) {
    const Atlases& atlases = GetAtlases();
    const auto found = atlases.m_sprites.find(name);
    if (found == atlases.m_sprites.end())
        throw std::invalid_argument(fmt::format("there is no sprite \"{}\"", name));
    return found->second;
}

void Sprite::LetGoOfUnusedPages() {
    const double listing = Texture::GetLastListing();
    if (!s_atlases || listing != Time::GetRealElapsed())
        return;
    for (AtlasPage& page : s_atlases->m_pages)
        page.LetGoIfListedBefore(listing - KEPT_SECONDS);
}

void Sprite::LetGoOfPageUnlessDrawn(const Sprite& sprite) {
    // Every sprite is on a page of the art.
    static_cast<AtlasPage*>(sprite.m_texture)->SetIsUnwanted();
}

size_t Sprite::CountLoadedPages() {
    return static_cast<size_t>(std::ranges::count_if(GetAtlases().m_pages, &AtlasPage::GetIsLoaded));
}

} // namespace glyph
