/*
 * Files the templates and styles of XML files by name, and expands a template into a tree of plain
 * elements. ExpandTemplate binds one use's parameters and children in a Scope and passes the
 * template's element to ExpandElement, which comes back to ExpandTemplate when a tag names another
 * template. The scopes of nested uses are chained by pointers to locals of the calls still
 * running, so none may be kept after its call. What is stored and put out carries the place where
 * it was written, so that a refusal can name the file and line.
 */
#include "engine/templates/TemplateSource.h"

#include "core/Assets.h"
#include "core/Strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

namespace glyph {
namespace {

// A style may lead to a chain of eight, counting itself. A style built on itself runs into this
// limit and is refused instead of recursing without end.
constexpr int MAX_STYLE_DEPTH = 8;

bool GetIs(pugi::xml_node element, std::string_view tag) {
    return element.name() == tag;
}

// Just the empty text and exactly "false" count as unset, so "0" and "no" are set.
bool GetIsSet(std::string_view value) {
    return !value.empty() && value != "false";
}

// Removes the attribute and gives its last value.
std::optional<std::string> Take(std::vector<Element::Attribute>& attributes, std::string_view name) {
    std::optional<std::string> value;
    // Later entries overwrite earlier ones: with "a" from a style and "b" from the element itself,
    // "b" is returned and both entries are gone.
    std::erase_if(attributes, [&](const Element::Attribute& attribute) {
        if (attribute.m_name == name)
            value = attribute.m_value;
        return attribute.m_name == name;
    });
    return value;
}

// A tag equal to the template's own name is passed over, because inside that template it means the
// component and is no use of the template. The views point into the parsed documents, which
// m_files keeps alive.
void CollectTags(pugi::xml_node element, std::string_view own, std::set<std::string_view>& tags) {
    if (element.name() != own)
        tags.insert(element.name());
    for (const auto child : element.children())
        CollectTags(child, own, tags);
}

} // namespace

// One use of a template: its parameters' values, and the children that wait for its slots.
struct TemplateSource::Scope {
    // Asks the whole chain of uses. If A holds B and B holds <A>, that inner <A> counts as within
    // A and becomes a component, which ends the recursion.
    bool GetIsWithin(std::string_view name) const { return m_name == name || (m_outer && m_outer->GetIsWithin(name)); }

    // Replaces each $name and ${name}.
    std::string Substitute(std::string_view text, XmlPlace place) const {
        std::string result;
        for (size_t i = 0; i < text.size();) {
            // With size at 24, "${size}px" gives start 2 and end 6, looks up "size", goes on at 7
            // after the brace and yields "24px". Names are letters only, so "$size2" is size
            // followed by a 2, while "$sizepx" would look for sizepx.
            const bool isBraced = text.substr(i).starts_with("${");
            const size_t start = i + 1 + isBraced;
            size_t end = start;
            while (text[i] == '$' && end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])))
                ++end;
            // Reached for ordinary characters and for a $ that no letter follows, so "$5" stays as
            // it is.
            if (end == start) {
                result += text[i++];
                continue;
            }
            const auto parameter = m_parameters.find(text.substr(start, end - start));
            if (parameter == m_parameters.end())
                place.Refuse(fmt::format("{} has no parameter {}", m_name, text.substr(start, end - start)));
            // The value is not scanned again, so a $ inside it stays literal.
            result += parameter->second;
            i = end + isBraced;
        }
        return result;
    }

    std::string_view m_name;
    // The use in whose template this one is written, or null for the template that Expand was
    // asked for.
    const Scope* m_outer;
    std::map<std::string, std::string, std::less<>> m_parameters;
    std::vector<Element> m_children;
};

