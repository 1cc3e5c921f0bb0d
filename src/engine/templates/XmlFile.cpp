/*
 * Parses XML and turns offsets in its text into line numbers, so that errors can point at the
 * mistake.
 */
#include "engine/templates/XmlFile.h"

#include "core/Assets.h"

#include <fmt/core.h>

#include <algorithm>

namespace glyph {

XmlFile::XmlFile(const std::filesystem::path& assetName) : XmlFile(assetName, Assets::Read(assetName)) {}

// The text is kept because pugixml parses a copy of its own, and GetLine needs the original to
// count in.
XmlFile::XmlFile(std::filesystem::path name, std::string text) : m_name(std::move(name)), m_text(std::move(text)) {
    if (const auto result = m_document.load_buffer(m_text.data(), m_text.size()); !result)
        throw AssetError(m_name, GetLine(result.offset), result.description());
}

void XmlFile::Refuse(pugi::xml_node element, std::string_view reason) const {
    throw AssetError(m_name, GetLine(element.offset_debug()), reason);
}

std::string_view XmlFile::Require(pugi::xml_node element, const char* attribute) const {
    if (!element.attribute(attribute))
        Refuse(element, fmt::format("<{}> needs {}", element.name(), attribute));
    return element.attribute(attribute).value();
}

int XmlFile::GetLine(ptrdiff_t offset) const {
    const auto before = std::string_view(m_text).substr(0, std::max<ptrdiff_t>(offset, 0));
    return 1 + static_cast<int>(std::ranges::count(before, '\n'));
}

} // namespace glyph
