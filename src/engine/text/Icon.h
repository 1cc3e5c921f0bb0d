// One of the Material icons, by its name ("settings"), as large as fits the rectangle.
#pragma once

#include "engine/render/Graphic.h"

namespace glyph {

class Icon : public Graphic {
public:
    static void Describe(ComponentTable<Icon>& table);

    const std::string& GetIcon() const { return m_name.m_text; }
    // An empty name shows nothing and asks for no room. Throws std::invalid_argument for an unknown one.
    void SetIcon(std::string_view name);

    float GetPreferredWidth() const override { return m_name.m_glyph != 0 ? m_iconSize : 0; }
    float GetPreferredHeight(float) const override { return GetPreferredWidth(); }
    void Paint(const Painter& painter) const override;

protected:
    bool AddPaintKey(PaintKey& key) const override;

private:
    struct Name {
        static Name Parse(std::string_view text);
        bool operator==(const Name&) const = default;

        std::string m_text;
        uint32_t m_glyph = 0;
    };

    Name m_name;
    // What it prefers, and takes in a node that has no size.
    float m_iconSize = 24;
};

} // namespace glyph
