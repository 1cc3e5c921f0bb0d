#include "engine/animation/Animator.h"
#include "engine/animation/ClipSet.h"
#include "engine/input/WindowEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBuffer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "support/Stage.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <mutex>

namespace glyph {
namespace {

// On a display of 100 by 100 pixels, a window that is drawn only when its picture changes.
class Redrawing : public Stage {
protected:
    Redrawing() {
        // A clip set is kept for the whole run.
        static std::once_flag s_clips;
        std::call_once(s_clips, [] {
            ClipSet::AddText("RedrawingTried.xml", R"(<Clips><State name='Still'/>
                <State name='Slide'><Track x='0: 0, 0.05: 10'/></State></Clips>)");
            // Some four pixels a frame at 60 frames a second, to and fro, or once across.
            ClipSet::AddText("RedrawingSwaying.xml", R"(<Clips>
                <State name='Sway' loop='true' length='0.5'><Track x='0: -30, 0.25: 30, 0.5: -30'/></State>
                <State name='Glide' length='1'><Track x='0: 10, 0.25: -40'/></State>
                <State name='SwayAgain' loop='true' length='0.5'><Track x='0: 30, 0.25: -30, 0.5: 30'/></State>
                <State name='SwayAcross' loop='true' length='0.5'>
                    <Track x='0: -30, 0.25: 30, 0.5: -30' y='0: -10, 0.25: 10, 0.5: -10'/></State>
                <State name='SwayAndSwell' loop='true' length='0.5'>
                    <Track x='0: -30, 0.25: 30, 0.5: -30' scale='0: 1, 0.25: 0.6, 0.5: 1'/></State>
                </Clips>)");
        });
        m_world.SetDisplay({Vec2(100)});
        OpenWindow();
        m_scene = &Make(R"(<Canvas><Slab size='200' colour='black'/>
            <Slab name='Box' size='20' colour='sun'/>
            <Slab name='Under' size='10' x='-30' colour='sky'/><Slab name='Over' size='10' x='-30' colour='#30C050'/>
            <Label name='Text' text='A' fontSize='20' y='30' colour='white'/>
            <Node name='Clipped' clips='RedrawingTried'><Slab size='10' y='-30' colour='white'/></Node>
            <ParticleSystem name='Sparks' sprite='icons/white' burst='3' lifetime='0.2' particleSize='4' x='30'
                            playOnEnable='false' speed='40'/></Canvas>)");
    }

    Node& Find(std::string_view name) const { return *m_scene->Find(name); }

    // One frame, presented as the game's loop does, so that each after the first copies to the window only what it
    // changed: true when it drew.
    bool Frame(float seconds = 1 / 60.0f) {
        Run(1, seconds);
        if (!Renderer::DrawFrameIfChanged())
            return false;
        m_window->Present();
        return true;
    }

    // What the window holds, read as a picture is.
    static Bitmap GetShown() {
        const glm::ivec2 size(World::Get().GetDisplay().m_size);
        Bitmap shown(size);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shown.m_pixels.data());
        shown.FlipRows();
        return shown;
    }

    using Changes = std::span<const std::pair<std::string, std::function<void()>>>;
    // Makes each change to a picture that has stood still for a few frames, and checks that it reaches the window in
    // the next.
    void ExpectEachShownAtOnce(Changes changes, int stillFrames) {
        for (const auto& [change, make] : changes) {
            for (int frame = 0; frame < stillFrames; ++frame)
                Frame();
            ASSERT_FALSE(Frame()) << "before " << change;
            make();
            EXPECT_TRUE(Frame()) << change;
            EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << change;
        }
    }

