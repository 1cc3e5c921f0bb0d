// How a graphic is shaded: a shader of assets/shaders, the keywords it is compiled with, and the values of its
// uniforms. Graphics that share a material and a texture can share a draw call; what differs from sprite to sprite
// goes in the graphic's colours and values instead.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace glyph {

class Material {
public:
    // "card" stands for shaders/card.frag.
    explicit Material(std::string shader) : m_shader(std::move(shader)) {}

    // The one material of a shader's name and any keywords, as in "card GRADIENT SHINY". Throws AssetError.
    static const std::shared_ptr<Material>& GetShared(std::string_view description);

    // The shader sees an enabled keyword as a defined macro.
    void SetKeyword(std::string_view keyword, bool enabled);

    // Sets a vec4 uniform.
    void SetValue(std::string_view name, glm::vec4 value);

    // Whether its shader draws its texture, or a glyph of it, times the quad's colour and nothing more, so that a quad
    // whose colour is clear draws nothing.
    bool GetIsTintedTexture() const { return m_shader == "sprite" || m_shader == "glyph"; }

    // Makes this the material drawn with. Needs a GL context. Throws AssetError for a shader that does not compile.
    void Use(glm::vec2 targetSize, float time) const;

private:
    std::string m_shader;
    std::set<std::string, std::less<>> m_keywords;
    std::map<std::string, glm::vec4> m_values;
};

} // namespace glyph
