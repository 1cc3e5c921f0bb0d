/*
 * Builds small scenes from markup, draws them and compares chosen pixels with the colours expected
 * there. Tests of stacking, shape, fill and masks go through Draw, which stages its content on a
 * black backdrop and returns a bitmap. Tests of memory and texture pages open the window first and
 * then drive Run, the Renderer and Sprite themselves, since the order of those calls is what they
 * check. Pixels count from the bottom left, so a larger y is higher up. Nodes made by one test
 * stay in its m_world, so a later picture shows earlier things unless they were switched off.
 */
#include "core/Assets.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Slab.h"
#include "engine/render/SnapParticlePosition.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/Stage.h"
#include "support/TestFiles.h"

#include <unistd.h>

#include <fstream>

namespace glyph {
namespace {

using testing::Not;

// On a display of 100 by 100 pixels, with the middle at (50, 50).
class Rendering : public Stage {
protected:
    Rendering() { m_world.SetDisplay({Vec2(100)}); }

    // The backdrop is 200 wide on a display of 100 and lies in the background layer, so it covers
    // the whole picture and stays under content of the default layer whatever its order.
    Bitmap Draw(const std::string& content) {
        Node& canvas = Make("<Canvas><Slab size='200' colour='black' layer='background'/>" + content + "</Canvas>");
        Bitmap picture = Capture();
        // The canvas stays in the scene but inactive. Without this, the next Draw of a loop would
        // be stacked together with this one and its pixels would mix both.
        canvas.SetActive(false);
        return picture;
    }
};

TEST_F(Rendering, ThingsStackByLayerThenOrderThenTree) {
    // Things share the middle pixel, so the colour there tells which was drawn last. Layer
    // outranks order, order outranks place in the tree, and among equals the later one wins. A
    // SortingGroup is placed as one thing, so the 9 inside it does not lift sun over a plain
    // sibling, while a nested Canvas of order 1 beats a slab of order 9 outside it. Opacity
    // multiplies down the tree: 0.5 * 0.5 = 0.25 of white over black is 64, or 0x40.
    const std::pair<std::string, std::string> cases[] = {
        {"<Slab size='9' colour='sun'/><Slab size='9' colour='sky'/>", "sky"},
        {"<Slab size='9' colour='sun' order='1'/><Slab size='9' colour='sky'/>", "sun"},
        {"<Slab size='9' colour='sun' layer='foreground'/><Slab size='9' colour='sky' order='9'/>", "sun"},
        {"<SortingGroup><Slab size='9' colour='sun' order='9'/></SortingGroup><Slab size='9' colour='sky'/>", "sky"},
        {"<Canvas order='1'><Slab size='9' colour='sun'/></Canvas><Slab size='9' colour='sky' order='9'/>", "sun"},
        // The second slab must not join the first one's draw call, which is under the image.
        {"<Slab size='9'/><Image sprite='icons/white' size='9' colour='sun'/><Slab size='9' colour='sky'/>", "sky"},
        {"<Slab size='9' colour='sun' visible='false'><Slab size='9' colour='sky'/></Slab>", "sky"},
        {"<Node opacity='0.5'><Slab size='9' opacity='0.5'/></Node>", "#404040"},
        {"<Slab size='9' colour='#FF0000'/><Image sprite='icons/white' size='9' colour='#00FF00' additive='true'/>",
         "#FFFF00"}};
    for (const auto& [content, colour] : cases)
        EXPECT_THAT(Draw(content).GetPixel(50, 50), LooksLike(colour)) << content;
}

// A control that cannot be used is drawn so: grey of its own lightness, hued by the theme's "muted", and as opaque.
TEST_F(Rendering, MutingTakesTheColourButNotTheLightnessOfAllBelow) {
    // White fully muted gives the theme's colour itself, and darker colours give a darker shade of
    // it. A muting of 0.5 goes halfway: the red slab keeps 164 (0xA4) of its 255 red, while green
    // and blue rise from 0 to 36 and 38.
    const std::pair<std::string, std::string> cases[] = {
        {"<Slab size='9' colour='white' muting='1'/>", "muted"},
        {"<Node muting='1'><Slab size='9' colour='sun'/></Node>", "#BEBAC7"},
        // A child cannot take back what its parent mutes.
        {"<Node muting='1'><Slab size='9' colour='sun' muting='0'/></Node>", "#BEBAC7"},
        {"<Slab size='9' colour='#FF0000' muting='0.5'/>", "#A42426"},
        {"<Slab size='9' colour='sun' muting='0'/>", "sun"}};
    for (const auto& [content, colour] : cases)
        EXPECT_THAT(Draw(content).GetPixel(50, 50), LooksLike(colour)) << content;
}

// The slab is 80 high around the middle, so it spans y from 10 to 90, and the lip takes the lowest
// 6 of these, from 10 to 16. Sinking moves the face down by the height of the lip and covers it.
TEST_F(Rendering, ASlabHasRoundCornersAndSinksOntoItsLipWithItsChildren) {
    const auto draw = [this](const std::string& sink) {
        return Draw("<Slab size='80' radius='20' lip='6' colour='sun' sink='" + sink +
                    "'><Slab size='4' colour='sky'/></Slab>");
    };
    const Bitmap raised = draw("0");
    EXPECT_THAT(raised.GetPixel(50, 88), LooksLike("sun"));
    EXPECT_THAT(raised.GetPixel(50, 12), LooksLike("sun-lip"));
    // The pixel (12, 88) lies inside the 80 by 80 square but outside the corner's arc of radius
    // 20, so the backdrop shows through.
    EXPECT_THAT(raised.GetPixel(12, 88), LooksLike("black"));
    EXPECT_THAT(raised.GetPixel(50, 50), LooksLike("sky"));

    const Bitmap sunk = draw("1");
    // With a sink of 1 the top edge drops from 90 to 84, which bares the backdrop at 88. The child
    // drops by the same 6, so its centre is at 44 instead of 50.
    EXPECT_THAT(sunk.GetPixel(50, 88), LooksLike("black"));
    EXPECT_THAT(sunk.GetPixel(50, 12), LooksLike("sun"));
    EXPECT_THAT(sunk.GetPixel(50, 44), LooksLike("sky"));
}

TEST_F(Rendering, AFilledImageShowsItsShare) {
    // The image spans 10 to 90, so a share of 0.3 is 24 units and ends at 34, between the points
    // at 30 and 40. The radial share is 0.3 * 360 = 108 degrees clockwise from the top; seen from
    // the middle, (80, 45) lies at about 99 degrees and (80, 30) at about 124.
    const std::tuple<std::string, glm::ivec2, glm::ivec2> cases[] = {{"fill-horizontal", {30, 50}, {40, 50}},
                                                                     {"fill-vertical", {50, 30}, {50, 40}},
                                                                     {"fill-radial", {80, 45}, {80, 30}}};
    for (const auto& [mode, shown, hidden] : cases) {
        const Bitmap picture = Draw("<Image sprite='icons/white' size='80' fill='0.3' mode='" + mode + "'/>");
        EXPECT_THAT(picture.GetPixel(shown.x, shown.y), LooksLike("white")) << mode;
        EXPECT_THAT(picture.GetPixel(hidden.x, hidden.y), LooksLike("black")) << mode;
    }
}

TEST_F(Rendering, SlicesKeepTheirSizeAndTilesRepeat) {
    // The book's band is 13 to 17 units from its left end, however wide it is drawn.
    const Bitmap sliced = Draw("<Image sprite='props/book-plain' anchor='left' size='400 40'/>");
    // Anchored left, the image starts at x 0, so unit 15 of the book is pixel 15 and falls in the
    // band. Pixel 60 lies past it, in the part that stretches.
    EXPECT_THAT(sliced.GetPixel(15, 55), LooksLike("#B9B4C9"));
    EXPECT_THAT(sliced.GetPixel(60, 55), LooksLike("white"));

    const Bitmap tiled = Draw("<Image sprite='icons/dot' mode='tiled' size='100' tileOffset='0.5'/>");
    // The dots repeat 32 pixels apart. The point (66, 66) is halfway between 50 and 82 on both
    // axes, so it falls in the gap between four dots.
    for (const int x : {18, 50, 82})
        EXPECT_THAT(tiled.GetPixel(x, 50), LooksLike("white"));
    EXPECT_THAT(tiled.GetPixel(66, 66), LooksLike("black"));
}

TEST_F(Rendering, NoNeighbourBleedsIntoASpriteThatIsDrawnTiny) {
    // A size of 1 around (50.5, 50.5) covers just the pixel (50, 50), so the whole sprite is
    // shrunk into one sample. A colour taken from beside it in the texture would show as something
    // other than white.
    const Bitmap picture = Draw("<Image sprite='icons/white' size='1' position='0.5'/>");
    EXPECT_THAT(picture.GetPixel(50, 50), LooksLike("white"));
}

TEST_F(Rendering, MasksCutTurnedThingsAndNest) {
    // The outer mask leaves x from 30 to 70 and the inner one y from 30 to 70, so what remains is
    // their shared square. The turned slab reaches beyond its corners, which is why a pixel just
    // inside each corner must be white.
    const Bitmap picture = Draw("<Mask size='40 100'><Mask size='100 40'><Slab name='Cut' size='90' rotation='30'/>"
                                "</Mask></Mask>");
    for (const auto& [x, y] : {std::pair(31, 31), {68, 31}, {68, 68}, {31, 68}})
        EXPECT_THAT(picture.GetPixel(x, y), LooksLike("white"));
    // One point outside each mask: 28 is left of the outer one, and 72 is above the inner one.
    EXPECT_THAT(picture.GetPixel(28, 50), LooksLike("black"));
    EXPECT_THAT(picture.GetPixel(50, 72), LooksLike("black"));

    const Node& cut = *m_world.GetActiveScene().Find("Cut");
    // GetIsUnmasked answers for the same square, in display pixels: (35, 35) is inside both masks,
    // while (25, 50) is outside the outer one.
    EXPECT_TRUE(Mask::GetIsUnmasked(cut, {35, 35}));
    EXPECT_FALSE(Mask::GetIsUnmasked(cut, {25, 50}));
}

TEST_F(Rendering, ManyRowsTakeNoMoreDrawCallsThanOne) {
    m_world.SetDisplay({Vec2(1000)});
    std::string rows;
    for (int i = 0; i < 300; ++i) {
        rows += fmt::format("<Slab size='90 28' lip='3' shadow='2' x='{}' y='{}'><Label text='{}&lt;sprite=1>'/>"
                            "<Icon icon='star' iconSize='14' x='-36'/></Slab>",
                            i % 10 * 96 - 440, i / 10 * 32 - 470, i);
    }
    Make("<Canvas><Mask size='900'>" + rows + "</Mask></Canvas>");
    EXPECT_LE(CountDrawCalls(), 4);
}

TEST_F(Rendering, ACameraMapsPointsBothWaysAndFindsBoxes) {
    m_world.SetDisplay({{200, 100}});
    // Half the display's height shows 5 units, so a unit is 10 pixels and the view is 20 by 10
    // units around (2, 1): from (-8, -4) to (12, 6).
    Node& root = Make("<Node><Camera orthographicSize='5' position='2 1'/><BoxCollider name='Far' size='6' x='2'/>"
                      "<BoxCollider name='Near' size='4 1' rotation='90'/></Node>");
    const Camera& camera = *Camera::GetMain();
    EXPECT_EQ(camera.WorldToScreen({12, 6}), Vec2(200, 100));
    EXPECT_LT(glm::distance(camera.ScreenToWorld({0, 0}), Vec2(-8, -4)), 1e-4f);

    const auto find = [&](Vec2 point) {
        std::string names;
        for (const BoxCollider* box : BoxCollider::FindAt(point, root))
            names += box->GetNode().GetName();
        return names;
    };
    // Turned by 90 degrees, Near reaches 2 up and down but just 0.5 to each side, so it holds (0,
    // 1.5) and misses (1.5, 0), the reverse of how it would lie unturned. Far spans x from -1 to 5
    // and holds both. The later box in the tree is listed first, and the box of an inactive node
    // is left out.
    EXPECT_EQ(find({0, 1.5f}), "NearFar");
    EXPECT_EQ(find({1.5f, 0}), "Far");
    root.Find("Far")->SetActive(false);
    EXPECT_EQ(find({1.5f, 0}), "");
}

TEST_F(Rendering, ACameraWithATextureLeavesTheWindowToAnImageOfIt) {
    Node& root = Make("<Node><Camera orthographicSize='1'/><Slab size='2 1' y='0.5' colour='sun/0.5'/>"
                      "<Canvas><Image size='20'/></Canvas></Node>");
    // The view is 2 units high, so the 16 pixels hold 8 to a unit, and the slab fills the upper
    // half of the texture, rows 8 to 15.
    const auto texture = std::make_shared<RenderTexture>(glm::ivec2(16));
    Camera::GetMain()->SetTargetTexture(texture);
    root.GetComponentInChildren<Image>()->SetTexture(texture);

    const Bitmap window = Capture();
    // Were the camera still drawing to the window, the slab would cover its upper half and show
    // here. The image spans 40 to 60, so 55 shows the slab's half of the texture, and 45 shows the
    // empty half, through which the window's own colour is seen.
    EXPECT_THAT(window.GetPixel(50, 90), LooksLike("night"));
    EXPECT_THAT(window.GetPixel(50, 55), Not(LooksLike("night")));
    EXPECT_THAT(window.GetPixel(50, 45), LooksLike("night"));

    const TemporaryFolder folder;
    texture->ReadPixels().SavePng(folder.GetPath() / "shot.png");
    const Bitmap saved = Bitmap::Load(folder.GetPath() / "shot.png");
    // The file must keep transparency: the slab's half stays at half opacity, and the empty half
    // has an alpha of 0. Saving into a folder that does not exist throws.
    EXPECT_THAT(saved.GetPixel(8, 12), LooksLike("sun/0.5"));
    EXPECT_EQ(saved.GetPixel(8, 3).a, 0);
    EXPECT_THROW(saved.SavePng(folder.GetPath() / "missing/shot.png"), std::runtime_error);
}

TEST_F(Rendering, EverythingIsDrawnAgainInANewContext) {
    const std::string content = "<Image sprite='icons/coin' size='50'/><Label text='Q' fontSize='60'/>";
    const Bitmap first = Draw(content);
    // Textures, glyphs and shaders that were loaded for the old window must not be taken for
    // loaded in the next one. The second Draw has to give the same picture to the last pixel.
    m_window.reset();
    EXPECT_TRUE(Draw(content).m_pixels == first.m_pixels);
}

// A picture of the window is read back into the memory of the one before, which serves again while the display does
// not grow: a new block of a phone's size would be mapped and faulted in, page by page, for every picture. Each is
// still the scene and the size of its own moment.
TEST_F(Rendering, APictureIsReadIntoTheMemoryOfTheOneBefore) {
    OpenWindow();
    Slab& slab = *Make("<Canvas><Slab size='400' colour='sun'/></Canvas>").GetComponentInChildren<Slab>();
    // Held by reference, since a copy would have memory of its own. The next capture may overwrite
    // this bitmap, so its pixel is checked and its address noted before that.
    const Bitmap& first = Renderer::Capture();
    const Pixel* const memory = first.m_pixels.data();
    EXPECT_THAT(first.GetPixel(50, 50), LooksLike("sun"));

    slab.SetColour(Colour::Parse("sky"));
    m_world.SetDisplay({Vec2(60, 40)});
    Run(1);
    const Bitmap& second = Renderer::Capture();
    EXPECT_EQ(second.m_pixels.data(), memory);
    EXPECT_EQ(second.m_size, glm::ivec2(60, 40));
    // The new picture needs 2400 pixels, fewer than the 10000 of the first, so it fits the same
    // block. The count must still shrink to match, and the first and last pixels show that rows
    // are laid out for a width of 60.
    ASSERT_EQ(second.m_pixels.size(), size_t{60 * 40});
    EXPECT_THAT(second.GetPixel(0, 0), LooksLike("sky"));
    EXPECT_THAT(second.GetPixel(59, 39), LooksLike("sky"));
}

// Off screen nothing swaps, and the driver kept the commands of every frame that was presented, hundreds of kilobytes a
// frame at a phone's size.
TEST_F(Rendering, PresentingOffScreenKeepsNothingOfTheFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer holds freed memory back, so the resident size grows whatever is kept";
#endif
    const auto getResidentMegabytes = [] {
        std::ifstream statm("/proc/self/statm");
        size_t pages = 0, resident = 0;
        // The first two numbers in statm are the total and the resident size, both in pages, hence
        // the multiplication by the page size.
        statm >> pages >> resident;
        return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
    };
    m_world.SetDisplay({Vec2(414, 736)});
    OpenWindow();
    Node& canvas = Make("<Canvas><Slab size='800' colour='sun'/><Label text='Glyph' fontSize='60'/></Canvas>");
    const auto present = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // The canvas shifts by 0 to 6 units, so one frame differs from the next.
            canvas.SetLocalPosition(Vec2(static_cast<float>(frame % 7)));
            Run(1);
            Renderer::DrawFrame();
            m_window->Present();
        }
    };
    // The first 50 frames let caches and buffers reach their working size before the measure is
    // taken. A growth of 10 megabytes over the next 400 is about 26 kilobytes a frame, well below
    // what keeping the commands would cost.
    present(50);
    const double before = getResidentMegabytes();
    present(400);
    EXPECT_LT(getResidentMegabytes() - before, 10);
}