    Node* m_scene = nullptr;
};

TEST_F(Redrawing, AStillPictureIsDrawnOnce) {
    EXPECT_TRUE(Frame());
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(Frame()) << frame;
}

// Each change shows in the very next frame, whole, exactly as a picture of the whole screen would have it.
TEST_F(Redrawing, EveryKindOfChangeReachesTheNextFrame) {
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"a node's place",
         [&] {
             Find("Box").SetAnchoredPosition({12, 3});
         }},
        {"a node's size",
         [&] {
             Find("Box").SetSizeDelta({24, 30});
         }},
        {"its activity", [&] { Find("Box").SetActive(false); }},
        {"its opacity", [&] { Find("Under").SetOpacity(0.5f); }},
        {"the order of siblings", [&] { Find("Under").SetAsLastSibling(); }},
        {"a colour", [&] { Find("Over").Require<Graphic>().SetColour(Colour::Parse("sun")); }},
        {"a text", [&] { Find("Text").Require<Label>().SetText("Wq"); }},
        {"a clip that plays", [&] { Find("Clipped").Require<Animator>().Play("Slide"); }},
        {"particles", [&] { Find("Sparks").Require<ParticleSystem>().Play(); }},
        {"the display's size", [&] { m_world.SetDisplay({Vec2(100, 80)}); }},
        {"the window's focus",
         [&] {
             SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}};
             SDL_PushEvent(&event);
             WindowEvents(*m_window).Poll(m_world);
         }},
        {"a texture drawn into", [&] { Renderer::RequestFrame(); }},
    };
    ExpectEachShownAtOnce(changes, 20);
}

// A window that keeps what it was given, and is given only what changed, as one on X: each frame is drawn in the
// canvas, and only the boxes that it changed are copied to the window's buffer, which shows every change at once while
// what lies outside them is left as it was.
TEST_F(Redrawing, AWindowThatKeepsItsPictureIsGivenOnlyWhatChanged) {
    const auto frame = [this] {
        const bool isDrawn = Frame();
        Renderer::SetBackBufferAge(1, false);
        return isDrawn;
    };
    frame();
    // The first frame drawn in the canvas is drawn whole.
    Renderer::RequestFrame();
    frame();
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"a node's place",
         [&] {
             Find("Box").SetAnchoredPosition({12, 3});
         }},
        {"a colour", [&] { Find("Over").Require<Graphic>().SetColour(Colour::Parse("sun")); }},
        {"a clip that plays", [&] { Find("Clipped").Require<Animator>().Play("Slide"); }},
        {"particles", [&] { Find("Sparks").Require<ParticleSystem>().Play(); }},
    };
    for (const auto& [change, make] : changes) {
        for (int still = 0; still < 20; ++still)
            frame();
        // A pixel of the window's corner, far from every change, that no frame drew.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 1, 1);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        make();
        ASSERT_TRUE(frame()) << change;
        bool isWhole = true;
        EXPECT_FALSE(Renderer::GetLastDrawn(isWhole).empty()) << change;
        EXPECT_FALSE(isWhole) << change;
        Bitmap shown = GetShown();
        const size_t corner = shown.m_pixels.size() - static_cast<size_t>(shown.m_size.x);
        EXPECT_EQ(shown.m_pixels[corner], Pixel(255, 0, 255, 255)) << change;
        const Bitmap whole = Capture();
        shown.m_pixels[corner] = whole.m_pixels[corner];
        EXPECT_EQ(shown.m_pixels, whole.m_pixels) << change;
    }
}

// Frame after frame, as an animation is drawn, each shows all of its changes and nothing of the frames before.
TEST_F(Redrawing, AnimationIsDrawnFrameByFrame) {
    Frame();
    Frame();
    Node& box = Find("Box");
    for (int frame = 0; frame < 6; ++frame) {
        box.SetAnchoredPosition(box.GetAnchoredPosition() + Vec2(3, frame % 2 ? 2.0f : -1.0f));
        EXPECT_TRUE(Frame()) << frame;
        EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << frame;
    }
}

// A faint pattern over the whole backdrop is kept with it, under whatever changes above it, until it changes itself.
TEST_F(Redrawing, APatternOverTheBackdropIsKeptWithIt) {
    m_scene->SetActive(false);
    const Node& screen = Make(R"(<Canvas><Slab size='120' colour='night'/>
        <Image name='Pattern' sprite='icons/white' mode='tiled' size='120' unitScale='0.3' colour='sky/0.2'/>
        <Label name='Text' text='A' fontSize='20' colour='sun'/></Canvas>)");
    Label& text = screen.Find("Text")->Require<Label>();
    Node& pattern = *screen.Find("Pattern");
    const std::pair<std::string, std::function<void()>> changes[] = {
        {"a text over it", [&] { text.SetText("W"); }},
        {"its colour", [&] { pattern.Require<Graphic>().SetColour(Colour::Parse("sun/0.3")); }},
        {"its place",
         [&] {
             pattern.SetAnchoredPosition({4, 0});
         }},
        {"a text again", [&] { text.SetText("Aq"); }},
        {"its going", [&] { pattern.SetActive(false); }},
    };
    ExpectEachShownAtOnce(changes, 3);
}

