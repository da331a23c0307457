// Textures read back from render textures, line renderer points and what a renderer copy keeps.
#include <gtest/gtest.h>

#include <memory>

#include "support/LogCapture.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture.h"

using namespace engine;
using testsupport::LogCapture;

namespace {
// Gives each test a 4 x 3 active render texture whose blue is 9 everywhere. Untouched target
// pixels are expected to be all zero, so blue tells a copied pixel from one that was left alone.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each pixel tells where it came from: red = x, green = y.
        source = std::make_shared<RenderTexture>(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                source->SetPixel(x, y, Color32(static_cast<unsigned char>(x), static_cast<unsigned char>(y), 9, 255));
        RenderTexture::set_active(source);
    }
    // The active texture is static state that outlasts the fixture, so it is cleared to keep it
    // from leaking into the next test.
    void TearDown() override { RenderTexture::set_active(nullptr); }
    std::shared_ptr<RenderTexture> source;
};
}  // namespace

TEST_F(TextureTest, ReadPixelsCopiesTheRectangleToItsPlace) {
    LogCapture log;
    Texture2D texture(5, 5);
    // Source (1, 1) goes to (3, 0) and source (2, 2) to (4, 1). The block fits inside both
    // textures, so no warning is due.
    texture.ReadPixels(Rect(1, 1, 2, 2), 3, 0);
    EXPECT_EQ(texture.GetPixel(3, 0), Color32(1, 1, 9, 255));
    EXPECT_EQ(texture.GetPixel(4, 1), Color32(2, 2, 9, 255));
    EXPECT_EQ(texture.GetPixel(2, 0), Color32(0, 0, 0, 0)) << "outside the copy";
    EXPECT_EQ(log.count(LogType::Warning), 0u);
}

TEST_F(TextureTest, ReadPixelsLeavesOutWhatLiesOutsideEitherTexture) {
    struct Case { Rect source; int destX, destY; int copied; };
    // A pixel counts only if it lies inside both textures. In the third row source (2, 1) lands on
    // (1, 1), while (3, 1) would land on (2, 1), outside the 2 x 2 target. In the last row source
    // y 0 to 2 maps to -3 to -1, so nothing fits; 1e30f is also beyond the range of int, so the
    // extent has to be limited before it can serve as an index.
    const Case cases[] = {
        {Rect(0, 0, 4, 3), 0, 0, 4},     // the target is only 2 x 2
        {Rect(-1, -1, 3, 3), 0, 0, 1},   // the rectangle starts before the render texture
        {Rect(2, 1, 4, 4), 1, 1, 1},     // past the far edges of both
        {Rect(0, 0, 2, 2), 5, 5, 0},     // wholly outside the target
        {Rect(0, 0, 1e30f, 1e30f), -3, -3, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Texture2D texture(2, 2);
        texture.ReadPixels(c.source, c.destX, c.destY);
        int copied = 0;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) copied += texture.GetPixel(x, y).b == 9;
        EXPECT_EQ(copied, c.copied) << c.source.x << "," << c.source.y << " to " << c.destX << "," << c.destY;
        // One warning per call, however many pixels were left out, even when nothing was copied.
        EXPECT_EQ(log.count(LogType::Warning), 1u);
    }
    // The counts above would not show a wrong position, so this checks that cutting off the near
    // edge keeps the offset.
    Texture2D texture(2, 2);
    texture.ReadPixels(Rect(-1, -1, 3, 3), 0, 0);
    EXPECT_EQ(texture.GetPixel(1, 1), Color32(0, 0, 9, 255)) << "source (0, 0) lands at (1, 1)";
}

TEST_F(TextureTest, ReadPixelsWithoutAnActiveRenderTextureReadsNothing) {
    LogCapture log;
    RenderTexture::set_active(nullptr);
    Texture2D texture(2, 2);
    texture.ReadPixels(Rect(0, 0, 2, 2), 0, 0);
    // A NaN width must not change the outcome: two calls, two errors, nothing written.
    texture.ReadPixels(Rect(0, 0, std::nanf(""), 2), 0, 0);
    EXPECT_EQ(texture.GetPixel(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(log.count(LogType::Error), 2u);
}

TEST(LineRendererTest, PositionsKeepTheirPrefixAndRefuseIndicesOutside) {
    LogCapture log;
    LineRenderer line;
    line.set_positionCount(3);
    line.SetPosition(0, {1, 0, 0});
    line.SetPosition(2, {3, 0, 0});
    line.SetPosition(3, {9, 9, 9});
    line.SetPosition(-1, {9, 9, 9});
    // Checked before the read at index 7 below, so that just the two refused writes are counted.
    EXPECT_EQ(log.count(LogType::Error), 2u);
    // Shrinking drops the point (3, 0, 0); growing again must not bring it back.
    line.set_positionCount(2);
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(0), Vector3(1, 0, 0));
    line.set_positionCount(4);
    EXPECT_EQ(line.GetPosition(2), Vector3{}) << "new points start at the origin";
    EXPECT_EQ(line.GetPosition(7), Vector3{});
    line.set_positionCount(-5);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST(RendererTest, ACopyKeepsTheBoundsAndTheLinePoints) {
    LineRenderer line;
    line.bounds = Bounds({1, 2, 3}, {4, 6, 8});
    line.set_positionCount(1);
    line.SetPosition(0, {5, 5, 5});
    const std::unique_ptr<Component> copy = line.CloneComponent();
    // The cast succeeds only if the copy kept its derived type. The raw pointer is borrowed and
    // stays valid as long as copy lives.
    auto* copied = dynamic_cast<LineRenderer*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->bounds.center, Vector3(1, 2, 3));
    EXPECT_EQ(copied->bounds.size(), Vector3(4, 6, 8));
    EXPECT_EQ(copied->GetPosition(0), Vector3(5, 5, 5));
}
