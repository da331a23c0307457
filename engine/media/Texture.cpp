#include "engine/media/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/PlatformLog.h"

namespace engine {

namespace {
std::shared_ptr<RenderTexture>& Active() {
    static auto* active = new std::shared_ptr<RenderTexture>();
    return *active;
}

bool Inside(int x, int y, int width, int height) { return x >= 0 && y >= 0 && x < width && y < height; }
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0)) {}

Color32 RenderTexture::GetPixel(int x, int y) const {
    return Inside(x, y, width_, height_) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : Color32(0, 0, 0, 0);
}

void RenderTexture::SetPixel(int x, int y, Color32 color) {
    if (Inside(x, y, width_, height_)) pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

void RenderTexture::Fill(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

std::shared_ptr<RenderTexture> RenderTexture::active() { return Active(); }
void RenderTexture::set_active(std::shared_ptr<RenderTexture> texture) { Active() = std::move(texture); }

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0)) {}

Color32 Texture2D::GetPixel(int x, int y) const {
    return Inside(x, y, width_, height_) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : Color32(0, 0, 0, 0);
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    const std::shared_ptr<RenderTexture> from = RenderTexture::active();
    if (!from) {
        PlatformLog::Error("Texture2D.ReadPixels: no render texture is active");
        return;
    }
    if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
        !std::isfinite(source.height)) {
        PlatformLog::Error("Texture2D.ReadPixels: the rectangle is not a number");
        return;
    }
    // Pixel offsets inside the rectangle that land inside both textures.
    const int64_t x0 = static_cast<int64_t>(std::floor(std::clamp(source.x, -1e9f, 1e9f)));
    const int64_t y0 = static_cast<int64_t>(std::floor(std::clamp(source.y, -1e9f, 1e9f)));
    const int64_t w = std::max<int64_t>(0, static_cast<int64_t>(std::floor(std::clamp(source.width, 0.0f, 1e9f))));
    const int64_t h = std::max<int64_t>(0, static_cast<int64_t>(std::floor(std::clamp(source.height, 0.0f, 1e9f))));
    if (w == 0 || h == 0) return;
    const int64_t xBegin = std::max<int64_t>({0, -x0, -int64_t{destX}});
    const int64_t yBegin = std::max<int64_t>({0, -y0, -int64_t{destY}});
    const int64_t xEnd = std::min<int64_t>({w, from->width() - x0, width_ - int64_t{destX}});
    const int64_t yEnd = std::min<int64_t>({h, from->height() - y0, height_ - int64_t{destY}});
    for (int64_t y = yBegin; y < yEnd; ++y)
        for (int64_t x = xBegin; x < xEnd; ++x)
            pixels_[static_cast<std::size_t>((destY + y) * width_ + destX + x)] =
                from->GetPixel(static_cast<int>(x0 + x), static_cast<int>(y0 + y));
    if (xBegin > 0 || yBegin > 0 || xEnd < w || yEnd < h)
        PlatformLog::Warning("Texture2D.ReadPixels: part of the rectangle lies outside a texture and was left out");
}

}  // namespace engine
