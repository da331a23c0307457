#pragma once
// Images (sprites) and raw images (textures).
//
// An Image without a sprite draws its rectangle in its colour. An Image whose sprite was asked
// for by resource path and is missing draws nothing (the resource system logs the path once);
// it still takes raycasts like any graphic.
//
// Filled images draw a part of the rectangle: fillAmount (0..1) of it, cut horizontally or
// vertically from fillOrigin, or swept around a corner (Radial90), an edge's middle (Radial180)
// or the centre (Radial360), clockwise unless fillClockwise is off. Origins: Horizontal 0 left,
// 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left, 1 top-left, 2 top-right,
// 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom, 1 right,
// 2 top, 3 left.
#include <memory>
#include <string>

#include "engine/resources/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageTypes.h"
#include "engine/ui/Layout.h"

namespace engine {

// What the UI knows of a texture: its name and pixel size (pixels are not part of it yet).
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
};

class Image : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Image)
public:
    Image() = default;
    Image(const Image& o) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s);
    // Loads the sprite from the packaged resources; false (nothing drawn) when it is missing.
    bool SetSpritePath(const std::string& path);
    const std::string& spritePath() const { return spritePath_; }
    bool spriteMissing() const { return spriteMissing_; }

    ImageType type() const { return type_; }
    void set_type(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float f);  // clamped to 0..1
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool c);
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool p);

    // Sizes the rectangle to the sprite's pixel size (anchors collapse to anchorMin).
    void SetNativeSize();

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    void DescribeForDrawList(DrawItem& item) const override;

    // Template properties: the graphic's, "sprite" (a resource path), "type" ("Simple",
    // "Sliced", "Tiled", "Filled"), "fillMethod" ("Horizontal", "Vertical", "Radial90",
    // "Radial180", "Radial360"), "fillAmount", "fillOrigin", "fillClockwise", "preserveAspect".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    Rect DrawRect() const;
    std::shared_ptr<Sprite> sprite_;
    std::string spritePath_;
    bool spriteMissing_ = false;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

class RawImage : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(RawImage)
public:
    RawImage() = default;
    RawImage(const RawImage& o) = default;

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> t);
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return uvRect_; }
    void set_uvRect(Rect r);
    void SetNativeSize();

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return texture_ ? static_cast<float>(texture_->width) : 0.0f; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return texture_ ? static_cast<float>(texture_->height) : 0.0f; }
    float flexibleHeight() const override { return -1; }

    void DescribeForDrawList(DrawItem& item) const override;

    // Template properties: the graphic's and "uvRect" ([x, y, width, height]).
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) const override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