// A screen with a page of its own, shown and hidden again and again. A while after it has gone its page is let go, and
// the page comes back whole when the screen is shown again; what stays on the display keeps its page throughout.
TEST_F(Rendering, APageIsLetGoOnceNothingHasDrawnFromItForAWhileAndComesBackWhole) {
    OpenWindow();
    Node& canvas = Make(R"(<Canvas><Slab size='200' colour='black'/><Image sprite='icons/coin' size='20' x='-30'/>
        <Node name='Screen' active='false'><Image sprite='backgrounds/storage/wall' size='40' x='20'/></Node></Canvas>)");
    Node& screen = *canvas.Find("Screen");
    // As the game's loop does.
    const auto frame = [this](float seconds) {
        Run(1, seconds);
        Renderer::DrawFrame();
        Sprite::LetGoOfUnusedPages();
    };
    frame(0);
    // Counted while the screen is still hidden, so the wall's page is the one that showing the
    // screen adds.
    const size_t alone = Sprite::CountLoadedPages();
    screen.SetActive(true);
    frame(0);
    ASSERT_EQ(Sprite::CountLoadedPages(), alone + 1);
    const Bitmap shown = Capture();
    EXPECT_THAT(shown.GetPixel(70, 50), Not(LooksLike("black")));

    for (int time = 0; time < 3; ++time) {
        screen.SetActive(false);
        frame(1);
        EXPECT_EQ(Sprite::CountLoadedPages(), alone + 1) << "a page is kept while its screen may come back";
        // One second without use is too short to lose the page, and 61 are enough. The limit
        // itself is not pinned down here.
        for (int second = 0; second < 60; ++second)
            frame(1);
        EXPECT_EQ(Sprite::CountLoadedPages(), alone) << "after " << time << " times";
        screen.SetActive(true);
        // The picture is taken before the next call of frame, so the page must be whole again by
        // the time this first picture needs it.
        EXPECT_TRUE(Capture().m_pixels == shown.m_pixels) << "after " << time << " times";
        frame(0);
    }
}

