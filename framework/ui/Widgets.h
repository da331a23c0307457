#pragma once
// Reusable components panels put on their objects: click sounds (ButtonSoundCompo, SoundButton),
// a press-scale button, a toggle that switches two state objects, an object that switches
// itself off after a delay, layout helpers (fit between points, copy a size, centre an icon
// with its text), a counter text with a pop, a mesh effect that reshapes a graphic into one quad,
// and a sibling-index alpha fade.
//
// Template properties: AsyncTexture "rawImage", "texturePath", "autoHide"; PositionAdjuster
// "root", "offset", "animTime", "centerVec"; ButtonSoundCompo "soundName", "btn"; PopButton "clickDownScale",
// "normalScale"; SoundButton "isSoundEnable", "clickSound", "useDefaultSound"; ToggleExtend
// "toggle", "enableStateRoot", "disableStateRoot"; AutoDisableBehaviour "delayTime";
// SizeAdjuster "target", "offset"; TextCountChanger "label"; UIMeshModify "bindPos" (points);
// AlphaGradient "target", "maxStep".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIResLoader.h"

namespace vantor {

class ButtonSoundCompo : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ButtonSoundCompo)
public:
    ButtonSoundCompo() = default;
    ButtonSoundCompo(const ButtonSoundCompo& o) : MonoBehaviour(o), m_SoundName(o.m_SoundName), m_Btn(o.m_Btn) {}
    void OnClick();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_SoundName;
    engine::Ref<engine::Button> m_Btn;
    engine::UiEvent<>::Listener m_Listener;
};

// A raw image that loads its texture asynchronously; only the latest path shows.
class AsyncTexture : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AsyncTexture)
public:
    AsyncTexture() = default;
    AsyncTexture(const AsyncTexture& o)
        : MonoBehaviour(o), m_RawImage(o.m_RawImage), m_TexturePath(o.m_TexturePath), m_AutoHide(o.m_AutoHide) {}
    const std::string& texturePath() const { return m_TexturePath; }
    void set_texturePath(const std::string& path) {
        if (path != m_TexturePath) LoadTexture(path);
    }
    // A sprite shows its picture (a texture of its size); none clears and hides the image.
    void set_sprite(const std::shared_ptr<engine::Sprite>& sprite);
    void LoadTexture(const std::string& path);
    engine::RawImage* rawImage() const { return m_RawImage.get(); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::RawImage> m_RawImage;
    std::string m_TexturePath;
    bool m_AutoHide = true;
    std::unique_ptr<UIResLoader> m_ResLoader;
};

// Places a rectangle at the pointer, turning its pivot so that it stays inside its bounds.
class PositionAdjuster : public engine::MonoBehaviour {
    ENGINE_COMPONENT(PositionAdjuster)
public:
    PositionAdjuster() = default;
    PositionAdjuster(const PositionAdjuster& o)
        : MonoBehaviour(o), m_Root(o.m_Root), m_Offset(o.m_Offset), m_AnimTime(o.m_AnimTime), m_AnimEase(o.m_AnimEase),
          m_CenterVec(o.m_CenterVec) {}
    void AdjustPosition();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> m_Root;
    engine::Vector2 m_Offset{};
    float m_AnimTime = 0.2f;
    engine::Ease m_AnimEase = engine::Ease::OutQuint;
    engine::Ref<engine::RectTransform> m_ParentRect;
    engine::Vector2 m_CenterVec{0.5f, 0.5f};
};

// Re-tessellates its image into a grid of cells every frame (a page-curl experiment).
class TestMeshEffect : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(TestMeshEffect)
public:
    TestMeshEffect() = default;
    TestMeshEffect(const TestMeshEffect& o)
        : BaseMeshEffect(o), Y(o.Y), theta(o.theta), rho(o.rho), m_CountX(o.m_CountX), m_CountY(o.m_CountY) {}
    void ModifyMesh(engine::VertexHelper& vh) override;
    std::vector<engine::UIVertex> BuildVertexList(const std::vector<engine::UIVertex>& raw) const;
    engine::Vector3 CurlTurn(engine::Vector3 p) const;
    float Y = 0;
    engine::Vector3 apex{};
    float theta = 0;
    float rho = 0;

protected:
    void Update() override;

private:
    engine::Vector3 m_RightBottomPos{};
    int m_CountX = 10;
    int m_CountY = 10;
};

class PopButton : public engine::MonoBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(PopButton)
public:
    PopButton() = default;
    PopButton(const PopButton&) = default;
    void OnPointerDown(engine::PointerEventData&) override { transform()->set_localScale(m_ClickDownScale); }
    void OnPointerUp(engine::PointerEventData&) override { transform()->set_localScale(m_NormalScale); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

private:
    engine::Vector3 m_ClickDownScale{0.95f, 0.95f, 0.95f};
    engine::Vector3 m_NormalScale{1, 1, 1};
};