// Changes far apart are each drawn where they are, and not all that lies between them; where their boxes overlap, the
// translucent colours show that each pixel is drawn once.
TEST_F(Redrawing, ChangesFarApartAreDrawnOnlyAroundEach) {
    Node& bars = Make(R"(<Canvas order='2'><Slab name='Level' size='80 4' y='-38' colour='sun/0.5'/>
        <Slab name='Upright' size='4 80' x='-38' colour='sky/0.5'/></Canvas>)");
    Frame();
    Frame();
    for (const char* name : {"Level", "Upright"})
        bars.Find(name)->Require<Graphic>().SetColour(Colour::Parse("#30C050/0.5"));
    const double before = Renderer::GetPixelsDrawn();
    ASSERT_TRUE(Frame());
    // Two bars of some 80 by 4 pixels, and a few to spare round each, where the box round both is 80 by 80.
    EXPECT_LT(Renderer::GetPixelsDrawn() - before, 2000);
    EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels);
}

// A square that moves over a text needs a batch of its own above the text's, and the batches are then made up
// differently: only where the batches that differ lie is drawn again.
TEST_F(Redrawing, ABatchThatComesOrGoesIsDrawnOnlyWhereItLies) {
    Node& square = *Make(R"(<Canvas order='2'><Label text='W' fontSize='20' x='30' y='-30' colour='white'/>
        <Slab name='Square' size='8' x='10' y='-30' colour='sun'/></Canvas>)")
                        .Find("Square");
    Frame();
    const size_t batches = Renderer::BatchFrame().GetBatches().size();
    for (const float x : {30.0f, 10.0f}) {
        Frame();
        square.SetAnchoredPosition({x, -30});
        const double before = Renderer::GetPixelsDrawn();
        ASSERT_TRUE(Frame());
        EXPECT_EQ(Renderer::BatchFrame().GetBatches().size() > batches, x == 30) << x;
        // The text and the square, where all of it is 100 by 100 pixels.
        EXPECT_LT(Renderer::GetPixelsDrawn() - before, 2000) << x;
        EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << x;
    }
}

// Of a batch whose things lie all over the screen, a change to one sends up and draws only the quads that reach into
// its box, and the picture is as it would be had all of them been drawn.
TEST_F(Redrawing, AChangeSendsOnlyTheQuadsThatReachIntoItsBox) {
    std::string row = "<Canvas order='2'>";
    for (int index = 0; index < 16; ++index)
        row += "<Slab name='Dot" + std::to_string(index) + "' size='6' x='" + std::to_string(index % 4 * 20 - 30) +
               "' y='" + std::to_string(index / 4 * 20 - 30) + "' colour='sky'/>";
    Node& dots = Make(row + "</Canvas>");
    Frame();
    Frame();
    dots.Find("Dot15")->Require<Graphic>().SetColour(Colour::Parse("sun"));
    const double before = QuadBuffer::GetQuadsSent();
    const double uploadedBefore = QuadBuffer::GetQuadsUploaded();
    ASSERT_TRUE(Frame());
    // The dot, and the backdrop that it lies on.
    EXPECT_LE(QuadBuffer::GetQuadsSent() - before, 4);
    EXPECT_LE(QuadBuffer::GetQuadsUploaded() - uploadedBefore, 4);
    EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels);
}

