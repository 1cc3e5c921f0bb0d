// Packs the pictures of one art folder into a page and its index.
// Usage: glyph-atlas OUTPUT-WITHOUT-EXTENSION [NAME SVG PNG]...
#include <fmt/core.h>
#include <pugixml.hpp>
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Cells start on a grid of this step, and a picture's edge is repeated this far around it. The smallest mipmap is a
// sixteenth of the page, so no level mixes two pictures.
constexpr int GUTTER = 16;
constexpr int MAX_PAGE_SIDE = 4096;

struct Picture {
    std::string m_name;
    pugi::xml_document m_source;
    int m_width = 0;
    int m_height = 0;
    // The memory comes from stb_image, so its own function has to free it.
    std::unique_ptr<uint32_t, void (*)(void*)> m_pixels{nullptr, stbi_image_free};
};

struct Page {
    int m_width = 0;
    int m_height = 0;
    // In grid steps, one for each picture.
    std::vector<stbrp_rect> m_cells;
};

Picture Load(const char* name, const char* svg, const char* png) {
    Picture picture{name};
    // A missing svg element or width reads as 0 in pugixml, so the one comparison covers a wrong
    // root, an absent width and a width of 0.
    if (!picture.m_source.load_file(svg) || picture.m_source.child("svg").attribute("width").as_float() <= 0)
        throw std::runtime_error(fmt::format("{}: is not an SVG file with a width and a height", svg));
    picture.m_pixels.reset(
        reinterpret_cast<uint32_t*>(stbi_load(png, &picture.m_width, &picture.m_height, nullptr, 4)));
    if (!picture.m_pixels)
        throw std::runtime_error(fmt::format("{}: {}", png, stbi_failure_reason()));
    return picture;
}

// Tries every width, and keeps the page of least area.
Page Pack(const std::vector<Picture>& pictures) {
    // Rounds up to whole steps and adds one step of border on each side: 100 pixels take 7 steps
    // plus 2, so 9 steps or 144 pixels.
    const auto steps = [](int pixels) { return (pixels + GUTTER - 1) / GUTTER + 2; };
    std::vector<stbrp_rect> cells;
    for (const Picture& picture : pictures)
        cells.push_back({.w = steps(picture.m_width), .h = steps(picture.m_height)});

    Page best;
    for (int width = 1; width <= MAX_PAGE_SIDE / GUTTER; ++width) {
        stbrp_context context;
        std::vector<stbrp_node> nodes(width);
        stbrp_init_target(&context, width, MAX_PAGE_SIDE / GUTTER, nodes.data(), width);
        // This fills in positions but keeps sizes and order, so the same cells serve for every
        // width and still match the pictures by index.
        if (!stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size())))
            continue;
        Page page{width * GUTTER, 0, cells};
        for (const stbrp_rect& cell : cells)
            page.m_height = std::max(page.m_height, (cell.y + cell.h) * GUTTER);
        // No cells means that nothing has fitted yet. On equal areas the earlier, narrower page
        // stays. The largest area, 4096 by 4096, fits an int.
        if (best.m_cells.empty() || page.m_width * page.m_height < best.m_width * best.m_height)
            best = std::move(page);
    }
    if (best.m_cells.empty())
        throw std::runtime_error("the pictures of this folder do not fit one page; move some to another folder");
    return best;
}

// Fills the whole cell, border included. For a height of 100 in a cell of 144 rows, rows 0 to 15
// repeat the first, 16 to 115 are the picture, and 116 to 143 repeat the last.
void Paste(const Picture& picture, const stbrp_rect& cell, int pageWidth, std::vector<uint32_t>& pixels) {
    for (int y = 0; y < cell.h * GUTTER; ++y) {
        const uint32_t* row =
            picture.m_pixels.get() + std::clamp(y - GUTTER, 0, picture.m_height - 1) * picture.m_width;
        for (int x = 0; x < cell.w * GUTTER; ++x)
            pixels[(cell.y * GUTTER + y) * pageWidth + cell.x * GUTTER + x] =
                row[std::clamp(x - GUTTER, 0, picture.m_width - 1)];
    }
}

