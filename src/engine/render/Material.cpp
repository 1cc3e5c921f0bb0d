/*
 * Turns a shader's name and its keywords into a linked GL program, and makes that program current
 * with a material's values. GetShared builds materials from descriptions and keeps them. Use gets
 * its program from GetProgram, which links one for each pairing of keywords and shader and lends
 * it to whichever materials ask for the same. SetKeyword and SetValue touch no GL: they drop what
 * Use had looked up, and the next Use finds it again.
 */
#include "engine/render/Material.h"

#include "core/Assets.h"
#include "core/Strings.h"
#include "engine/render/GlObject.h"
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

namespace glyph {
namespace {

constexpr std::string_view VERSION = "#version 300 es\n";
constexpr int MAX_LOG_LENGTH = 1024;

std::string GetFile(const std::string& shader) {
    return "shaders/" + shader + ".frag";
}

void AttachShader(GLuint program, GLenum stage, const std::string& prelude, const std::string& file) {
    const std::string source = fmt::format("{}{}\n#line 1\n{}", VERSION, prelude, Assets::Read(file));
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // It lasts for as long as the program holds it.
    glDeleteShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[MAX_LOG_LENGTH] = "";
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        throw AssetError(Assets::GetPath(file), 0, Trim(log));
    }
}

void Link(GLuint program, const std::string& defines, const std::string& shader) {
    const std::string file = GetFile(shader);
    AttachShader(program, GL_VERTEX_SHADER, "", "shaders/quad.vert");
    // The keywords come before the prelude, so that its code can test them too. The vertex shader
    // gets none.
    AttachShader(program, GL_FRAGMENT_SHADER, defines + Assets::Read("shaders/prelude.glsl"), file);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[MAX_LOG_LENGTH] = "";
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        throw AssetError(Assets::GetPath(file), 0, Trim(log));
    }
}

// How many programs have been linked, for what was found of one to be known as current.
uint64_t s_links = 0;

const GlObject& GetProgram(const std::string& shader, const std::string& defines) {
    static std::map<std::string, GlObject> programs;
    // Each define ends in a newline, so the shader's name cannot run into a keyword. The set sorts
    // the keywords, so the order they were enabled in makes no second program.
    GlObject& program = programs.try_emplace(defines + shader, GlObject::Kind::PROGRAM).first->second;
    if (program.Acquire()) {
        ++s_links;
        try {
            Link(program.GetName(), defines, shader);
        } catch (const AssetError&) {
            // The entry stays in the map, and would otherwise go on holding a program that did not
            // link.
            program.Release();
            throw;
        }
    }
    return program;
}

} // namespace

// The description is the key just as it is written: "card A B" and "card B A" are two materials,
// though they draw with one program. A change to a shared material shows wherever it is used.
const std::shared_ptr<Material>& Material::GetShared(std::string_view description) {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> materials;
    if (const auto found = materials.find(description); found != materials.end())
        return found->second;

    const std::vector<std::string_view> words = Split(description);
    const std::string shader(words.empty() ? "" : words.front());
    // Checked here, where no GL context is needed, so that a wrong name fails when it is asked for
    // and not at the first draw.
    if (const auto file = Assets::GetPath(GetFile(shader)); !std::filesystem::exists(file))
        throw AssetError(file, 0, "there is no such shader");
    auto material = std::make_shared<Material>(shader);
    for (const std::string_view keyword : std::span(words).subspan(1))
        material->SetKeyword(keyword, true);
    return materials.emplace(description, std::move(material)).first->second;
}

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    Renderer::RequestFrame();
    m_linked.reset();
    if (enabled)
        m_keywords.emplace(keyword);
    else
        m_keywords.erase(std::string(keyword));
}

void Material::SetValue(std::string_view name, glm::vec4 value) {
    Renderer::RequestFrame();
    // Use pairs locations with values by their place in the map. A new name may sort between two
    // old ones and shift those after it, so the locations cannot outlive the change.
    m_linked.reset();
    m_values[std::string(name)] = value;
}

void Material::Use(glm::vec2 targetSize, float time) const {
    if (!m_linked || !m_linked->m_program->GetIsCurrent() || m_linked->m_links != s_links) {
        std::string defines;
        for (const std::string& keyword : m_keywords)
            defines += "#define " + keyword + "\n";
        const GlObject& program = GetProgram(m_shader, defines);
        // The count is read after GetProgram, which may have raised it; an earlier reading would
        // make the next Use look everything up again.
        Linked& linked = m_linked.emplace(Linked{.m_program = &program, .m_links = s_links});
        linked.m_targetSize = glGetUniformLocation(program.GetName(), "u_targetSize");
        linked.m_time = glGetUniformLocation(program.GetName(), "u_time");
        // A name the shader does not have gives -1, which glUniform4fv ignores.
        for (const auto& [name, value] : m_values)
            linked.m_values.push_back(glGetUniformLocation(program.GetName(), name.c_str()));
    }
    // Another material of the same program may have set other values.
    glUseProgram(m_linked->m_program->GetName());
    glUniform2f(m_linked->m_targetSize, targetSize.x, targetSize.y);
    glUniform1f(m_linked->m_time, time);
    for (size_t index = 0; const auto& [name, value] : m_values)
        glUniform4fv(m_linked->m_values[index++], 1, &value.x);
}

} // namespace glyph
