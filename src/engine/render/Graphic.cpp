/*
 * Gives every graphic its shared fields, and decides whether it is painted afresh or its recorded
 * quads are given again. PaintKept gathers all that shapes the quads into a key and compares it
 * with the one from the last call. A kind that adds no key is painted directly each time.
 */
#include "engine/render/Graphic.h"

#include "engine/render/KeptPaint.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/scene/ComponentTable.h"

namespace glyph {
namespace {

struct NamedMaterial {
    // Wraps the pointer so that the table can read a material by its name.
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

// Both are defined here because destroying the kept paint needs its full type, which the header
// only declares.
Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::PaintKept(const Painter& painter) const {
    PaintKey key;
    if (!AddPaintKey(key))
        return Paint(painter);
    painter.AddTo(key);
    key.Add(m_colour).Add(m_colourTwo).Add(m_values).Add(m_material.get()).Add(m_isAdditive).Add(GetNode().GetRect());
    if (!m_kept)
        m_kept = std::make_unique<KeptPaint>();
    if (!(m_kept->m_key == key)) {
        // What changes in every frame, as a thing that slides does, is not worth recording until it stands still.
        m_kept->Clear();
        m_kept->m_key = key;
        return Paint(painter);
    }
    // A graphic that stands still stores its key in the first frame, is recorded in the second and
    // is given from the record from the third on.
    if (m_kept->GetIsKept())
        return painter.Give(*m_kept);
    Paint(painter.Keeping(*m_kept));
    m_kept->Keep();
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
    // This comes after packing, so the other channels keep what Pack made of the original alpha.
    if (m_isAdditive)
        ink.m_colour.a = 0;
    return ink;
}

void Graphic::InvalidateLayout() {
    GetNode().InvalidateLayout();
}

} // namespace glyph