// A button that plays its click sound after its click, when sounds are on.
class SoundButton : public engine::Button {
    ENGINE_COMPONENT(SoundButton)
public:
    SoundButton() = default;
    SoundButton(const SoundButton& o)
        : Button(o), m_IsSoundEnable(o.m_IsSoundEnable), m_ClickSound(o.m_ClickSound),
          m_UseDefaultSound(o.m_UseDefaultSound) {}
    static const std::string& defaultClickSound() { return s_defaultClickSound; }
    static void set_defaultClickSound(std::string s) { s_defaultClickSound = std::move(s); }
    static bool enableSoundButton() { return s_EnableSoundButton; }
    static void set_enableSoundButton(bool e) { s_EnableSoundButton = e; }
    bool isSoundEnable() const { return m_IsSoundEnable; }
    void set_isSoundEnable(bool e) { m_IsSoundEnable = e; }
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

private:
    static inline bool s_EnableSoundButton = true;
    static inline std::string s_defaultClickSound;
    bool m_IsSoundEnable = true;
    std::string m_ClickSound;
    bool m_UseDefaultSound = true;
};

class ToggleExtend : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ToggleExtend)
public:
    ToggleExtend() = default;
    ToggleExtend(const ToggleExtend& o)
        : MonoBehaviour(o), m_Toggle(o.m_Toggle), m_EnableStateRoot(o.m_EnableStateRoot),
          m_DisableStateRoot(o.m_DisableStateRoot) {}
    engine::Toggle* toggle() const { return m_Toggle.get(); }
    void SetEnableStateRoot(engine::GameObject* go);
    void SetDisableStateRoot(engine::GameObject* go);
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    void Apply(bool on);
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::GameObject> m_EnableStateRoot;
    engine::Ref<engine::GameObject> m_DisableStateRoot;
};

// Switches its object off delayTime seconds (game time) after it is enabled; -1 never.
class AutoDisableBehaviour : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AutoDisableBehaviour)
public:
    AutoDisableBehaviour() = default;
    AutoDisableBehaviour(const AutoDisableBehaviour& o) : MonoBehaviour(o), m_DelayTime(o.m_DelayTime) {}
    float delayTime() const { return m_DelayTime; }
    void set_delayTime(float d) { m_DelayTime = d; }
    int timeItemID() const { return m_TimeItemID; }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_DelayTime = -1;
    int m_TimeItemID = 0;
};

// Fits its rectangle between the corners 0 and 2 of four locating points.
class RectTransformModify : public engine::MonoBehaviour {
    ENGINE_COMPONENT(RectTransformModify)
public:
    RectTransformModify() = default;
    RectTransformModify(const RectTransformModify&) = default;
    void SetLocatingPoints(const std::vector<engine::Vector3>& points) { SetLocatingPoints(points, {}, {}); }
    void SetLocatingPoints(const std::vector<engine::Vector3>& points, engine::Vector2 sizeOffset,
                           engine::Vector2 positionOffset);
};

class SizeAdjuster : public engine::MonoBehaviour {
    ENGINE_COMPONENT(SizeAdjuster)
public:
    SizeAdjuster() = default;
    SizeAdjuster(const SizeAdjuster&) = default;
    void Adjust();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override { Adjust(); }

private:
    engine::Ref<engine::RectTransform> m_Target;
    engine::Vector2 m_Offset{};
};

// A counter text that pops when its count changes from a positive value.
class TextCountChanger : public engine::MonoBehaviour {
    ENGINE_COMPONENT(TextCountChanger)
public:
    TextCountChanger() = default;
    TextCountChanger(const TextCountChanger& o) : MonoBehaviour(o), m_Label(o.m_Label) {}
    void SetCount(int count, bool anim);
    bool popping() const { return m_Tweener.IsActive(); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> m_Label;
    int m_Count = -1;
    engine::Sequence m_Tweener;
};

class UICenterHelper {
public:
    // Centres icon, gap and text as one row.
    static void CenterImageWithText(engine::Image* img, engine::Text* text, float offset);
};

// Replaces its graphic's mesh by one quad at four bind points.
class UIMeshModify : public engine::BaseMeshEffect {
    ENGINE_COMPONENT(UIMeshModify)
public:
    UIMeshModify() = default;
    UIMeshModify(const UIMeshModify& o) : BaseMeshEffect(o), m_BindPos(o.m_BindPos) {}
    void SetBindPos(std::vector<engine::Vector3> points) {
        m_BindPos = std::move(points);
        Changed();
    }
    void ModifyMesh(engine::VertexHelper& vh) override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

private:
    std::vector<engine::Vector3> m_BindPos;
};

// Fades siblings by their index: the last is most opaque, none below 0.2.
class AlphaGradient : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AlphaGradient)
public:
    AlphaGradient() = default;
    AlphaGradient(const AlphaGradient& o) : MonoBehaviour(o), m_Target(o.m_Target), m_MaxStep(o.m_MaxStep) {}
    void Apply();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override { Apply(); }

private:
    engine::Ref<engine::Graphic> m_Target;
    float m_MaxStep = 0.2f;
};

}  // namespace vantor
