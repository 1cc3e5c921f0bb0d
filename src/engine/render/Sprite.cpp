#include "engine/render/Sprite.h"

#include "core/Assets.h"
#include "engine/render/Texture.h"

#include <pugixml.hpp>

namespace glyph {
namespace {

class Atlases {
public:
    Atlases() {
        for (const std::filesystem::path& index : Assets::List("art", ".atlas"))
            Read(index);
    }

    std::map<std::string, Sprite, std::less<>> m_sprites;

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
            m_sprites.emplace(entry.attribute("name").value(), sprite);
        }
    }

    std::deque<AtlasPage> m_pages;
};

} // namespace

const Sprite& Sprite::Get(std::string_view name) {
    static const Atlases atlases;
    const auto found = atlases.m_sprites.find(name);
    if (found == atlases.m_sprites.end())
        throw std::invalid_argument(fmt::format("there is no sprite \"{}\"", name));
    return found->second;
}

} // namespace glyph
