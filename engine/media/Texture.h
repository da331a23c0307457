#pragma once
// Textures with pixels: a render texture (a target that cameras or effects draw into) and a
// plain 2D texture read back from one. Pixels are 8-bit RGBA colours, row by row from the
// bottom-left corner. The engine has no GPU: a texture's pixels live in memory, and Apply only
// records that they were handed on.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Pixel formats, numbered as the texture-format codes the rest of the system reads.
enum class TextureFormat { ARGB32 = 5 };

class RenderTexture {
public:
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixel at (x, y); transparent black outside the texture.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);  // ignored outside the texture
    void Fill(Color32 color);

    // The target that reads (Texture2D::ReadPixels) take their pixels from; none by default.
    static std::shared_ptr<RenderTexture> active();
    static void set_active(std::shared_ptr<RenderTexture> texture);

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
};

class Texture2D {
public:
    // Every pixel starts transparent black. A size below 0 counts as 0.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::ARGB32, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    Color32 GetPixel(int x, int y) const;  // transparent black outside the texture

    // Copies the pixels of `source` (a rectangle of the active render texture, in whole pixels)
    // to this texture with its lower-left corner at (destX, destY). The part of the rectangle
    // outside the render texture or this texture is left out, with one warning; without an
    // active render texture nothing is read and an error is logged.
    void ReadPixels(const Rect& source, int destX, int destY);
    // Hands the pixels on (there is no GPU to upload to: counts the calls).
    void Apply() { ++applyCount_; }
    int applyCount() const { return applyCount_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    bool mipChain_;
    std::vector<Color32> pixels_;
    int applyCount_ = 0;
};

}  // namespace engine
