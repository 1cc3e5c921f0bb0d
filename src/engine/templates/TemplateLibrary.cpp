/*
 * Gathers template sources from folders or text, and compiles each template into a blueprint the
 * first time it is asked for. Instantiate goes through the active world's library, so later
 * instances reuse that blueprint.
 */
#include "engine/templates/TemplateLibrary.h"

#include "core/Assets.h"
#include "engine/scene/World.h"
#include "engine/templates/Blueprint.h"
#include "engine/templates/TemplateSource.h"

namespace glyph {

TemplateLibrary::TemplateLibrary() : m_source(std::make_unique<TemplateSource>()) {}

TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::AddFolder(const std::filesystem::path& folder) {
    for (const auto& file : Assets::List(folder, ".xml"))
        m_source->Add(std::make_unique<XmlFile>(file));
}

void TemplateLibrary::AddText(std::filesystem::path name, std::string xml) {
    m_source->Add(std::make_unique<XmlFile>(std::move(name), std::move(xml)));
}

bool TemplateLibrary::Has(std::string_view name) const {
    return m_source->Has(name);
}

const Blueprint& TemplateLibrary::GetBlueprint(std::string_view name) {
    auto entry = m_blueprints.find(name);
    // Expansion and compilation run before the entry is added, so a template that throws is not
    // remembered. The unique_ptr keeps a blueprint's address fixed, which the nodes built from it
    // rely on.
    if (entry == m_blueprints.end())
        entry =
            m_blueprints.emplace(name, std::make_unique<Blueprint>(Blueprint::Compile(m_source->Expand(name)))).first;
    return *entry->second;
}

void TemplateLibrary::CheckAll() {
    // Needs an active scene to build in. The first mistake throws and ends the check.
    for (const std::string& name : m_source->GetOutermost())
        GetBlueprint(name).Rehearse(World::Get().GetActiveScene());
}

Node& Instantiate(std::string_view name, Node& parent, const std::function<void(Node&)>& prepare) {
    return World::Get().GetTemplates().GetBlueprint(name).Instantiate(parent, prepare);
}

} // namespace glyph
