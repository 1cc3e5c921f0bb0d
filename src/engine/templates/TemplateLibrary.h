// Every template by name, and the way to make an instance of one. docs/templates.md gives the language.
#pragma once

#include "engine/scene/Node.h"

#include <filesystem>
#include <map>

namespace glyph {

class TemplateSource;

// Every operation here throws AssetError, with the file and line at fault.
class TemplateLibrary {
public:
    TemplateLibrary();
    ~TemplateLibrary();

    void AddFolder(const std::filesystem::path& folder);
    // As if it were the content of a file of that name.
    void AddText(std::filesystem::path name, std::string xml);

    bool Has(std::string_view name) const;
    // Compiled on first use.
    const Blueprint& GetBlueprint(std::string_view name);
    // Builds every template once, alone or as part of another, without running any hook.
    void CheckAll();

private:
    std::unique_ptr<TemplateSource> m_source;
    std::map<std::string, std::unique_ptr<Blueprint>, std::less<>> m_blueprints;
};

// The instance's root is named after the template. `prepare` sees it when it is whole, before any hook has run.
Node& Instantiate(std::string_view name, Node& parent, const std::function<void(Node&)>& prepare = {});

// The same, giving a component of the root.
template <class T>
T& Instantiate(std::string_view name, Node& parent) {
    return Instantiate(name, parent).Require<T>();
}

} // namespace glyph