// Of a batch whose things lie all over the screen, those that change far apart are drawn in one call where each lies
// wholly within its box, rather than cut to each box in turn; a box that the batch reaches out of is still cut.
TEST_F(Redrawing, ThingsWithinTheirBoxesAreDrawnUncut) {
    std::string row = "<Canvas order='2'>";
    for (int index = 0; index < 16; ++index)
        row += "<Image name='Dot" + std::to_string(index) + "' sprite='icons/white' size='6' x='" +
               std::to_string(index % 4 * 20 - 30) + "' y='" + std::to_string(index / 4 * 20 - 30) + "' colour='sky'/>";
    Node& dots = Make(row + "<Image sprite='icons/white' size='90 2' y='-10' colour='sun/0.5'/></Canvas>");
    Frame();
    Frame();
    const double before = QuadBuffer::GetScissorMoves();
    for (const char* name : {"Dot0", "Dot6", "Dot15"})
        dots.Find(name)->Require<Graphic>().SetColour(Colour::Parse("#30C050"));
    ASSERT_TRUE(Frame());
    // Under them is the kept backdrop. The two dots clear of the bar are drawn at once, and the one that it crosses in
    // its box, where one by one they would take three moves.
    EXPECT_EQ(QuadBuffer::GetScissorMoves() - before, 2);
    EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels);
}

// A picture with wide clear margins is shaded only round its pixels that are not clear, and in its turn among the
// things of its batch: the ears of a face, whose picture is clear below them, moving over and under a second pair, in
// a box of their own or in one that a bar cuts.
TEST_F(Redrawing, APictureIsShadedOnlyWhereItIsNotClear) {
    m_scene->SetActive(false);
    Node& pictures = Make(R"(<Canvas order='2'><Image name='Ears' sprite='characters/none/back' size='80' y='-10'/>
        <Image sprite='characters/none/back' size='80' x='6' y='-14' colour='sun'/>
        <Image name='Bar' sprite='icons/white' size='4 30' x='-60' y='10' colour='sky'/></Canvas>)");
    Node& ears = *pictures.Find("Ears");
    const std::pair<std::string, Vec2> moves[] = {
        {"by itself", {-4, -10}}, {"over the other pair", {2, -12}}, {"across the bar", {-20, -10}}};
    for (const auto& [move, place] : moves) {
        Frame();
        Frame();
        ears.SetAnchoredPosition(place);
        const double before = QuadBuffer::GetPixelsShaded();
        ASSERT_TRUE(Frame()) << move;
        // The pictures' quads cover some 90 by 90 pixels, and their ears a quarter of that.
        EXPECT_LT(QuadBuffer::GetPixelsShaded() - before, 6000) << move;
        EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << move;
    }
}

// A particle born clear, or dying so, changes nothing that can be seen, and the others are still themselves.
TEST_F(Redrawing, ThingsThatComeAndGoUnseenWait) {
    Node& sky =
        Make(R"(<Canvas order='2'><ParticleSystem name='Clear' sprite='icons/white' rate='60' lifetime='0.1' speed='0'
        particleSize='4' size='80' colourOverLife='0: clear, 1: clear' playOnEnable='false'/></Canvas>)");
    Frame();
    Frame();
    sky.Find("Clear")->Require<ParticleSystem>().Play();
    // The first makes a batch of them, and the list is then made up differently.
    Frame();
    for (int frame = 0; frame < 20; ++frame)
        EXPECT_FALSE(Frame()) << frame;
    EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels);
}

// Where the window's buffer keeps its frame, frames are drawn straight into it, and otherwise through a canvas that
// keeps them: going from one to the other loses nothing of either.
TEST_F(Redrawing, FramesDrawnStraightAndThroughTheCanvasAgree) {
    Frame();
    Node& box = Find("Box");
    for (int frame = 0; frame < 8; ++frame) {
        box.SetAnchoredPosition(box.GetAnchoredPosition() + Vec2(3, frame % 2 ? 2.0f : -1.0f));
        Run(1);
        ASSERT_TRUE(Renderer::DrawFrameIfChanged()) << frame;
        m_window->Present();
        // As a window that does not say what its buffers hold, now and then.
        if (frame % 3 == 1)
            Renderer::SetBackBufferAge(0);
        EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << frame;
    }
}

TEST_F(Redrawing, AMoveTooSmallToSeeWaitsUntilItAddsUp) {
    Frame();
    Node& box = Find("Box");
    std::vector<bool> drawn;
    for (int step = 0; step < 10; ++step) {
        box.SetAnchoredPosition(box.GetAnchoredPosition() + Vec2(0.06f, 0));
        // Slowly enough that a slight change is due at once.
        drawn.push_back(Frame(1 / 8.0f));
    }
    EXPECT_EQ(drawn, std::vector<bool>({false, false, false, false, true, false, false, false, false, true}));
    EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels);
}

