// How a graphic is shaded: a shader of assets/shaders, the keywords it is compiled with, and the values of its
// uniforms. Graphics that share a material and a texture can share a draw call; what differs from sprite to sprite
// goes in the graphic's colours and values instead.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glyph {

class GlObject;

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
    // What Use found of its program, kept until the keywords or values change, or a program is linked anew: a
    // material is used several times a frame, and finding its program and uniforms by name costs more than setting
    // them.
    struct Linked {
        const GlObject* m_program = nullptr;
        uint64_t m_links = 0;
        int m_targetSize = -1;
        int m_time = -1;
        // In the order of the values.
        std::vector<int> m_values;
    };

    std::string m_shader;
    std::set<std::string, std::less<>> m_keywords;
    std::map<std::string, glm::vec4> m_values;
    mutable std::optional<Linked> m_linked;
};

} // namespace glyph
