/*
 * Checks how cards, previews, characters, backgrounds and effects look, partly through their
 * components and partly by drawing them and comparing hashes of the pixels. Tests on the stage
 * build nodes from markup, run a number of frames and then read colours, scales or pictures. Run
 * takes the frames and, if given, the seconds per frame; a time of 0 draws without moving any
 * animation on. Contrast is measured by one helper for both the palette and the backgrounds.
 */
#include "board/effects/MatchEffect.h"
#include "board/looks/Backdrop.h"
#include "board/looks/CameraController.h"
#include "board/looks/CardLook.h"
#include "board/looks/CharacterLook.h"
#include "board/looks/ColourCycle.h"
#include "board/looks/ColourPaletteVariations.h"
#include "board/looks/CosmeticPreview.h"
#include "engine/animation/Animator.h"
#include "engine/math/Oklab.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "support/LogCapture.h"
#include "support/Stage.h"

namespace glyph {
namespace {

using testing::IsEmpty;

// The WCAG contrast ratio, taken both ways round so that the order of the colours doesn't matter.
// The power curve is used for dark values too, so black comes out at about 0.0008 and white on
// black at about 20.7 instead of 21.
float GetContrast(const Colour& one, const Colour& other) {
    const auto getLight = [](const Colour& colour) {
        const auto linear = [](float value) { return std::pow((value + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b) + 0.05f;
    };
    return std::max(getLight(one) / getLight(other), getLight(other) / getLight(one));
}

PlayerCosmetic MakeLook(CardSkin skin, CosmeticColourEffect effect = {}, bool shiny = false) {
    PlayerCosmetic look;
    look.m_cardSkin = skin;
    look.m_cosmeticColourEffect = effect;
    look.m_shiny = shiny;
    return look;
}

BackgroundCosmetic MakeBackground(BackgroundSkin skin, BackgroundEffectType effect = {}) {
    BackgroundCosmetic background;
    background.m_skin = skin;
    background.m_effect = effect;
    return background;
}

// Hashes the raw pixels, so one changed pixel makes another picture. The size is not part of it,
// so compare only pictures of the same size.
size_t Hash(const Bitmap& picture) {
    const auto bytes = std::as_bytes(std::span(picture.m_pixels));
    return std::hash<std::string_view>()({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

using Looks = Stage;

TEST(Palette, LettersAndTitlesReadOnEveryEntry) {
    const auto& palette = ColourPaletteVariations::Get();
    ASSERT_GE(palette.GetEntryCount(), 12);
    for (int entry = 0; entry < palette.GetEntryCount(); ++entry) {
        // 4.5 is the WCAG minimum for text of normal size. An entry's colour 1 is the ground, and
        // both ink and its own colour 4 must read on it.
        EXPECT_GE(GetContrast(palette.GetColour(entry, 1), Colour::Parse("ink")), 4.5f) << entry;
        EXPECT_GE(GetContrast(palette.GetColour(entry, 1), palette.GetColour(entry, 4)), 4.5f) << entry;
        EXPECT_GT(palette.GetBookSprite(entry).m_lowBorder.x, 0);
    }
}

TEST(Palette, IndicesWrapBothWays) {
    // No single modulus gives both results: from 10 to 7 is a step of 3, from -1 to 6 a step of 7.
    // That is why the expected indices are written out.
    EXPECT_EQ(ColourCycle::GetColourIndex(-1), 6);
    EXPECT_EQ(ColourCycle::GetColourIndex(10), 7);
    EXPECT_EQ(ColourPaletteVariations::Get().GetColour(14, 1), ColourCycle::GetColourManual(12, 1));
}

TEST_F(Looks, ATextIsPulledTowardsWhiteOrInkUnlessColoursAreIgnored) {
    const Colour hue = ColourCycle::GetColour(2, 4);
    // Depth 0 goes three quarters of the way to white, which is what an empty Colour is, depth 4
    // as far towards ink, and depth 2 keeps its palette colour. The last case is given colour 2
    // like the others and must stay sky.
    const std::pair<std::string, Colour> cases[] = {
        {"paletteDepth='0'", OklabLerp(ColourCycle::GetColour(2, 0), {}, 0.75f)},
        {"paletteDepth='2' alpha='0.5'", ColourCycle::GetColour(2, 2).WithAlpha(0.5f)},
        {"paletteDepth='4'", OklabLerp(hue, Colour::Parse("ink"), 0.75f)},
        {"ignoreColours='true' defaultColour='sky'", Colour::Parse("sky")}};
    for (const auto& [attributes, expected] : cases) {
        Node& node = Make("<Label class='ColourSetter' " + attributes + "/>");
        node.Require<ColourSetter>().Initialize(nullptr);
        node.Require<ColourSetter>().SetToColour(2);
        Run(1);
        // Compared as hex, so that rounding in the blend below one colour step doesn't count.
        EXPECT_EQ(node.Require<Label>().GetColour().ToHex(), expected.ToHex()) << attributes;
    }
}

TEST_F(Looks, ACardBlendsOnFromWhereverItWasInterrupted) {
    ColourSetter& top = *CardLook::Create(m_world.GetActiveScene(), {}).GetTopSetters().front();
    const Graphic& face = top.GetNode().Require<Graphic>();
    EXPECT_THAT(face.GetColour(), LooksLike("white"));

    top.SetToColour(0);
    top.SetT(0.5f);
    top.UpdateFromColour();
    // The blend is halfway from white to sun when it is turned back. At 0 the way back must still
    // show that half mix, as starting from pure sun would make the card jump.
    top.ResetToDefaultColour();
    top.SetT(0);
    Run(1);
    EXPECT_EQ(face.GetColour(), OklabLerp({}, Colour::Parse("sun"), 0.5f));
    // A value past the end must stop at the goal colour, not run on beyond it.
    top.SetT(2);
    Run(1);
    EXPECT_THAT(face.GetColour(), LooksLike("white"));
}

TEST_F(Looks, EveryCardLookIsItsOwnPictureAndAnUnknownSkinIsTheDefault) {
    OpenWindow();
    const auto draw = [this](const PlayerCosmetic& look) {
        const auto thumbnail = PreviewRenderer::Get().RenderThumbnail(glm::ivec2(48), look, true, Tile('A'));
        // A frame of zero length draws the thumbnail with its animation standing still, so two
        // looks differ only if they are really drawn differently.
        Run(1, 0);
        return Hash(thumbnail->m_texture->ReadPixels());
    };
    std::set<size_t> pictures;
    for (const auto skin : GetEnumValues<CardSkin>()) {
        for (const auto effect : GetEnumValues<CosmeticColourEffect>())
            pictures.insert({draw(MakeLook(skin, effect)), draw(MakeLook(skin, effect, true))});
    }
    // Twelve skins, three effects, shiny or not: 72 pictures. The set drops duplicates, so any two
    // looks drawn alike would make it smaller.
    EXPECT_EQ(pictures.size(), 12 * 3 * 2);
    EXPECT_EQ(draw(MakeLook(static_cast<CardSkin>(77))), draw({}));
}

// A thumbnail drawn without text is one of its own, and shows no letter whichever it was given.
TEST_F(Looks, AThumbnailWithoutTextIsBlankAndApart) {
    OpenWindow();
    PreviewRenderer& renderer = PreviewRenderer::Get();
    const auto draw = [this, &renderer](bool renderText, char letter) {
        const auto thumbnail = renderer.RenderThumbnail(glm::ivec2(48), {}, renderText, Tile(letter));
        Run(1, 0);
        // The thumbnail is returned along with its hash to keep it alive, so that the two pointers
        // compared below belong to things that both still exist.
        return std::pair(thumbnail, Hash(thumbnail->m_texture->ReadPixels()));
    };
    const auto [lettered, letteredPicture] = draw(true, 'A');
    const auto [blank, blankPicture] = draw(false, 'A');
    EXPECT_NE(blank, lettered);
    EXPECT_NE(blankPicture, letteredPicture);
    EXPECT_EQ(draw(false, 'B').second, blankPicture);
}

TEST_F(Looks, ThumbnailsAreSharedDrawnAFewAFrameAndFreed) {
    PreviewRenderer& renderer = PreviewRenderer::Get();
    const size_t idleChildren = renderer.GetNode().GetChildren().size();
    std::vector<std::shared_ptr<Thumbnail>> thumbnails;
    std::vector<Connection> connections;
    int drawn = 0;
    // A to K is eleven letters, one more than the ten that are drawn in the first five frames, so
    // the last is left for the next run.
    for (char letter = 'A'; letter <= 'K'; ++letter) {
        thumbnails.push_back(renderer.RenderThumbnail(glm::ivec2(32), {}, true, Tile(letter)));
        connections.push_back(thumbnails.back()->m_rendered.Connect([&] { ++drawn; }));
    }
    // Asking again for the same size, look and letter must give the same object, not a second
    // drawing of it.
    EXPECT_EQ(renderer.RenderThumbnail(glm::ivec2(32), {}, true, Tile('A')), thumbnails.front());
    Run(5);
    EXPECT_EQ(drawn, 10);
    Run(5);
    EXPECT_EQ(drawn, 11);

    // These were the shares the test held. One frame later the renderer must be back to the number
    // of children it had when idle.
    thumbnails.clear();
    Run(1);
    EXPECT_EQ(renderer.GetNode().GetChildren().size(), idleChildren);
}

TEST_F(Looks, APreviewFadesInOnceEvenWhenItShinesAndSkipsAFadeThatIsHidden) {
    auto& preview = *Make("<Canvas><CosmeticPreview size='90'/></Canvas>").GetComponentInChildren<CosmeticPreview>();
    preview.Show(MakeLook(CardSkin::GLASS, {}, true));
    Run(10);
    // Ten frames in, the fade must be under way but not done, and by frame 25 it is complete. A
    // shiny preview, which goes on moving, must not start it over.
    EXPECT_THAT(preview.GetColour().a, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f)));
    EXPECT_GE(preview.GetTexture()->GetSize().x, 90);
    Run(15);
    EXPECT_EQ(preview.GetColour().a, 1);

    preview.Show(MakeLook(CardSkin::ROBOT));
    Run(3);
    // Hidden three frames after the change, the preview must stand at full opacity at once, so
    // that it doesn't come back half faded.
    preview.GetNode().SetActive(false);
    EXPECT_EQ(preview.GetColour().a, 1);
}

// A preview is hidden with its node. Shown again with the card it had, it keeps nothing of having been hidden, whether
// its picture had come, was on its way or had not been asked for.
TEST_F(Looks, APreviewHiddenAndShownTheSameCardAgainIsSeen) {
    // Thirty frames are more than the 25 that complete a fade in the test above, so the last case
    // hides a preview that has finished; the others hide it before or during its loading and fade.
    for (const int framesBeforeHiding : {0, 1, 3, 30}) {
        auto& preview =
            *Make("<Canvas><CosmeticPreview size='62'/></Canvas>").GetComponentInChildren<CosmeticPreview>();
        preview.Show(MakeLook(CardSkin::ROBOT), Tile('Q'));
        Run(framesBeforeHiding);
        preview.GetNode().SetActive(false);
        Run(3);
        // The look and the tile are the same as before and the node is still hidden, so the
        // preview has to recover although nothing about its card has changed.
        preview.Show(MakeLook(CardSkin::ROBOT), Tile('Q'));
        preview.GetNode().SetActive(true);
        Run(30);
        EXPECT_EQ(preview.GetColour().a, 1) << framesBeforeHiding;
        EXPECT_NE(preview.GetTexture(), nullptr) << "hidden after " << framesBeforeHiding;
    }
}

TEST_F(Looks, EveryCharacterPlaysEveryStateAndTakesTheLastOnesPlace) {
    // Made before the characters, so that errors logged while they are built count as well.
    const LogCapture log;
    auto& face = Make("<CharacterFace/>").Require<CharacterFace>();
    auto& body = Make("<CharacterBody width='16'/>").Require<CharacterBody>();
    for (int type = 0; type <= static_cast<int>(CharacterType::MAX); ++type) {
        face.SetCharacter(static_cast<CharacterType>(type));
        body.SetCharacter(static_cast<CharacterType>(type));
        face.GetAnimator().Restart("GroupFace_Suck");
        // After 0.4 seconds of sucking the mouth must be almost fully open. The other states get
        // 1.2 seconds, by which time they must have led back to the idle tree with the mouth shut
        // to exactly 0.
        Run(4, 0.1f);
        EXPECT_GT(face.GetNode().Find("Gape")->GetScale().y, 0.9f) << type;
        for (const char* state : {"GroupFace_Surprised", "GroupFace_EatLetter", "GroupFace_Spit"}) {
            face.GetAnimator().Restart(state);
            Run(12, 0.1f);
            EXPECT_TRUE(face.GetAnimator().GetIsInState("Excitement Tree"));
            EXPECT_EQ(face.GetNode().Find("Gape")->GetScale().y, 0) << state;
        }
        // One child for the face and one for the body. A character left behind by an earlier pass
        // would raise the sum.
        EXPECT_EQ(face.GetNode().GetChildren().size() + body.GetNode().GetChildren().size(), 2);
    }
    EXPECT_THAT(log.GetErrors(), IsEmpty());
}

TEST_F(Looks, AFaceGivenNoCharacterIsTheMascotAndTheDefaultCharacterIsHisCousin) {
    // A face that was given nothing and one that was given NONE are different: only the second has
    // glasses. Setting NONE in the markup must do the same as setting it in code.
    auto& face = Make("<CharacterFace/>").Require<CharacterFace>();
    EXPECT_EQ(face.GetNode().Find("Glasses"), nullptr);
    face.SetCharacter(CharacterType::NONE);
    Run(1);
    EXPECT_NE(face.GetNode().Find("Glasses"), nullptr);
    EXPECT_NE(Make("<CharacterFace character='NONE'/>").Find("Glasses"), nullptr);
}

TEST_F(Looks, WhiteTextReadsOnEveryBackgroundAndAnUnknownOneIsTheDefault) {
    // A small display keeps the captures small, as every pixel of every background is tested
    // below.
    m_world.SetDisplay({{104, 184}});
    auto& camera = Make("<BoardCamera/>").Require<CameraController>();
    std::set<size_t> pictures;
    for (const auto skin : GetEnumValues<BackgroundSkin>()) {
        for (const auto effect : {BackgroundEffectType::NORMAL, BackgroundEffectType::TURQUOISE}) {
            camera.TransitionToBackground(MakeBackground(skin, effect), false);
            const Bitmap picture = Capture();
            pictures.insert(Hash(picture));
            // Counts the pixels on which white text falls short of 4.5. Up to one in fifty may,
            // which leaves room for small bright details.
            const auto tooLight = std::ranges::count_if(picture.m_pixels, [](Pixel pixel) {
                return GetContrast(Colour::FromVec4(GetChannels(pixel)), {}) < 4.5f;
            });
            // Flames and the like.
            EXPECT_LT(tooLight, picture.m_pixels.size() / 50) << ToString(skin) << ToString(effect);
        }
    }
    EXPECT_EQ(pictures.size(), 10);
    camera.TransitionToBackground(MakeBackground(static_cast<BackgroundSkin>(-3)), false);
    // The unknown skin must match a picture already in the set, so it falls back to a known
    // background and doesn't draw one of its own.
    EXPECT_TRUE(pictures.contains(Hash(Capture())));
}

TEST_F(Looks, TheWallScrollsWithTheTickerAndRepeatsEveryFiftyPoints) {
    m_world.SetDisplay({{104, 184}});
    auto& camera = Make("<BoardCamera/>").Require<CameraController>();
    const auto drawAt = [&](int64_t score) {
        camera.ResetCamera(score);
        camera.UpdateBackground();
        return Hash(Capture());
    };
    const size_t start = drawAt(0);
    EXPECT_NE(drawAt(10), start);
    // Five thousand million is a whole number of fifties, so the wall is back at its start. It is
    // also too large for 32 bits, which would show up as a shifted picture.
    EXPECT_EQ(drawAt(5'000'000'000), start);
    // With the movement off, a score of 10 draws what 0 drew before.
    camera.SetMoveBackground(false);
    EXPECT_EQ(drawAt(10), start);

    camera.SetTargetScore(110);
    Run(6);
    EXPECT_NEAR(camera.GetAnimatedScore(), 36.4, 0.1);
    // A single frame of 100 seconds must land on the target exactly and not overshoot it.
    Run(1, 100);
    EXPECT_DOUBLE_EQ(camera.GetAnimatedScore(), 110);
}

TEST_F(Looks, ThePaletteBlendsAndAShakeComesToRest) {
    Node& node = Make("<BoardCamera/>");
    auto& camera = node.Require<CameraController>();
    const Backdrop& backdrop = *node.GetComponentInChildren<Backdrop>();
    camera.SetTargetPalette(10);
    // No frame has run yet, so the first palette is taken at once. The change to the next one is
    // blended: after six frames the tint is neither of the two.
    EXPECT_THAT(backdrop.GetTint(), LooksLike("pink"));
    camera.SetTargetPalette(0);
    camera.PlayShakeStrong();
    Run(6);
    EXPECT_THAT(backdrop.GetTint(), testing::Not(testing::AnyOf(LooksLike("pink"), LooksLike("lavender"))));
    EXPECT_NE(node.Find("Camera")->GetWorldPosition(), Vec2(0));
    Run(30);
    EXPECT_THAT(backdrop.GetTint(), LooksLike("lavender"));
    // The shake has to end at exactly 0, as a leftover offset would keep the whole view displaced.
    EXPECT_EQ(node.Find("Camera")->GetWorldPosition(), Vec2(0));
}

TEST_F(Looks, EffectsGrowWithTheMatchAndClearThemselvesAway) {
    for (const char* name : {"MatchParticles", "PrematchEffect", "SwapParticles", "DustParticles"}) {
        const auto play = [&](int cards) {
            // Held by handle because the effect deletes its own node when it is done, which the
            // last check relies on.
            return Handle(MatchEffect::Play(name, m_world.GetActiveScene(), {}, cards, {}));
        };
        const Handle<Node> one = play(1);
        const Handle<Node> nine = play(9);
        Run(2);
        EXPECT_GT(one->GetComponentInChildren<ParticleSystem>()->GetParticleCount(), 0) << name;
        EXPECT_EQ(nine->GetComponentInChildren<ParticleSystem>()->GetParticleCount(),
                  9 * one->GetComponentInChildren<ParticleSystem>()->GetParticleCount());
        Run(3, 1);
        EXPECT_FALSE(one || nine) << name;
    }
}

TEST_F(Looks, ARowOfFourteenSpecialCardsTakesFewDrawCalls) {
    m_world.SetDisplay({{736, 414}});
    Node& row = Make("<Node><BoardCamera/><CharacterBody width='30'/><CharacterFace size='3.5' x='16'/></Node>");
    for (int slot = 0; slot < 14; ++slot) {
        Node& card = row.AddChild("Card");
        // Cards stand two units apart, from -13 to 13, so the row is centred like a real one.
        card.SetLocalPosition({2 * slot - 13, 0});
        CardLook& look = CardLook::Create(card, MakeLook(CardSkin::CANDLE, CosmeticColourEffect::GRADIENT, true));
        look.GetLetter().SetText("W");
        look.GetScore().SetText("<sprite=11>8");
        look.SetCardType(slot % 2 == 0 ? CardType::HEART : CardType::GLITCH);
    }
    Run(30);
    // Fourteen cards with shine, letter and score in 24 calls is under two a card, background and
    // character included. That can hold only if cards share calls, so a material or texture of its
    // own for each card would break it.
    EXPECT_LE(CountDrawCalls(), 24);
}

} // namespace
} // namespace glyph