void TemplateSource::Add(std::unique_ptr<XmlFile> added) {
    // Places keep a pointer to the file. It stays good while m_files grows, because the vector
    // moves the unique_ptrs and not the files.
    const XmlFile& file = *m_files.emplace_back(std::move(added));
    const auto define = [&file](auto& definitions, std::string_view name, pugi::xml_node element) {
        // emplace leaves an existing entry alone, so the message can name the file that defined it
        // first.
        if (const auto [first, isNew] = definitions.emplace(name, XmlPlace{&file, element}); !isNew)
            file.Refuse(element, fmt::format("{} is also in {}", name, first->second.m_file->GetName().string()));
    };

    // Such a file is a single template named after itself: "ui/Badge.xml" defines Badge.
    if (!GetIs(file.GetRoot(), "Templates"))
        return define(m_templates, file.GetName().stem().string(), file.GetRoot());
    for (const auto element : file.GetRoot().children()) {
        if (!GetIs(element, "Template") && !GetIs(element, "Style"))
            file.Refuse(element, "expected <Template> or <Style>");
        // The two kinds have separate maps, so a style may share its name with a template.
        define(GetIs(element, "Style") ? m_styles : m_templates, file.Require(element, "name"), element);
    }
}

Element TemplateSource::Expand(std::string_view name) const {
    if (!Has(name))
        throw AssetError("templates", 0, fmt::format("there is no template {}", name));
    Element root = ExpandTemplate(name, {}, {}, nullptr);
    root.m_attributes.push_back({"name", std::string(name), root.m_place});
    return root;
}

// A tag counts as a use even under an "if" that may leave it out, since the written XML is
// searched and not the expansion.
std::vector<std::string> TemplateSource::GetOutermost() const {
    std::set<std::string_view> used;
    for (const auto& [name, place] : m_templates)
        CollectTags(place.m_element, name, used);
    std::vector<std::string> names;
    for (const auto& [name, place] : m_templates) {
        if (!used.contains(name))
            names.push_back(name);
    }
    return names;
}

// The name must be known, as the lookup is not checked; both callers ask Has first. The attributes
// and children were already expanded in the scope of the use, so they hold no parameters of this
// template.
Element TemplateSource::ExpandTemplate(std::string_view name, Attributes attributes, std::vector<Element> children,
                                       const Scope* outer) const {
    XmlPlace place = m_templates.find(name)->second;
    Scope scope{name, outer, {}, std::move(children)};
    // A file's root that is not a <Template> declares no parameters, so all attributes given to it
    // go on to the root element.
    if (GetIs(place.m_element, "Template")) {
        // A default may use the parameters declared before it.
        for (const auto parameter : place.m_element.attributes()) {
            if (parameter.name() == std::string_view("name"))
                continue;
            // Taking the parameters out leaves only what is meant for the root. For <Template
            // name="Badge" size="24" half="$size">, a use with size="30" gets half 30 too, since
            // size is bound first; a default that names a later parameter is refused.
            const auto given = Take(attributes, parameter.name());
            scope.m_parameters[parameter.name()] = given ? *given : scope.Substitute(parameter.value(), place);
        }
        if (!place.m_element.first_child() || place.m_element.first_child().next_sibling())
            place.Refuse("a template holds exactly one element");
        place.m_element = place.m_element.first_child();
    }

    std::vector<Element> roots;
    ExpandElement(place, scope, roots);
    // The count is also wrong when the root is a <Slot> that is given no child or several.
    if (roots.size() != 1)
        place.Refuse("a template's root cannot be left out");
    Element root = std::move(roots.front());
    // The last value counts, so this name beats the one the root was written with, and the
    // attributes of the use beat both: <Badge name="New"/> is called New, and a plain <Badge/> is
    // called Badge.
    root.m_attributes.push_back({"name", std::string(name), place});
    std::ranges::move(attributes, std::back_inserter(root.m_attributes));
    // Slots have taken their children by now. Those left without a slot name go after the root's
    // own children; one that still names a slot asked for something that was not there.
    for (Element& child : scope.m_children) {
        if (!child.m_slot.empty())
            child.m_place.Refuse(fmt::format("{} has no slot {}", name, child.m_slot));
        root.m_children.push_back(std::move(child));
    }
    return root;
}

