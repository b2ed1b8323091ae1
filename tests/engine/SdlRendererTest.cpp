/*
 * Draws small command lists through the SDL renderer and compares the resulting pixels, read
 * straight from ReadLastFrame or from a PNG that CaptureToPng wrote and PngReader decoded. A frame
 * runs from BeginFrame through its Submit calls to EndFrame, and pixels are read only after that.
 * The offscreen tests need a renderer or fail, while the window tests skip when the dummy video
 * driver opens no window. The last test covers the NullRenderer, which draws nothing and only
 * records what it was given.
 */
#include "engine/SdlRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/LogCapture.h"
#include "engine/NullRenderer.h"
#include "support/PngReader.h"
#include "support/TempDataFolder.h"

namespace {

using engine::Color;
using engine::DrawList;
using engine::PixelSize;
using engine::ScreenRect;
using engine::SdlRenderer;
using engine::SdlRendererDef;
using testsupport::DecodedPng;
using testsupport::PngReader;

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these variables when its subsystems start, so they are set before a test
        // creates a renderer. The final 1 overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The default 200 x 160 is the frame that the tests' rects and sample points are laid out for;
    // a change here moves them out of step.
    static SdlRendererDef Offscreen(int width = 200, int height = 160) {
        SdlRendererDef def;
        def.mode = SdlRendererDef::Mode::Offscreen;
        def.width = width;
        def.height = height;
        return def;
    }

    // The match is exact and leaves alpha out, so sample points belong well inside a filled area,
    // away from blended edges.
    static bool IsColor(const std::uint8_t* pixel, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return pixel[0] == r && pixel[1] == g && pixel[2] == b;
    }

    // Pixels in the rect that differ from the clear colour (black).
    static int Lit(const DecodedPng& image, ScreenRect rect) {
        int lit = 0;
        // The right and bottom edges are excluded: {0, 90, 200, 40} covers rows 90 to 129. Nothing
        // is clamped here, so the rect has to lie inside the image.
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.Bottom()); ++y) {
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.Right()); ++x) {
                const std::uint8_t* p = image.Pixel(x, y);
                // One non-zero channel is enough, so the faint edge pixels of smoothed text count
                // as lit too.
                lit += (p[0] | p[1] | p[2]) != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    // White text on the black clear colour, so that Lit can find it without knowing the shapes of
    // the glyphs.
    static void AddLabel(DrawList& list, std::string text, ScreenRect rect) {
        engine::TextCommand label;
        label.text = std::move(text);
        label.fontSize = 24.0f;
        label.color = Color::White();
        label.rect = rect;
        label.align = engine::TextAlign::Center;
        list.AddText(std::move(label));
    }

    // GoogleTest builds a new fixture object for each test, so files written here by one test do
    // not meet those of another.
    testsupport::TempDataFolder folder_;
};

TEST_F(SdlRendererTest, OffscreenFrameCapturesRectSpriteAndText) {
    const auto renderer = SdlRenderer::Create(Offscreen());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->OutputSize(), (PixelSize{200, 160}));

    DrawList list;
    list.AddFillRect({10, 10, 40, 30}, Color::Red());
    engine::SpriteCommand ball;
    ball.spriteId = "ball";  // the plain painter: a rect in the tint
    ball.tint = Color::FromBytes(70, 200, 80);
    ball.rect = {120, 10, 50, 50};
    list.AddSprite(ball);
    // The box ends at row 130, which leaves rows 140 to 159 empty for the check that the text does
    // not spill downwards.
    AddLabel(list, "Quarrex 123", {0, 90, 200, 40});

    renderer->BeginFrame(Color::Black());
    renderer->Submit(list);
    renderer->EndFrame();

    const std::filesystem::path path = folder_.Path() / "frame.png";
    ASSERT_TRUE(renderer->CaptureToPng(path.string()));
    const auto image = PngReader::ReadFile(path);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 200);
    ASSERT_EQ(image->height, 160);

    // (30, 25) is the middle of the red rect, which spans 10 to 50 across and 10 to 40 down; (5,
    // 5) lies just outside it.
    EXPECT_TRUE(IsColor(image->Pixel(30, 25), 255, 0, 0));
    EXPECT_TRUE(IsColor(image->Pixel(5, 5), 0, 0, 0));
    EXPECT_TRUE(IsColor(image->Pixel(145, 35), 70, 200, 80));  // the ball's centre
    // A low bound out of 8000 pixels: it shows that text was drawn without depending on how the
    // font is rasterised.
    EXPECT_GT(Lit(*image, {0, 90, 200, 40}), 50);              // the label
    EXPECT_EQ(Lit(*image, {0, 140, 200, 20}), 0);

    std::vector<std::uint8_t> rgba;
    PixelSize size;
    ASSERT_TRUE(renderer->ReadLastFrame(rgba, size));
    // The PNG has to hold the same bytes as the direct readback, alpha included, so neither path
    // may convert or flip the picture.
    EXPECT_EQ(rgba, image->rgba);
}