void Describe(const Picture& picture, const stbrp_rect& cell, const Page& page, pugi::xml_node sprite) {
    const pugi::xml_node svg = picture.m_source.child("svg");
    const auto share = [](int pixels, int whole) { return static_cast<double>(pixels) / whole; };
    sprite.append_attribute("name") = picture.m_name.c_str();
    sprite.append_attribute("u") = share((cell.x + 1) * GUTTER, page.m_width);
    // Rows run down but v runs up from the page's bottom, so this is the picture's lower edge: in
    // a page 256 high, a picture 100 high in the top cell ends at row 116, and v is 1 - 116 / 256,
    // about 0.547.
    sprite.append_attribute("v") = 1 - share((cell.y + 1) * GUTTER + picture.m_height, page.m_height);
    sprite.append_attribute("du") = share(picture.m_width, page.m_width);
    sprite.append_attribute("dv") = share(picture.m_height, page.m_height);
    sprite.append_attribute("width") = svg.attribute("width").as_float();
    sprite.append_attribute("height") = svg.attribute("height").as_float();
    sprite.append_attribute("slice") = svg.attribute("data-slice").value();
    // The box of its pixels that are not clear, in pixels from its bottom left, as "left bottom right top": outside
    // it, it shows nothing.
    int left = picture.m_width;
    // The box starts inside out, so the first pixel that is not clear sets all four sides, and a
    // clear picture leaves left beyond right.
    int right = 0;
    int top = picture.m_height;
    int bottom = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(picture.m_pixels.get());
    for (int y = 0; y < picture.m_height; ++y) {
        for (int x = 0; x < picture.m_width; ++x) {
            // Red, green, blue and alpha.
            if (bytes[(y * picture.m_width + x) * 4 + 3] == 0)
                continue;
            std::tie(left, right) = std::pair(std::min(left, x), std::max(right, x + 1));
            std::tie(top, bottom) = std::pair(std::min(top, y), std::max(bottom, y + 1));
        }
    }
    sprite.append_attribute("pixels") = fmt::format("{} {}", picture.m_width, picture.m_height).c_str();
    // Flips the rows: in a picture 100 high, lit rows 10 to 19 give a bottom of 80 and a top of
    // 90. The formatted text lives until the statement ends, long enough for pugixml to copy it.
    sprite.append_attribute("lit") =
        left < right
            ? fmt::format("{} {} {} {}", left, picture.m_height - bottom, right, picture.m_height - top).c_str()
            : "0 0 0 0";
}

void Write(const std::vector<Picture>& pictures, const std::string& output) {
    const Page page = Pack(pictures);
    // Pixels outside the cells keep the 0 they start with, which is clear.
    std::vector<uint32_t> pixels(page.m_width * page.m_height);
    pugi::xml_document index;
    pugi::xml_node atlas = index.append_child("Atlas");
    for (size_t i = 0; i < pictures.size(); ++i) {
        Paste(pictures[i], page.m_cells[i], page.m_width, pixels);
        Describe(pictures[i], page.m_cells[i], page, atlas.append_child("Sprite"));
    }
    // Unfiltered rows are the quickest to read back.
    stbi_write_force_png_filter = 0;
    // A stride of 0 means rows without padding. If the page cannot be written, the index is not
    // tried.
    if (!stbi_write_png((output + ".png").c_str(), page.m_width, page.m_height, 4, pixels.data(), 0) ||
        !index.save_file((output + ".atlas").c_str()))
        throw std::runtime_error(output + ": cannot be written");
}

} // namespace

int main(int count, char** arguments) try {
    // The program and the output make 2, and each picture adds 3: 5, 8 and 11 are right, and 2 is
    // turned away for having no picture.
    if (count < 5 || count % 3 != 2)
        throw std::runtime_error("usage: glyph-atlas OUTPUT [NAME SVG PNG]...");
    std::vector<Picture> pictures;
    for (int i = 2; i < count; i += 3)
        pictures.push_back(Load(arguments[i], arguments[i + 1], arguments[i + 2]));
    Write(pictures, arguments[1]);
} catch (const std::exception& error) {
    fmt::print(stderr, "glyph-atlas: {}\n", error.what());
    return 1;
}