// A thing that is hidden may have its page go at once: it goes with the next frame that does not draw from it.
TEST_F(Rendering, APageThatIsNoLongerWantedGoesWithTheFirstFrameThatDoesNotDrawFromIt) {
    OpenWindow();
    Node& canvas = Make(R"(<Canvas><Image sprite='icons/coin' size='20'/>
        <Image name='One' sprite='backgrounds/storage/wall' size='40'/>
        <Image name='Two' sprite='backgrounds/storage/wall' size='20'/></Canvas>)");
    const Sprite& wall = Sprite::Get("backgrounds/storage/wall");
    const auto frame = [this] {
        Run(1);
        Renderer::DrawFrame();
        Sprite::LetGoOfUnusedPages();
    };
    frame();
    const size_t loaded = Sprite::CountLoadedPages();
    canvas.Find("One")->SetActive(false);
    // This asks for the page to go, but whether it does is settled by the next frame. Two still
    // draws from the page, so it stays; once Two is hidden as well, the same request takes effect
    // without the long wait.
    Sprite::LetGoOfPageUnlessDrawn(wall);
    frame();
    EXPECT_EQ(Sprite::CountLoadedPages(), loaded) << "another thing still draws from it";
    canvas.Find("Two")->SetActive(false);
    Sprite::LetGoOfPageUnlessDrawn(wall);
    frame();
    EXPECT_EQ(Sprite::CountLoadedPages(), loaded - 1);
    canvas.Find("Two")->SetActive(true);
    frame();
    EXPECT_EQ(Sprite::CountLoadedPages(), loaded);
}

