/*
 * Checks that graphics which keep what they painted give the same draw list as ones that paint
 * afresh, after each of a table of changes. A table row pairs a description with a function that
 * changes whichever scene it is given, mostly by parsing a field from text as SetField does. For
 * each row the test batches one scene, changes it and an idle twin alike, then shows the twin in
 * its place and batches again. GetContents turns each list into byte strings, so that lists are
 * compared exactly, batch by batch and in order.
 */
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentType.h"
#include "engine/text/Label.h"
#include "support/Stage.h"

#include <cstring>

namespace glyph {
namespace {

// A graphic of each kind that keeps what it painted, within a mask, on a display of 100 by 100 pixels.
constexpr std::string_view SCENE = R"(<Canvas><Mask name='Holder' size='90'>
    <Slab name='Slab' size='30' x='-20' y='-20' colour='sun' radius='6' lip='3' shadow='2' outline='1'/>
    <Label name='Text' text='Ab' fontSize='20' y='25' colour='white' outline='0.1' shadow='0.1'/>
    <Image name='Picture' sprite='icons/white' mode='fill_horizontal' size='16' x='25' y='-20'/>
    <Icon name='Icon' icon='star' size='16' x='25' y='10'/></Mask></Canvas>)";

// What a list holds, batch by batch: its material, its texture, and its quads and their things' boxes as bytes.
std::vector<std::string> GetContents(const DrawList& list) {
    // One string for each batch, in drawing order, so the same quads split into other batches, or
    // batched in another order, count as a difference.
    std::vector<std::string> batches;
    for (const DrawList::Batch& batch : list.GetBatches()) {
        // Sized up front for everything the copies below write: two pointers, then the quads, then
        // the boxes. With pointers of 8 bytes, a batch of three quads takes 16 + 3 * sizeof(Quad)
        // bytes and its boxes' bytes. Anything added to the copies must be added here too, or they
        // run past the end.
        std::string bytes(
            sizeof(void*) * 2 + std::span(batch.m_quads).size_bytes() + std::span(batch.m_extents).size_bytes(), '\0');
        char* at = bytes.data();
        // The addresses themselves are compared, not what they point to, so two scenes match only
        // where they share the same material and texture objects.
        const void* pointers[] = {batch.m_material, batch.m_texture};
        std::memcpy(at, pointers, sizeof(pointers));
        at += sizeof(pointers);
        // Raw bytes allow no tolerance: a float that differs in its last bit makes the lists
        // unequal. This needs quads and boxes to stay plain data, with no padding whose bytes
        // could differ by chance.
        std::memcpy(at, batch.m_quads.data(), std::span(batch.m_quads).size_bytes());
        at += std::span(batch.m_quads).size_bytes();
        std::memcpy(at, batch.m_extents.data(), std::span(batch.m_extents).size_bytes());
        batches.push_back(std::move(bytes));
    }
    return batches;
}

void SetField(Component& component, std::string_view name, std::string_view value) {
    // The field's parser turns the text into a function, which is then called on the component to
    // set it. The name must be a field of the component's own type, as the result of the search is
    // used unchecked.
    ComponentType::Of(component)->FindField(name)->m_parse(value)(component);
}

class KeptPaints : public Stage {
protected:
    // Opens no window, as the test compares only batched lists and reads no pixels.
    KeptPaints() { m_world.SetDisplay({Vec2(100)}); }
};

// Each change is made to two alike scenes: one that has painted since it was made, and so keeps what it painted, and
// one that paints for the first time. Both must give the list the same, and something other than before.
TEST_F(KeptPaints, FollowsEveryChangeThatReachesItsQuads) {
    using Change = std::function<void(Node & scene)>;
    // Looks the name up in the scene it is handed, so that one change can be made to either of the
    // two.
    const auto graphic = [](Node& scene, std::string_view name) -> Graphic& {
        return *scene.Find(name)->GetComponent<Graphic>();
    };
    using Values = std::vector<std::pair<std::string_view, std::string_view>>;
    // The returned function holds its own copy of the values, since the list that field passes in
    // is gone by the time the change is made. The texts themselves are only viewed, so they must
    // outlive the table, as literals do.
    const auto fields = [graphic](std::string_view name, const Values& values) -> Change {
        return [=](Node& scene) {
            for (const auto& [key, value] : values)
                SetField(graphic(scene, name), key, value);
        };
    };
    const auto field = [fields](std::string_view name, std::string_view key, std::string_view value) {
        return fields(name, {{key, value}});
    };
    // One texture serves both scenes, because GetContents compares textures by address and two
    // equal ones would differ.
    const auto texture = std::make_shared<RenderTexture>(glm::ivec2(8));
    const std::pair<std::string_view, Change> changes[] = {
        {"a label's text", [graphic](Node& scene) { dynamic_cast<Label&>(graphic(scene, "Text")).SetText("Ac"); }},
        {"its font's size", field("Text", "fontSize", "22")},
        {"its alignment", field("Text", "verticalAlign", "top")},
        {"its letters shown",
         [graphic](Node& scene) { dynamic_cast<Label&>(graphic(scene, "Text")).SetMaxVisibleCharacters(1); }},
        {"its weight", field("Text", "weight", "0.05")},
        {"its outline", field("Text", "outlineColour", "sky")},
        {"its shadow", field("Text", "shadowColour", "sky")},
        {"its shadow's softness", field("Text", "shadowBlur", "0.2")},
        {"a colour", [graphic](Node& scene) { graphic(scene, "Slab").SetColour(Colour::Parse("sky")); }},
        {"an alpha", [graphic](Node& scene) { graphic(scene, "Text").SetAlpha(0.5f); }},
        {"a second colour", field("Picture", "colourTwo", "sky")},
        {"a shader's values", field("Picture", "values", "1 2 3 4")},
        {"a material", field("Slab", "material", "sprite")},
        {"adding light", field("Picture", "additive", "true")},
        {"a slab's radius", field("Slab", "radius", "9")},
        {"its lip", field("Slab", "lip", "5")},
        {"its lip's colour", field("Slab", "lipColour", "sky")},
        {"its bottom's colour", field("Slab", "bottomColour", "sky")},
        {"its sinking", field("Slab", "sink", "0.5")},
        {"its shadow's fall", field("Slab", "shadow", "4")},
        {"its shadow's colour", field("Slab", "shadowColour", "sky")},
        {"its glow's width", field("Slab", "shadowBlur", "6")},
        {"its outline's width", field("Slab", "outline", "2")},
        {"its outline's gap", field("Slab", "outlineGap", "1")},
        {"its outline's colour", field("Slab", "outlineColour", "sky")},
        {"an image's sprite on another page", field("Picture", "sprite", "props/book-plain")},
        {"its mode", field("Picture", "mode", "fill_radial")},
        {"its share shown", field("Picture", "fill", "0.6")},
        {"its share of the picture", field("Picture", "uv", "0 0 0.5 0.5")},
        {"its aspect", fields("Picture", {{"sprite", "props/book-plain"}, {"keepAspect", "true"}})},
        {"its tiles", fields("Picture", {{"mode", "tiled"}, {"unitScale", "0.25"}})},
        {"its tiles' offset", fields("Picture", {{"mode", "tiled"}, {"tileOffset", "0.5 0.25"}})},
        {"a texture in place of its sprite",
         [graphic, texture](Node& scene) { dynamic_cast<Image&>(graphic(scene, "Picture")).SetTexture(texture); }},
        {"an icon", field("Icon", "icon", "lock")},
        {"a node's size", [](Node& scene) { scene.Find("Slab")->SetSizeDelta(Vec2(34)); }},
        {"its place",
         [](Node& scene) {
             scene.Find("Text")->SetLocalPosition({2, 25});
         }},
        {"its turn", [](Node& scene) { scene.Find("Icon")->SetRotation(20); }},
        {"its pivot",
         [](Node& scene) {
             scene.Find("Picture")->SetPivot({0, 0});
         }},
        {"a parent's place",
         [](Node& scene) {
             scene.Find("Holder")->SetLocalPosition({3, 1});
         }},
        {"its scale", [](Node& scene) { scene.Find("Holder")->SetScale(Vec2(0.8f)); }},
        {"its opacity", [](Node& scene) { scene.Find("Holder")->SetOpacity(0.5f); }},
        {"its muting", [](Node& scene) { scene.Find("Holder")->SetMuting(1); }},
        {"its clip", [](Node& scene) { scene.Find("Holder")->SetSizeDelta(Vec2(50)); }},
        {"the display's size", [this](Node&) { m_world.SetDisplay({Vec2(80)}); }},
    };
    // Each change gets a new pair of scenes, so no row builds on the one before.
    for (const auto& [change, make] : changes) {
        // A row may resize the display, as the last one does to 80, and that belongs to the world
        // and outlives the scenes.
        m_world.SetDisplay({Vec2(100)});
        Node& kept = Make(std::string(SCENE));
        Node& fresh = Make(std::string(SCENE));
        // Switched off before the first batching, so that it has painted nothing when its turn
        // comes.
        fresh.SetActive(false);
        const std::vector<std::string> before = GetContents(Renderer::BatchFrame());
        // Painted again unchanged, as a still frame is.
        ASSERT_TRUE(GetContents(Renderer::BatchFrame()) == before) << change;
        make(kept);
        // Made while this scene is still inactive, so its first painting already has the change in
        // it.
        make(fresh);
        const std::vector<std::string> shown = GetContents(Renderer::BatchFrame());
        // The list covers the whole frame, so just one of the two may be active whenever it is
        // batched.
        kept.SetActive(false);
        fresh.SetActive(true);
        // Had the first scene reused a painting that the change made stale, it would differ here
        // from the one painted anew. Comparing to a bool makes a failure name the change rather
        // than print the bytes.
        EXPECT_TRUE(shown == GetContents(Renderer::BatchFrame())) << change;
        // Without this, a change that altered nothing would pass the check above, with both scenes
        // still as they were.
        EXPECT_FALSE(shown == before) << change << " does not reach the quads";
        kept.Destroy();
        fresh.Destroy();
        Run(1);
    }
}

} // namespace
} // namespace glyph