// Best fit shrinks a label that is too wide or too tall for its box to the largest size that fits, never
// below its minimum and never above its font size; without it the font size stands.
TEST_F(SdlRendererTest, BestFitShrinksALabelToItsBoxWithinItsSizes) {
    const auto renderer = SdlRenderer::Create(Offscreen());
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* text;
        ScreenRect box;
        float minFontSize;
        int expectedPixels;  // 0: below 40 and at least the minimum, fitting the box
    };
    const Case cases[] = {
        {"$100.00K", {0, 0, 400, 60}, 10.0f, 40},         // fits: stays at its size
        {"$100.00K", {0, 0, 90, 60}, 10.0f, 0},           // too wide
        {"Lv.1000\nLv.2000", {0, 0, 400, 60}, 10.0f, 0},  // two lines, too tall together
        {"$100.00K", {0, 0, 20, 60}, 16.0f, 16},          // no size fits: the minimum
        {"$100.00K", {0, 0, 90, 60}, 0.0f, 40},           // no best fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.box.width << " x " << c.box.height);
        engine::TextCommand label;
        label.text = c.text;
        label.fontSize = 40.0f;
        label.minFontSize = c.minFontSize;
        label.rect = c.box;
        // Laying out needs no frame: the text is only measured here, never submitted.
        const SdlRenderer::TextLayout layout = renderer->LayOutText(label);
        if (c.expectedPixels != 0) {
            // A fixed expectation ends the case here, because the box checks below would not hold
            // for it: at the minimum of 16 the text is still wider than its box of 20.
            EXPECT_EQ(layout.fontPixels, c.expectedPixels);
            continue;
        }
        EXPECT_LT(layout.fontPixels, 40);
        EXPECT_GE(layout.fontPixels, static_cast<int>(c.minFontSize));
        EXPECT_LE(layout.size.width, static_cast<int>(c.box.width));
        EXPECT_LE(layout.size.height, static_cast<int>(c.box.height));
        // The largest that fits: one pixel more does not.
        label.fontSize = static_cast<float>(layout.fontPixels + 1);
        // A minimum of zero turns best fit off, so the text is measured at exactly the size asked
        // for. If the fitted size was 17, this measures 18, and at least one side must then exceed
        // the box.
        label.minFontSize = 0.0f;
        const SdlRenderer::TextLayout larger = renderer->LayOutText(label);
        EXPECT_TRUE(larger.size.width > static_cast<int>(c.box.width) ||
                    larger.size.height > static_cast<int>(c.box.height));
    }
}

TEST_F(SdlRendererTest, ClipRectLimitsDrawingAndEndsWithTheList) {
    const auto renderer = SdlRenderer::Create(Offscreen(100, 100));
    ASSERT_NE(renderer, nullptr);
    DrawList clipped;
    // This clip is deliberately left on the stack when the list ends; the list submitted next must
    // still draw outside it.
    clipped.PushClip({0, 0, 50, 100});
    clipped.PushClip({25, 0, 100, 100});  // intersected with the outer clip: 25..50
    clipped.AddFillRect({0, 0, 100, 50}, Color::Blue());
    clipped.PopClip();
    // With the inner clip popped only the outer one applies, so the green reaches from x 0 to 50.
    clipped.AddFillRect({0, 50, 100, 50}, Color::Green());
    DrawList after;
    after.AddFillRect({90, 0, 10, 10}, Color::White());

    renderer->BeginFrame(Color::Black());
    renderer->Submit(clipped);
    renderer->Submit(after);
    renderer->EndFrame();
    std::vector<std::uint8_t> rgba;
    PixelSize size;
    ASSERT_TRUE(renderer->ReadLastFrame(rgba, size));
    // Rows are packed with four bytes to a pixel: in this 100 wide frame (30, 10) starts at byte
    // (10 * 100 + 30) * 4 = 4120.
    const auto pixel = [&](int x, int y) { return rgba.data() + (y * size.width + x) * 4; };
    // (10, 10) is inside the outer clip but not the inner one, and (60, 10) the other way round.
    // Both stay black only if the two clips are intersected and neither replaces the other.
    EXPECT_TRUE(IsColor(pixel(10, 10), 0, 0, 0));
    EXPECT_TRUE(IsColor(pixel(30, 10), 0, 0, 255));
    EXPECT_TRUE(IsColor(pixel(60, 10), 0, 0, 0));
    EXPECT_TRUE(IsColor(pixel(10, 70), 0, 255, 0));
    EXPECT_TRUE(IsColor(pixel(60, 70), 0, 0, 0));
    EXPECT_TRUE(IsColor(pixel(95, 5), 255, 255, 255));  // the next list is not clipped
}