// A glow that fades slowly is drawn ten times a second, and a change that anyone would see at once.
TEST_F(Redrawing, SlightChangesWaitForTheirTurn) {
    Frame();
    Graphic& box = Find("Box").Require<Graphic>();
    std::vector<bool> drawn;
    for (int step = 0; step < 6; ++step) {
        box.SetAlpha(box.GetColour().a - 4 / 255.0f);
        drawn.push_back(Frame(1 / 16.0f));
    }
    EXPECT_EQ(drawn, std::vector<bool>({false, true, false, true, false, true}));
    box.SetAlpha(0.2f);
    EXPECT_TRUE(Frame(1 / 16.0f));
    EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels);
}

// Between the turns of a slow glow, a frame drawn for a move elsewhere draws only what moved, and the glow as it was
// last drawn, even where the two overlap; the glow's change is drawn once its turn comes.
class SlightChangesHeld : public Redrawing {
protected:
    // Moves the green square in each of a few frames, markedly, while the box fades slightly.
    void ExpectHeldWhile(const std::function<Vec2(int)>& getShift) {
        Frame();
        Graphic& box = Find("Box").Require<Graphic>();
        Node& over = Find("Over");
        float shownAlpha = box.GetColour().a;
        for (int frame = 1; frame <= 12; ++frame) {
            box.SetAlpha(box.GetColour().a - 4 / 255.0f);
            over.SetAnchoredPosition(over.GetAnchoredPosition() + getShift(frame));
            const double before = Renderer::GetPixelsDrawn();
            // A slight change is due a tenth of a second after the last frame that drew them: in every fourth.
            ASSERT_TRUE(Frame(0.03f)) << frame;
            const bool isDue = frame % 4 == 0;
            if (isDue)
                shownAlpha = box.GetColour().a;
            else
                EXPECT_LT(Renderer::GetPixelsDrawn() - before, 400) << frame;
            const float alpha = box.GetColour().a;
            box.SetAlpha(shownAlpha);
            EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << frame;
            box.SetAlpha(alpha);
        }
    }
};

TEST_F(SlightChangesHeld, WhileSomethingElseMoves) {
    ExpectHeldWhile([](int) { return Vec2(3, 0.4f); });
}

// What is shown is what was drawn: a square that moves away and comes back is drawn each time.
TEST_F(SlightChangesHeld, WhileSomethingMovesAwayAndBack) {
    ExpectHeldWhile([](int frame) { return Vec2(frame % 2 ? 5 : -5, 0); });
}

// A thing that changed markedly anywhere is drawn whole, though some of its quads changed only slightly: a row turned
// about its left end moves little there and more than a pixel at its right.
TEST_F(Redrawing, AThingThatChangesMarkedlyAnywhereIsDrawnWhole) {
    Node& row = *Make(R"(<Canvas order='2'><Image name='Row' sprite='icons/dot' mode='tiled' size='80 8'
        unitScale='0.5' pivot='0 0.5' x='-40' y='40' colour='sun'/></Canvas>)")
                     .Find("Row");
    Frame();
    ASSERT_GT(Renderer::BatchFrame().GetBatches().back().m_quads.size(), 4);
    row.SetRotation(1);
    ASSERT_TRUE(Frame(0.03f));
    // To within a step of rounding, as the edges of a turned thing may be drawn into the window and into a picture.
    const Bitmap shown = GetShown();
    const Bitmap picture = Capture();
    size_t unlike = 0;
    for (size_t at = 0; at < shown.m_pixels.size(); ++at) {
        const glm::ivec4 difference = glm::abs(glm::ivec4(shown.m_pixels[at]) - glm::ivec4(picture.m_pixels[at]));
        unlike += std::max({difference.r, difference.g, difference.b, difference.a}) > 1;
    }
    EXPECT_EQ(unlike, 0);
}

// A dot that a loop sways to and fro by itself, far from the rest.
class IdleAnimation : public Redrawing {
protected:
    IdleAnimation()
        : m_swaying(*Make(R"(<Canvas order='2'><Node name='Carrier'><Node name='Swaying' clips='RedrawingSwaying'>
            <Slab size='8' y='-42' colour='white'/></Node></Node></Canvas>)")
                         .Find("Carrier/Swaying")) {}

