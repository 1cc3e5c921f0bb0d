#include "engine/render/Graphic.h"

#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {
namespace {

struct NamedMaterial {
    static NamedMaterial Parse(std::string_view text) { return {Material::GetShared(text)}; }
    std::shared_ptr<Material> m_material;
};

} // namespace

void Graphic::Describe(ComponentTable<Graphic>& table) {
    table.Field("colour", &Graphic::m_colour)
        .Field("alpha", &Graphic::SetAlpha)
        .Field("visible", &Graphic::m_isVisible)
        .Field("layer", &Graphic::SetLayer)
        .Field("order", &Graphic::SetOrder)
        .Field<NamedMaterial>(
            "material", [](Graphic& graphic, const NamedMaterial& named) { graphic.SetMaterial(named.m_material); })
        .Field("colourTwo", &Graphic::m_colourTwo)
        .Field("values", &Graphic::m_values)
        .Field("additive", &Graphic::m_isAdditive);
}

void Graphic::Declare(Wishes& wishes, DrawState&) const {
    if (m_isVisible)
        wishes.m_graphic = this;
}

const Material& Graphic::GetMaterialOr(const Material& own) const {
    return m_material ? *m_material : own;
}

Vertex Graphic::GetInk(const Painter& painter, const Colour& colour) const {
    Vertex ink{.m_colour = painter.Pack(colour), .m_colourTwo = painter.Pack(m_colourTwo), .m_values = m_values};
    if (m_isAdditive)
        ink.m_colour.a = 0;
    return ink;
}

void Graphic::InvalidateLayout() {
    GetNode().InvalidateLayout();
}

} // namespace glyph
