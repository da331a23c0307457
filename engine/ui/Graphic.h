#pragma once
// Graphics: UI components that draw something in their rectangle, their meshes, the mesh
// modifier hook, the shadow effect and the clipping mask.
//
// A graphic builds a mesh in its rect transform's local space (OnPopulateMesh); then every
// enabled mesh modifier on the same object changes it, in component order. The mesh is cached
// until the graphic, a modifier or the rectangle changes. A graphic whose mesh is empty draws
// nothing but can still be hit by raycasts (an invisible touch area).
//
// The colour that reaches the screen is color() x tint() with the alpha multiplied by the
// canvas groups above. tint() is the control state's colour (a button's colour tint, a
// toggle's checkmark shown or hidden); game code sets color().
#include <optional>
#include <vector>

#include "engine/core/ColorAccess.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
struct DrawItem;

struct UIVertex {
    Vector3 position;
    Color color = Color::white();
    Vector2 uv0;
};

// Triangles of UI vertices, as graphics and modifiers build them.
class VertexHelper {
public:
    void Clear() { vertices_.clear(); indices_.clear(); }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }
    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(Vector3 position, Color color, Vector2 uv) { vertices_.push_back({position, color, uv}); }
    // Indices out of range are ignored.
    void AddTriangle(int a, int b, int c);
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    void AddQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    // Vertex access; out-of-range reads give a default vertex, writes are ignored.
    UIVertex GetVertex(int i) const;
    void SetVertex(int i, const UIVertex& v);
    // Triangles as a flat list of three vertices each, and back.
    std::vector<UIVertex> GetUIVertexStream() const;
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

// A finished mesh, in the graphic's local space.
struct UiMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;  // triangles
    bool empty() const { return indices.empty(); }
};

// Changes a graphic's mesh after the graphic built it.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public MonoBehaviour, public IColorAccess {
public:
    Graphic() = default;
    Graphic(const Graphic& o);
    ~Graphic() override;

    Color color() const { return color_; }
    void set_color(const Color& c);
    Color tint() const { return tint_; }
    void set_tint(const Color& c);
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool r);

    Color GetColor() const override { return color_; }
    void SetColor(const Color& c) override { set_color(c); }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above the graphic (null when none).
    Canvas* canvas() const;

    // The mesh with the modifiers applied (rebuilt when something changed).
    const UiMesh& mesh() const;
    // Something that shapes the mesh changed (the graphic's own setters call it).
    void SetVerticesDirty();
    // Something that changes the preferred size changed (text, sprite).
    void SetLayoutDirty();

    // Whether a raycast at the screen point hits this graphic; the rectangle by default.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Fills the draw-list entry's content fields (sprite, text, fill ...); the base sets none.
    virtual void DescribeForDrawList(DrawItem& item) const;

    // Template properties shared by all graphics: "color" ([r, g, b, a] or "#RRGGBBAA"),
    // "raycastTarget".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    // Builds the mesh; the base draws the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh) const;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    mutable UiMesh mesh_;
    mutable bool meshDirty_ = true;
    mutable Rect meshRect_;
};

// Base of mesh effects: an enabled effect marks its graphic's mesh dirty when it changes.
class BaseMeshEffect : public MonoBehaviour, public IMeshModifier {
public:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect& o) : MonoBehaviour(o) {}
    Graphic* graphic() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Changed();
};

// Draws a copy of the graphic's mesh behind it, moved by effectDistance, in effectColor (with
// useGraphicAlpha the copy's alpha is also multiplied by each vertex's own alpha).
class Shadow : public BaseMeshEffect {
    ENGINE_COMPONENT(Shadow)
public:
    Shadow() = default;
    Shadow(const Shadow& o) = default;

    Color effectColor() const { return effectColor_; }
    void set_effectColor(const Color& c) { effectColor_ = c; Changed(); }
    Vector2 effectDistance() const { return effectDistance_; }
    void set_effectDistance(Vector2 d) { effectDistance_ = d; Changed(); }
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void set_useGraphicAlpha(bool u) { useGraphicAlpha_ = u; Changed(); }

    void ModifyMesh(VertexHelper& vh) override;

    // Template properties: "effectColor", "effectDistance", "useGraphicAlpha".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// Clips everything below it to its rectangle, in drawing and in raycasts. It needs a graphic on
// its own object (as the shape it clips to); with showMaskGraphic off that graphic is not drawn
// but still takes raycasts.
class Mask : public MonoBehaviour {
    ENGINE_COMPONENT(Mask)
public:
    Mask() = default;
    Mask(const Mask& o) = default;

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool s);
    Graphic* graphic() const;
    bool MaskEnabled() const;
    RectTransform* rectTransform() const;

    // Template property: "showMaskGraphic".
    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