    Node& m_swaying;
};

// An idle loop moves the dot markedly in every frame, and is drawn in every other, each time as a picture of the whole
// screen would have it: a loop of one field, or of several on the same thing, as one that swells it while it sways.
TEST_F(IdleAnimation, IsDrawnAtMostThirtyTimesASecond) {
    for (const std::string loop : {"Sway", "SwayAcross", "SwayAndSwell"}) {
        m_swaying.Require<Animator>().Play(loop);
        Frame();
        Frame();
        std::vector<int> drawn;
        for (int frame = 0; frame < 30; ++frame) {
            if (!Frame())
                continue;
            drawn.push_back(frame);
            EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << loop << ", " << frame;
        }
        EXPECT_GE(drawn.size(), 14) << loop;
        for (size_t at = 1; at < drawn.size(); ++at)
            EXPECT_GE(drawn[at] - drawn[at - 1], 2) << loop << ", " << drawn[at];
    }
}

// The same moves, made by a clip that plays once, by a loop just begun, or by code, are each drawn at once, and so is
// the loop while what it lies on moves too, as a list scrolls.
TEST_F(IdleAnimation, OtherMovesOfTheSameThingAreDrawnInEveryFrame) {
    Animator& animator = m_swaying.Require<Animator>();
    const std::pair<std::string, std::function<void(int)>> moves[] = {
        {"a clip that plays once", [&](int frame) { frame == 0 ? animator.Play("Glide") : void(); }},
        {"a loop begun", [&](int frame) { frame == 0 ? animator.Play("SwayAgain") : void(); }},
        {"the loop carried",
         [&](int frame) {
             m_swaying.GetParent()->SetAnchoredPosition({0, frame * 2.0f + 2});
         }},
        {"code",
         [&](int frame) {
             animator.SetEnabled(false);
             m_swaying.SetAnchoredPosition({frame * 4.0f - 30, 0});
         }},
    };
    for (const auto& [move, make] : moves) {
        Frame();
        Frame();
        // A loop begun shows at once, and then sways at its own rate.
        for (int frame = 0; frame < (move == "a loop begun" ? 1 : 12); ++frame) {
            make(frame);
            EXPECT_TRUE(Frame()) << move << ", " << frame;
            EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << move << ", " << frame;
        }
    }
}

// While a box moves in every frame, the dot's sway is drawn in every other, and in between stays as it was drawn last.
TEST_F(IdleAnimation, WaitsForItsTurnWhileSomethingElseMoves) {
    Frame();
    Node& box = Find("Box");
    float shownX = m_swaying.GetAnchoredPosition().x;
    int held = 0;
    for (int frame = 0; frame < 20; ++frame) {
        box.SetAnchoredPosition(box.GetAnchoredPosition() + Vec2(frame % 2 ? 3 : -3, 0));
        const double before = Renderer::GetPixelsDrawn();
        ASSERT_TRUE(Frame()) << frame;
        const Vec2 place = m_swaying.GetAnchoredPosition();
        if (GetShown().m_pixels == Capture().m_pixels) {
            shownX = place.x;
            continue;
        }
        ++held;
        // Only the box, where all of it is 100 by 100 pixels.
        EXPECT_LT(Renderer::GetPixelsDrawn() - before, 1000) << frame;
        m_swaying.SetAnchoredPosition({shownX, place.y});
        EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << frame;
        m_swaying.SetAnchoredPosition(place);
    }
    EXPECT_GE(held, 9);
}

// While the box fades slightly and the dot sways, the frame that draws the fade draws the sway as it is too, and the
// sway's next turns are counted from it: the two share their frames, some 30 a second, where each on its own clock
// would ask for 40.
TEST_F(IdleAnimation, SharesTheFramesOfSlightChanges) {
    m_swaying.Require<Animator>().Play("Sway");
    Graphic& box = Find("Box").Require<Graphic>();
    Frame();
    Frame();
    std::vector<int> drawn;
    int whole = 0;
    for (int frame = 0; frame < 66; ++frame) {
        box.SetAlpha(box.GetColour().a - 1 / 255.0f);
        // The first few frames come a little early, as a real loop's do now and then, so that the fade's turn would
        // come in a frame between two of the sway's.
        if (!Frame(frame < 6 ? 1 / 64.0f : 1 / 60.0f))
            continue;
        drawn.push_back(frame);
        // Only a frame that draws the fade, with the sway as it is, shows all of it as it is.
        whole += GetShown().m_pixels == Capture().m_pixels;
    }
    EXPECT_GE(whole, 10);
    EXPECT_LE(drawn.size(), 34);
    for (size_t at = 2; at < drawn.size(); ++at)
        EXPECT_GE(drawn[at] - drawn[at - 2], 3) << drawn[at];
}