// A display that draws nothing, as a minimised game's, lets go of nothing, however long it stays so.
TEST_F(Rendering, APageIsKeptWhileNoFrameIsListed) {
    OpenWindow();
    Make("<Canvas><Image sprite='backgrounds/storage/wall' size='40'/></Canvas>");
    Run(1);
    Renderer::DrawFrame();
    const size_t loaded = Sprite::CountLoadedPages();
    // A hundred seconds pass, longer than a hidden page lasts in the test above, but DrawFrame is
    // not called. Age without a drawn frame must not count as disuse.
    for (int second = 0; second < 100; ++second) {
        Run(1, 1);
        Sprite::LetGoOfUnusedPages();
    }
    EXPECT_EQ(Sprite::CountLoadedPages(), loaded);
}

TEST_F(Rendering, UnknownArtIsRefusedWithItsPlace) {
    for (const std::string xml :
         {"<Image sprite='icons/nothing'/>", "<Icon icon='nothing_at_all'/>", "<Image material='x'/>"})
        EXPECT_THROW(Make(xml), AssetError) << xml;
}

TEST_F(Rendering, ParticlesComeAtTheirRateAtAnyFrameLengthAndEnd) {
    for (const int frames : {1, 60}) {
        auto& system =
            Make("<ParticleSystem burst='5' rate='20' duration='0.53' lifetime='2'/>").Require<ParticleSystem>();
        // A frame of no length starts the system before time counts, so both runs then cover
        // exactly one second.
        Run(1, 0);
        Run(frames, 1.0f / frames);
        // The burst gives 5 and the rate 20 * 0.53 = 10.6, of which 10 are whole, so 15 in all.
        // None has died after one second of a two-second life. The last are thrown by 0.53 and
        // gone by 2.53, before the three seconds reached below.
        EXPECT_EQ(system.GetParticleCount(), 15);
        EXPECT_FALSE(system.GetIsEmitting());
        Run(2, 1);
        EXPECT_FALSE(system.GetIsAlive());
    }
}

