// An XML asset that can say where a mistake is. Templates, clips and scripts are all read through it.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glyph {

class XmlFile {
public:
    // Both throw AssetError.
    explicit XmlFile(const std::filesystem::path& assetName);
    XmlFile(std::filesystem::path name, std::string text);

    const std::filesystem::path& GetName() const { return m_name; }
    pugi::xml_node GetRoot() const { return m_document.document_element(); }

    // Throws AssetError with the element's line.
    [[noreturn]] void Refuse(pugi::xml_node element, std::string_view reason) const;
    // Refuses an element that lacks the attribute.
    std::string_view Require(pugi::xml_node element, const char* attribute) const;

    // Runs a step that reads the element's values, and refuses the element when one of them is bad.
    template <class Step>
    auto Reading(pugi::xml_node element, Step step) const {
        try {
            return step();
        } catch (const std::logic_error& error) {
            Refuse(element, error.what());
        }
    }

private:
    int GetLine(ptrdiff_t offset) const;

    std::filesystem::path m_name;
    std::string m_text;
    pugi::xml_document m_document;
};

} // namespace glyph
