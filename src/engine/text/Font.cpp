#include "engine/text/Font.h"

#include "core/Assets.h"
#include "engine/text/GlyphPage.h"

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <hb.h>

namespace glyph {
namespace {

constexpr int TEXELS_PER_EM = 64;

template <class T, auto DESTROY>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(DESTROY), DESTROY>>;

} // namespace

// FreeType draws the glyphs, and HarfBuzz chooses and spaces them.
struct Font::Face {
    Owned<FT_LibraryRec_, FT_Done_FreeType> m_library;
    Owned<FT_FaceRec_, FT_Done_Face> m_outlines;
    Owned<hb_font_t, hb_font_destroy> m_shaper;
};

Font& Font::GetText() {
    static Font font("Quicksand-Bold");
    return font;
}

Font& Font::GetIcons() {
    static Font font("MaterialIcons-Regular");
    return font;
}

Font& Font::GetFor(char32_t character) {
    hb_codepoint_t glyph = 0;
    if (hb_font_get_nominal_glyph(GetText().m_face->m_shaper.get(), character, &glyph))
        return GetText();
    static Font fallback("DejaVuSans-Bold");
    return fallback;
}

Font::Font(std::string_view name) : m_face(std::make_unique<Face>()) {
    const std::filesystem::path file = Assets::GetPath(fmt::format("fonts/{}.ttf", name));
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    m_face->m_library.reset(library);
    const FT_Int spread = std::lround(GlyphPicture::REACH * TEXELS_PER_EM);
    FT_Property_Set(library, "bsdf", "spread", &spread);

    FT_Face outlines = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &outlines) != 0)
        throw AssetError(file, 0, "cannot be read as a font");
    m_face->m_outlines.reset(outlines);
    FT_Set_Pixel_Sizes(outlines, 0, TEXELS_PER_EM);

    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    m_face->m_shaper.reset(hb_font_create(face.get()));
}

Font::~Font() = default;

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text, bool ligatures) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), length, 0, length);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    const hb_feature_t feature{HB_TAG('l', 'i', 'g', 'a'), ligatures, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(m_face->m_shaper.get(), buffer.get(), &feature, 1);

    const float em = m_face->m_outlines->units_per_EM;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), nullptr);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs(hb_buffer_get_length(buffer.get()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        glyphs[i] = {infos[i].codepoint, static_cast<int>(infos[i].cluster), places[i].x_advance / em,
                     glm::vec2(places[i].x_offset, places[i].y_offset) / em};
    }
    return glyphs;
}

const GlyphPicture& Font::GetPicture(uint32_t glyph) {
    const auto found = m_pictures.find(glyph);
    return found != m_pictures.end() ? found->second : m_pictures[glyph] = Rasterise(glyph);
}

GlyphPicture Font::Rasterise(uint32_t glyph) {
    // The field is taken from a drawn glyph, where overlapping contours have already merged.
    FT_GlyphSlot slot = m_face->m_outlines->glyph;
    if (FT_Load_Glyph(m_face->m_outlines.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0 ||
        slot->bitmap.rows == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0)
        return {};
    const glm::ivec2 size(slot->bitmap.width, slot->bitmap.rows);
    const GlyphPage::Place place = GlyphPage::Add(size, slot->bitmap.buffer, slot->bitmap.pitch);
    const glm::vec2 corner(slot->bitmap_left, slot->bitmap_top - size.y);
    return {place.m_page, Rect{corner / float{TEXELS_PER_EM}, glm::vec2(size) / float{TEXELS_PER_EM}}, place.m_uv};
}

} // namespace glyph