// Adds nothing for an element that is left out, one element for a normal tag, and for a <Slot> as
// many as were waiting for it.
void TemplateSource::ExpandElement(XmlPlace place, Scope& scope, std::vector<Element>& output) const {
    if (place.m_element.type() != pugi::node_element)
        place.Refuse("text belongs in an attribute");
    Attributes attributes = ReadAttributes(place, scope);
    // Decided before the children are looked at, so what lies inside an element that is left out
    // is not expanded or checked.
    if (!GetIsSet(Take(attributes, "if").value_or("true")) || GetIsSet(Take(attributes, "unless").value_or("")))
        return;
    const std::string slot = Take(attributes, "slot").value_or("");

    const std::string_view tag = place.m_element.name();
    if (tag == "Slot") {
        const std::string name = Take(attributes, "name").value_or("");
        // The children that stay come first and the matching ones form the returned tail, both in
        // their written order. They are moved out and erased, so a second slot of the same name
        // finds nothing.
        const auto taken = std::ranges::stable_partition(
            scope.m_children, [&name](const Element& child) { return child.m_slot != name; });
        // The child's old slot name has served its purpose. It gets the one on the <Slot> itself,
        // which lets a template hand children on to a slot of a template that it uses.
        for (Element& child : taken)
            output.emplace_back(std::move(child)).m_slot = slot;
        scope.m_children.erase(taken.begin(), taken.end());
        return;
    }

    // Children are expanded in the scope where they are written, before a nested template receives
    // them, so their $names mean the parameters of the writer.
    std::vector<Element> children;
    for (const auto child : place.m_element.children())
        ExpandElement({place.m_file, child}, scope, children);

    // Within a template, its own name means the component of that name.
    if (Has(tag) && !scope.GetIsWithin(tag)) {
        output.push_back(ExpandTemplate(tag, std::move(attributes), std::move(children), &scope));
        // The node is now placed at its use instead of the template's definition, while its
        // attributes keep their own places.
        output.back().m_place = place;
    } else {
        // Put in front, where precedence is lowest, so that a written name replaces the tag. A
        // written class adds to the tag's.
        attributes.insert(attributes.begin(), {"name", std::string(tag), place});
        if (tag != "Node")
            attributes.insert(attributes.begin(), {"class", std::string(tag), place});
        output.push_back({place, std::move(attributes), std::move(children)});
    }
    output.back().m_slot = slot;
}

// Styles go in before the element's own attributes, so the element overrides its styles and a
// later style overrides an earlier one. The scope is passed along, so a style's $names are looked
// up in the template that uses it.
TemplateSource::Attributes TemplateSource::ReadAttributes(XmlPlace place, const Scope& scope, int styleDepth) const {
    Attributes attributes;
    const std::string styles = scope.Substitute(place.m_element.attribute("style").value(), place);
    for (const auto name : Split(styles)) {
        const auto style = m_styles.find(name);
        if (style == m_styles.end() || styleDepth == MAX_STYLE_DEPTH)
            place.Refuse(fmt::format("the style {} is unknown, or built on itself", name));
        std::ranges::move(ReadAttributes(style->second, scope, styleDepth + 1), std::back_inserter(attributes));
    }

    for (const auto attribute : place.m_element.attributes()) {
        const std::string_view name = attribute.name();
        const std::string_view written = attribute.value();
        // The style list is already worked in, and a style's "name" is what it is called, which
        // must not rename the node.
        if (name == "style" || (name == "name" && styleDepth > 0))
            continue;
        // An "if" is kept even when it comes out empty, because without it ExpandElement would
        // fall back to "true" and show the element.
        std::string value = scope.Substitute(written, place);
        // A parameter that was left empty sets nothing.
        if (!value.empty() || written.empty() || name == "if")
            attributes.push_back({std::string(name), std::move(value), place});
    }
    return attributes;
}

} // namespace glyph