TEST_F(SdlRendererTest, TextCacheStaysWithinItsCapacity) {
    SdlRendererDef def = Offscreen();
    def.textCacheCapacity = 4;
    const auto renderer = SdlRenderer::Create(def);
    ASSERT_NE(renderer, nullptr);
    DrawList list;
    for (int i = 0; i < 10; ++i) {
        // The boxes overlap, which does no harm: only the number of different strings matters to
        // the cache.
        AddLabel(list, "Label " + std::to_string(i), {0, 10.0f * static_cast<float>(i), 200, 20});
    }
    AddLabel(list, "Label 9", {0, 0, 200, 20});  // a repeat is a cache hit
    renderer->BeginFrame(Color::Black());
    renderer->Submit(list);
    renderer->EndFrame();
    // Ten different strings went through a cache of four, so six of them cannot still be held.
    EXPECT_EQ(renderer->CachedTextCount(), 4u);
}

TEST_F(SdlRendererTest, MissingFontLogsOnceAndDrawsNoText) {
    engine::LogCapture log;
    SdlRendererDef def = Offscreen();
    def.fontPath = (folder_.Path() / "no-such-font.ttf").string();
    const auto renderer = SdlRenderer::Create(def);
    // A font that cannot be opened does not make Create fail; only the text is lost.
    ASSERT_NE(renderer, nullptr);
    DrawList list;
    AddLabel(list, "Hidden", {0, 0, 200, 80});
    // A second font size, 12 beside the label's 24, so that a failure remembered for one size only
    // would log again.
    engine::TextCommand small;
    small.text = "Also hidden";
    small.fontSize = 12.0f;
    small.rect = {0, 80, 200, 80};
    list.AddText(small);
    // The second frame checks that the failed load is not reported anew with each frame.
    for (int frame = 0; frame < 2; ++frame) {
        renderer->BeginFrame(Color::Black());
        renderer->Submit(list);
        renderer->EndFrame();
    }
    // Two labels in two frames make four attempts to draw text, yet only one error line may
    // appear.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no-such-font.ttf"), 1);
    const std::filesystem::path path = folder_.Path() / "blank.png";
    ASSERT_TRUE(renderer->CaptureToPng(path.string()));
    const auto image = PngReader::ReadFile(path);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(Lit(*image, {0, 0, 200, 160}), 0);
}

TEST_F(SdlRendererTest, CaptureBeforeAnyFrameFailsWithALogLine) {
    engine::LogCapture log;
    const auto renderer = SdlRenderer::Create(Offscreen());
    ASSERT_NE(renderer, nullptr);
    const std::filesystem::path path = folder_.Path() / "none.png";
    // No frame has been finished, so there is nothing to write. The call reports this by returning
    // false, and it must not leave an empty file behind.
    EXPECT_FALSE(renderer->CaptureToPng(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "none.png"), 1);
}