// Under a thing that a loop sways, each change that is not the loop's own is drawn in the next frame, though the
// loop's next turn has not come.
TEST_F(Redrawing, WhatElseChangesUnderAnIdleLoopIsDrawnAtOnce) {
    struct Case {
        std::string m_name;
        std::string m_thing;
        std::function<void(Node&)> m_make;
    };
    const Case cases[] = {
        {"a text", "<Label name='Thing' text='A' fontSize='20' colour='white'/>",
         [](Node& thing) { thing.Require<Label>().SetText("W"); }},
        {"a colour", "<Slab name='Thing' size='8' colour='white'/>",
         [](Node& thing) { thing.Require<Graphic>().SetColour(Colour::Parse("sun")); }},
        {"a clip", "<Node name='Thing' clips='RedrawingTried'><Slab size='8' colour='white'/></Node>",
         [](Node& thing) { thing.Require<Animator>().Play("Slide"); }},
        {"a sprite", "<Image name='Thing' sprite='icons/white' size='12'/>",
         [](Node& thing) { thing.Require<Image>().SetSprite("icons/coin"); }},
        {"a node moved by code", "<Slab name='Thing' size='8' colour='white'/>",
         [](Node& thing) {
             thing.SetAnchoredPosition({0, 6});
         }},
        {"its opacity", "<Slab name='Thing' size='8' colour='white'/>", [](Node& thing) { thing.SetOpacity(0.5f); }},
        // Those in the air stand still where they flew from, and sway with it.
        {"particles", "<ParticleSystem name='Thing' sprite='icons/white' burst='2' lifetime='100' radius='10'/>",
         [](Node& thing) { thing.Require<ParticleSystem>().Emit(2); }},
    };
    for (const Case& test : cases) {
        Node& canvas = Make("<Canvas order='2'><Node name='Swaying' clips='RedrawingSwaying' y='-30'>" + test.m_thing +
                            "</Node></Canvas>");
        canvas.Find("Swaying")->Require<Animator>().Play("Sway");
        for (int frame = 0; frame < 4; ++frame)
            Frame();
        // Its turns come in every other frame.
        if (!Frame()) {
            ASSERT_TRUE(Frame()) << test.m_name;
        }
        EXPECT_FALSE(Frame()) << test.m_name;
        ASSERT_TRUE(Frame()) << test.m_name;
        test.m_make(*canvas.Find("Thing"));
        EXPECT_TRUE(Frame()) << test.m_name;
        EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels) << test.m_name;
        canvas.Destroy();
        Frame();
    }
}

TEST_F(Redrawing, WhatMovesWithTheClockIsDrawnInEveryFrame) {
    Frame();
    Find("Box").Require<Graphic>().SetMovesWithTime(true);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_TRUE(Frame()) << frame;
    Find("Box").SetActive(false);
    Frame();
    EXPECT_FALSE(Frame());
}

// Whatever lies under an opaque face that fills the display is left out of the picture, which stays as it was.
TEST_F(Redrawing, AnOpaqueBackdropHidesWhatIsUnderIt) {
    const std::pair<std::string, bool> cases[] = {
        {"<Slab size='104' colour='night'/>", true},
        {"<Slab size='104' colour='sun' bottomColour='night' radius='1'/>", true},
        {"<Slab size='104' colour='night/0.99'/>", false},
        {"<Slab size='90' colour='night'/>", false},
        {"<Slab size='104' colour='night' lip='4'/>", false},
        {"<Node opacity='0.99'><Slab size='104' colour='night'/></Node>", false},
        // Squashed flat, it covers nothing.
        {"<Slab size='104' colour='night' scale='1 0'/>", false},
    };
    const size_t under = Renderer::BatchFrame().GetBatches().size();
    for (const auto& [content, hides] : cases) {
        Node& cover = Make("<Canvas order='5'>" + content + "</Canvas>");
        const Bitmap picture = Capture();
        EXPECT_EQ(Renderer::BatchFrame().GetBatches().size() == 1, hides) << content;
        EXPECT_GE(Renderer::BatchFrame().GetBatches().size(), hides ? 1 : under) << content;
        // The same as with nothing under it.
        m_scene->SetActive(false);
        if (hides) {
            EXPECT_EQ(Capture().m_pixels, picture.m_pixels) << content;
        }
        m_scene->SetActive(true);
        cover.Destroy();
        Run(1);
    }
}

