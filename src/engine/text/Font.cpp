/*
 * Loads typefaces, shapes text into glyphs and makes each glyph's picture when it is first asked
 * for. Shape uses HarfBuzz and yields glyph indices, which GetPicture takes; Rasterise then has
 * FreeType load the outline, Trace cut it into short edges, DistanceField measure them and
 * GlyphPage store the result. Glyph indices belong to one face, so a picture must come from the
 * same Font that shaped the text.
 */
#include "engine/text/Font.h"

#include "core/Assets.h"
#include "engine/text/DistanceField.h"
#include "engine/text/GlyphPage.h"

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>
#include <hb.h>

namespace glyph {
namespace {

// Ties texels to ems: GlyphPicture::REACH of 10/64 em comes to 10 texels.
constexpr float TEXELS_PER_EM = 64;

// The release function is part of the type, so the pointer needs no room for a deleter.
template <class T, auto DESTROY>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(DESTROY), DESTROY>>;

// Follows an outline, in texels, as short straight pieces.
struct Tracer {
    // Takes the points of a line, or of a quadratic or cubic curve, after its first.
    template <class... Points>
    int Follow(Points... points) {
        const std::array<Vec2, sizeof...(points) + 1> controls{m_pen, ToTexels(points)...};
        // A chord of 4 texels gives 1 + int(4 / 1.5) = 3 pieces, each about 1.33 long on a
        // straight line.
        const int pieces = 1 + static_cast<int>(glm::distance(m_pen, controls.back()) / DistanceField::PIECE_LENGTH);
        for (int piece = 1; piece <= pieces; ++piece) {
            auto blend = controls;
            // De Casteljau's scheme: neighbouring points are blended until one is left, which lies
            // on the curve at piece / pieces. The same loop serves lines, quadratics and cubics.
            for (size_t count = blend.size() - 1; count > 0 && piece < pieces; --count) {
                for (size_t i = 0; i < count; ++i)
                    blend[i] = Lerp(blend[i], blend[i + 1], static_cast<float>(piece) / pieces);
            }
            // The last piece ends on the given point itself, free of rounding, so that loops close
            // exactly.
            const Vec2 next = piece < pieces ? blend.front() : controls.back();
            m_edges.push_back({std::exchange(m_pen, next), next});
        }
        // Zero tells FreeType to carry on with the outline.
        return 0;
    }
    Vec2 ToTexels(const FT_Vector* point) const { return Vec2(point->x, point->y) * m_scale; }

    float m_scale;
    Vec2 m_pen{0};
    std::vector<DistanceField::Edge> m_edges;
};

std::vector<DistanceField::Edge> Trace(FT_Outline& outline, float scale) {
    using Point = const FT_Vector*;
    const FT_Outline_Funcs steps{
        [](Point to, void* self) {
            // A new contour only moves the pen. FreeType closes each contour with a line back to
            // its start, which gives the closed loops that DistanceField needs.
            static_cast<Tracer*>(self)->m_pen = static_cast<Tracer*>(self)->ToTexels(to);
            return 0;
        },
        [](Point to, void* self) { return static_cast<Tracer*>(self)->Follow(to); },
        [](Point a, Point to, void* self) { return static_cast<Tracer*>(self)->Follow(a, to); },
        [](Point a, Point b, Point to, void* self) { return static_cast<Tracer*>(self)->Follow(a, b, to); }};
    Tracer tracer{scale};
    FT_Outline_Decompose(&outline, &steps, &tracer);
    return std::move(tracer.m_edges);
}

} // namespace

// FreeType reads the glyphs' outlines, and HarfBuzz chooses and spaces them.
struct Font::Face {
    // Members are destroyed in reverse order, so the library has to stand before the face that
    // belongs to it.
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

// The fallback is loaded when a character is first missing from the text face, and is returned
// even if it lacks the character too.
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

    FT_Face outlines = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &outlines) != 0)
        throw AssetError(file, 0, "cannot be read as a font");
    m_face->m_outlines.reset(outlines);

    // These two handles end with the constructor; HarfBuzz counts references, so the font keeps
    // what it needs.
    const Owned<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.c_str()));
    const Owned<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), 0));
    m_face->m_shaper.reset(hb_font_create(face.get()));
}

Font::~Font() = default;

std::vector<ShapedGlyph> Font::Shape(std::u32string_view text, bool ligatures) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), length, 0, length);
    // Set before the guess, which only fills in what is still unset.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    const hb_feature_t feature{HB_TAG('l', 'i', 'g', 'a'), ligatures, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(m_face->m_shaper.get(), buffer.get(), &feature, 1);

    // HarfBuzz's default scale is the face's own units, so dividing gives ems: an advance of 600
    // in a face of 1000 units is 0.6.
    const float em = m_face->m_outlines->units_per_EM;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), nullptr);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs(hb_buffer_get_length(buffer.get()));
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // Clusters are positions in the UTF-32 text, so they serve directly as character indices.
        glyphs[i] = {infos[i].codepoint, static_cast<int>(infos[i].cluster), places[i].x_advance / em,
                     glm::vec2(places[i].x_offset, places[i].y_offset) / em};
    }
    return glyphs;
}

const GlyphPicture& Font::GetPicture(uint32_t glyph) {
    const auto found = m_pictures.find(glyph);
    // Empty pictures are kept as well, so a space is tried once. References into an unordered_map
    // outlast its growth, so callers may hold on to the result.
    return found != m_pictures.end() ? found->second : m_pictures[glyph] = Rasterise(glyph);
}

GlyphPicture Font::Rasterise(uint32_t glyph) {
    FT_Face face = m_face->m_outlines.get();
    // Without scaling the outline comes in font units, which Trace turns into texels: 500 of 1000
    // units become 32. A glyph with no points, such as a space, gets a picture with a null page.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0 || face->glyph->outline.n_points == 0)
        return {};
    const DistanceField field = DistanceField::Make(Trace(face->glyph->outline, TEXELS_PER_EM / face->units_per_EM),
                                                    GlyphPicture::REACH * TEXELS_PER_EM);
    const GlyphPage::Place place = GlyphPage::Add(field.m_size, field.m_texels.data());
    return {place.m_page, {Vec2(field.m_corner) / TEXELS_PER_EM, Vec2(field.m_size) / TEXELS_PER_EM}, place.m_uv};
}

} // namespace glyph
