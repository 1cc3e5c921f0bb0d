// The templates and styles as they are written, and their expansion into plain elements. docs/templates.md gives the
// language.
#pragma once

#include "engine/templates/XmlFile.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace glyph {

struct XmlPlace {
    [[noreturn]] void Refuse(std::string_view reason) const { m_file->Refuse(m_element, reason); }

    const XmlFile* m_file;
    pugi::xml_node m_element;
};

// One node of a template, with every style, parameter, slot and nested template worked in.
struct Element {
    struct Attribute {
        std::string m_name;
        std::string m_value;
        XmlPlace m_place;
    };

    XmlPlace m_place;
    // In rising precedence. "class" and "ref" add up; of the others the last counts.
    std::vector<Attribute> m_attributes;
    std::vector<Element> m_children;
    std::string m_slot;
};

class TemplateSource {
public:
    void Add(std::unique_ptr<XmlFile> file);
    bool Has(std::string_view name) const { return m_templates.contains(name); }
    // Throws AssetError.
    Element Expand(std::string_view name) const;
    // The templates that no other one is built from.
    std::vector<std::string> GetOutermost() const;

private:
    using Attributes = std::vector<Element::Attribute>;
    struct Scope;

    Element ExpandTemplate(std::string_view name, Attributes attributes, std::vector<Element> children,
                           const Scope* outer) const;
    void ExpandElement(XmlPlace place, Scope& scope, std::vector<Element>& output) const;
    Attributes ReadAttributes(XmlPlace place, const Scope& scope, int styleDepth = 0) const;

    std::vector<std::unique_ptr<XmlFile>> m_files;
    std::map<std::string, XmlPlace, std::less<>> m_templates;
    std::map<std::string, XmlPlace, std::less<>> m_styles;
};

} // namespace glyph