TEST_F(SdlRendererTest, BadSizeGivesNoRenderer) {
    engine::LogCapture log;
    // One zero side is enough to be refused. Callers learn of it through the null pointer and the
    // log line, so they have to check the result of Create.
    EXPECT_EQ(SdlRenderer::Create(Offscreen(0, 100)), nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Renderer:"), 1);
}

TEST_F(SdlRendererTest, WindowModeKeepsTheLastFrameForCapture) {
    // The mode stays at its default, which is a window and not the offscreen target of the tests
    // above.
    SdlRendererDef def;
    def.width = 120;
    def.height = 260;
    const auto renderer = SdlRenderer::Create(def);
    if (renderer == nullptr) {
        GTEST_SKIP() << "no window could be opened with the dummy video driver";
    }
    DrawList list;
    list.AddFillRect({0, 0, 60, 60}, Color::Yellow());
    renderer->BeginFrame(Color::Blue());
    renderer->Submit(list);
    renderer->EndFrame();
    std::vector<std::uint8_t> rgba;
    PixelSize size;
    ASSERT_TRUE(renderer->ReadLastFrame(rgba, size));
    // Without bars the captured frame and the output size are the same; the letterbox test below
    // shows them differ.
    ASSERT_EQ(size, renderer->OutputSize());
    // Color::Yellow() is not pure yellow: in bytes it is 255, 235, 4.
    EXPECT_TRUE(IsColor(rgba.data() + (10 * size.width + 10) * 4, 255, 235, 4));
    // (100, 100) lies outside the 60 x 60 rect and shows the clear colour.
    EXPECT_TRUE(IsColor(rgba.data() + (100 * size.width + 100) * 4, 0, 0, 255));
}

// The portrait layout in a wide window: the chooser places the window on the display's usable area, the
// layout is drawn whole and centred, and the rest of the window is bars.
TEST_F(SdlRendererTest, WindowModePlacesTheWindowAndLetterboxesTheLayout) {
    std::vector<engine::PixelRect> offered;
    SdlRendererDef def;
    def.layout = {540, 1170};
    // The chooser runs during Create, so it may hold a reference to the local vector, which is
    // checked right afterwards.
    def.placeWindow = [&offered](const std::vector<engine::PixelRect>& areas, PixelSize defaultSize) {
        offered = areas;
        EXPECT_EQ(defaultSize, (PixelSize{540, 1170}));
        // Much wider than the layout's shape, so the height decides the scale: 260 / 1170 * 540
        // gives 120 pixels of width, and (600 - 120) / 2 = 240 is left on either side.
        return engine::PixelRect{0, 0, 600, 260};
    };
    const auto renderer = SdlRenderer::Create(def);
    if (renderer == nullptr) {
        GTEST_SKIP() << "no window could be opened with the dummy video driver";
    }
    ASSERT_FALSE(offered.empty());
    EXPECT_GT(offered.front().width, 0);
    const auto bounds = renderer->WindowBounds();
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(bounds->width, 600);
    EXPECT_EQ(bounds->height, 260);
    // 260 pixels tall: the layout is 120 x 260, from x 240.
    ASSERT_EQ(renderer->OutputSize(), (PixelSize{120, 260}));
    ASSERT_EQ(renderer->LayoutRect(), (engine::PixelRect{240, 0, 120, 260}));

    DrawList list;
    // Given relative to the layout, so in the window it covers x 240 to 260.
    list.AddFillRect({0, 0, 20, 20}, Color::Yellow());  // the layout's top-left corner
    renderer->BeginFrame(Color::Blue());
    renderer->Submit(list);
    renderer->EndFrame();
    std::vector<std::uint8_t> rgba;
    PixelSize size;
    ASSERT_TRUE(renderer->ReadLastFrame(rgba, size));
    // The readback spans the whole window with its bars, whereas OutputSize gives the layout only.
    // Pixel offsets must therefore use this size.
    ASSERT_EQ(size, (PixelSize{600, 260}));
    const auto pixel = [&](int x, int y) { return rgba.data() + (y * size.width + x) * 4; };
    EXPECT_TRUE(IsColor(pixel(245, 5), 255, 235, 4));
    // Inside the layout, which runs from x 240 to 360, the blue clear colour shows.
    EXPECT_TRUE(IsColor(pixel(300, 200), 0, 0, 255));
    // The bars stay black although the frame was cleared to blue, so the clear colour must not
    // reach past the layout. (235, 5) tests this five pixels left of its edge.
    EXPECT_TRUE(IsColor(pixel(100, 100), 0, 0, 0));
    EXPECT_TRUE(IsColor(pixel(235, 5), 0, 0, 0));
    EXPECT_TRUE(IsColor(pixel(500, 250), 0, 0, 0));
}

TEST(NullRendererTest, CountsFramesAndKeepsTheLastList) {
    engine::LogCapture log;
    engine::NullRenderer renderer;
    EXPECT_EQ(renderer.OutputSize(), (PixelSize{540, 1170}));
    DrawList first;
    first.AddFillRect({0, 0, 1, 1}, Color::Red());
    DrawList second;
    second.AddCircle({5, 5}, 2, Color::Green());
    second.AddLine({0, 0}, {1, 1}, 1, Color::Blue());
    renderer.BeginFrame(Color::Grey());
    renderer.Submit(first);
    renderer.Submit(second);
    renderer.EndFrame();
    // A frame without a list still counts as a frame, but it leaves the submit count and the
    // remembered list alone.
    renderer.BeginFrame(Color::Grey());
    renderer.EndFrame();
    EXPECT_EQ(renderer.FrameCount(), 2);
    EXPECT_EQ(renderer.SubmitCount(), 2);
    // Only the second list is kept, not both joined: it has two commands, while the first held a
    // single rect.
    ASSERT_EQ(renderer.LastDrawList().Size(), 2u);
    EXPECT_TRUE(std::holds_alternative<engine::CircleCommand>(renderer.LastDrawList().Commands()[0]));
    EXPECT_EQ(renderer.LastClearColor(), Color::Grey());
    // There are no pixels to save, so the call returns false and logs a warning, where the SDL
    // renderer without a frame logs an error.
    EXPECT_FALSE(renderer.CaptureToPng("shot.png"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "shot.png"), 1);
}

}  // namespace