TEST_F(Rendering, ParticlesInWorldSpaceStayBehind) {
    Node& node =
        *Make("<Canvas><ParticleSystem name='P' sprite='icons/white' burst='1' particleSize='8'/></Canvas>").Find("P");
    Run(1);
    // The order matters: the particle is thrown at 0 and moves with its node to 20, where the
    // switch to world space pins it. The node then goes to -20, but the particle remains at 20,
    // which is pixel 70.
    node.SetAnchoredPosition({20, 0});
    node.Require<ParticleSystem>().SetWorldSpace(true);
    node.SetAnchoredPosition({-20, 0});
    EXPECT_THAT(Capture().GetPixel(70, 50), LooksLike("white"));
}

TEST_F(Rendering, ParticlesSnapToWholeUnitsOnceTheyAreThrown) {
    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and -2.5 becomes -2.
    EXPECT_EQ(SnapParticlePosition::Snap({2.5f, 3.5f}), Vec2(2, 4));
    EXPECT_EQ(SnapParticlePosition::Snap({-2.5f, 0.6f}), Vec2(-2, 1));

    auto& system = Make("<ParticleSystem class='SnapParticlePosition' size='9.3 7.1' burst='30' lifetime='9'/>")
                       .Require<ParticleSystem>();
    const auto getPositions = [&system] {
        std::vector<Vec2> positions;
        // Returning the position unchanged makes this a plain read of the particles.
        system.MoveParticles(SnapParticlePosition::MOST_PARTICLES, [&](Vec2 position) {
            positions.push_back(position);
            return position;
        });
        return positions;
    };
    const auto countWhole = [&getPositions] {
        return std::ranges::count_if(getPositions(),
                                     [](Vec2 position) { return SnapParticlePosition::Snap(position) == position; });
    };
    Run(1);
    ASSERT_EQ(system.GetParticleCount(), 30);
    EXPECT_EQ(countWhole(), 30);
    system.Emit(10);
    Run(1);
    // The ten emitted later are not brought to whole units, so at least one of the forty must be
    // off them. The bound is loose because a position may be whole by chance.
    EXPECT_LT(countWhole(), 40);
}

} // namespace
} // namespace glyph