// A picture is drawn whole into what the one before was drawn into, while the display keeps its size: it holds
// nothing of that one.
TEST_F(Redrawing, APictureHoldsItsOwnFrameAloneAtTheDisplaysSize) {
    const Bitmap whole = Capture();
    m_scene->SetActive(false);
    const Bitmap empty = Capture();
    EXPECT_NE(empty.m_pixels, whole.m_pixels);
    EXPECT_EQ(std::ranges::count(empty.m_pixels, empty.m_pixels.front()), empty.m_pixels.size());
    m_scene->SetActive(true);
    EXPECT_EQ(Capture().m_pixels, whole.m_pixels);

    m_world.SetDisplay({Vec2(60, 80)});
    Run(1);
    const Bitmap smaller = Capture();
    EXPECT_EQ(smaller.m_size, glm::ivec2(60, 80));
    m_world.SetDisplay({Vec2(100)});
    Run(1);
    EXPECT_EQ(Capture().m_pixels, whole.m_pixels);
}

// A backdrop that differs from top to bottom, kept in the window's order and laid under every frame, shows the right
// way up.
TEST_F(Redrawing, AKeptBackdropIsShownTheRightWayUp) {
    m_scene->SetActive(false);
    const Node& screen = Make(R"(<Canvas><Slab size='120' colour='sun' bottomColour='night'/>
        <Label name='Text' text='A' fontSize='20' y='30' colour='white'/></Canvas>)");
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    screen.Find("Text")->Require<Label>().SetText("W");
    Frame();
    Renderer::DrawFrame();
    EXPECT_EQ(GetShown().m_pixels, Capture().m_pixels);
}

// A texture in the window's order holds the picture as it was drawn upright, whole or a box of it, however it is read,
// while the scissor cuts something else.
TEST_F(Redrawing, ATextureInTheWindowsOrderHoldsThePictureUpright) {
    const glm::ivec2 size(100);
    RenderTexture upright(size);
    upright.BindAsTarget();
    // Red below, blue above, and a green box in the lower left.
    const auto fill = [](glm::ivec2 low, glm::ivec2 high, glm::vec4 colour) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    fill({0, 0}, {100, 50}, {1, 0, 0, 1});
    fill({0, 50}, {100, 100}, {0, 0, 1, 1});
    fill({10, 5}, {30, 20}, {0, 1, 0, 1});
    const Bitmap picture = upright.ReadPixels();
    ASSERT_EQ(picture.m_pixels.front(), Pixel(0, 0, 255, 255)) << "the top left";

    RenderTexture asWindow(size, RenderTexture::Order::WINDOW);
    upright.CopyTo(&asWindow, {0, 0}, size);
    EXPECT_EQ(asWindow.ReadPixels().m_pixels, picture.m_pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    fill({0, 0}, size, {0, 0, 0, 1});
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    asWindow.CopyTo(nullptr, {0, 0}, {50, 100});
    asWindow.CopyTo(nullptr, {50, 0}, size);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(GetShown().m_pixels, picture.m_pixels);

    // Back into an upright one, a box lands where it was.
    RenderTexture again(size);
    again.BindAsTarget();
    fill({0, 0}, size, {0, 0, 0, 0});
    asWindow.CopyTo(&again, {5, 0}, {40, 30});
    const Bitmap box = again.ReadPixels();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const bool isIn = x >= 5 && x < 40 && size.y - 1 - y < 30;
            const size_t index = static_cast<size_t>(y * size.x + x);
            ASSERT_EQ(box.m_pixels[index], isIn ? picture.m_pixels[index] : Pixel()) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace glyph
