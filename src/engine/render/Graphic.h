// The base of everything that is drawn. A graphic fills its node's rectangle, on the board and in the interface alike.
#pragma once

#include "engine/math/Colour.h"
#include "engine/render/Drawable.h"

namespace glyph {

class KeptPaint;
class Material;
class Painter;
class PaintKey;
struct Vertex;

class Graphic : public Drawable {
public:
    static void Describe(ComponentTable<Graphic>& table);

    const Colour& GetColour() const { return m_colour; }
    void SetColour(const Colour& colour) { m_colour = colour; }
    void SetAlpha(float alpha) { m_colour.a = alpha; }

    // An invisible graphic keeps its preferred size, and its children still show.
    bool GetIsVisible() const { return m_isVisible; }
    void SetVisible(bool isVisible) { m_isVisible = isVisible; }

    const SortKey& GetSortKey() const { return m_key; }
    void SetLayer(SortingLayer layer) { m_key.m_layer = layer; }
    void SetOrder(int order) { m_key.m_order = order; }

    // Null for the graphic's own kind of shading.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    // What an image's or a particle's shader gets besides the colour. Unlike a material's values, these can differ
    // from sprite to sprite within one draw call.
    void SetColourTwo(const Colour& colour) { m_colourTwo = colour; }
    void SetValues(Vec4 values) { m_values = values; }
    // Its shading reads the clock, so that it looks different in every frame and a frame is drawn for each while it
    // shows.
    bool GetMovesWithTime() const { return m_movesWithTime; }
    void SetMovesWithTime(bool movesWithTime) { m_movesWithTime = movesWithTime; }

    // The size that shows all of it, for layouts.
    virtual float GetPreferredWidth() const { return 0; }
    virtual float GetPreferredHeight(float /*width*/) const { return 0; }

    void Declare(Wishes& wishes, DrawState& children) const override;
    virtual void Paint(const Painter& painter) const = 0;
    // As Paint does, but for a kind that keeps what it painted once it has stood still for a frame: that is given again
    // while nothing that reaches it has changed.
    void PaintKept(const Painter& painter) const;

    Graphic();
    ~Graphic() override;

protected:
    // All that the kind's own fields give its quads, for a kind that keeps what it painted: the painter, the fields
    // that every graphic has and the node's rectangle are added to it. False for a kind that keeps nothing.
    virtual bool AddPaintKey(PaintKey& /*key*/) const { return false; }
    const Material& GetMaterialOr(const Material& own) const;
    bool GetIsAdditive() const { return m_isAdditive; }
    // A vertex of that colour, with this graphic's second colour and values.
    Vertex GetInk(const Painter& painter, const Colour& colour) const;

    // Sets a field that the preferred size depends on. True when that changed it.
    template <class T>
    bool SetMeasured(T& field, const T& value) {
        if (field == value)
            return false;
        field = value;
        InvalidateLayout();
        return true;
    }

private:
    void InvalidateLayout();

    Colour m_colour;
    Colour m_colourTwo;
    Vec4 m_values{0};
    std::shared_ptr<Material> m_material;
    SortKey m_key;
    bool m_isVisible = true;
    // Adds its light to what is behind, instead of covering it.
    bool m_isAdditive = false;
    bool m_movesWithTime = false;
    mutable std::unique_ptr<KeptPaint> m_kept;
};

} // namespace glyph
