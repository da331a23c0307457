#include <gtest/gtest.h>

#include <cmath>

#include "framework/core/device/JpegEncoder.h"
#include "JpegTestDecoder.h"

using vantor::JpegEncoder;
using vantor::RgbImage;
using vantor::test::JpegTestDecoder;

namespace {
// Mean absolute channel error between two images of the same size.
double MeanError(const RgbImage& a, const RgbImage& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

RgbImage Pattern(int w, int h) {
    RgbImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = ((x / 16 + y / 16) % 2) ? 230 : 20;
        }
    return img;
}
}  // namespace

TEST(JpegEncoderTest, SolidFramesDecodeToTheirColour) {
    for (auto [r, g, b] : {std::tuple{0, 0, 0}, {255, 255, 255}, {200, 30, 40}, {12, 250, 99}}) {
        RgbImage img(37, 21, uint8_t(r), uint8_t(g), uint8_t(b));  // sizes off the 8-pixel grid
        RgbImage back;
        ASSERT_TRUE(JpegTestDecoder::Decode(JpegEncoder::Encode(img), back));
        ASSERT_EQ(back.width, 37);
        ASSERT_EQ(back.height, 21);
        EXPECT_LT(MeanError(img, back), 2.0) << r << "," << g << "," << b;
    }
}

TEST(JpegEncoderTest, DetailedImagesSurviveAtEveryQualityAndKeepTheirOrientation) {
    const RgbImage img = Pattern(67, 43);
    double lastError = 1e9;
    size_t lastSize = 0;
    for (int quality : {1, 30, 75, 100}) {
        const auto bytes = JpegEncoder::Encode(img, quality);
        RgbImage back;
        ASSERT_TRUE(JpegTestDecoder::Decode(bytes, back)) << quality;
        const double err = MeanError(img, back);
        EXPECT_LE(err, lastError + 0.5) << "higher quality is not worse: " << quality;
        EXPECT_GT(bytes.size(), lastSize) << "and costs more bytes: " << quality;
        lastError = err;
        lastSize = bytes.size();
        if (quality >= 75) {
            EXPECT_LT(err, 6.0) << quality;
            // Bottom-left is dark red-free corner (x = 0, y = 0); top-right is bright red and green.
            EXPECT_LT(back.at(0, 0)[0], 40);
            EXPECT_GT(back.at(66, 42)[0], 215);
            EXPECT_GT(back.at(66, 42)[1], 215);
        }
    }
}

TEST(JpegEncoderTest, InvalidImagesGiveNoBytes) {
    EXPECT_TRUE(JpegEncoder::Encode(RgbImage()).empty());
    RgbImage broken(4, 4);
    broken.pixels.pop_back();
    EXPECT_TRUE(JpegEncoder::Encode(broken).empty());
    EXPECT_TRUE(JpegEncoder::Encode(RgbImage(70000, 1)).empty());
    RgbImage one(1, 1, 9, 9, 9);
    const auto bytes = JpegEncoder::Encode(one, 500);  // quality clamped
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes.back(), 0xD9);
}
