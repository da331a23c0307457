#pragma once
// Getting pictures onto UI images and keeping effects layered and clipped inside panels:
//   - SpriteHandler: sprites from sprite atlases (packaged sprite data sets), cached per atlas,
//     and language-specific country icons;
//   - AutoTranslateImage: shows the country icon of its key in the current language;
//   - SpriteLoader: single sprites, or textures turned into sprites, by resource name;
//   - ParticleUISortingAdapter, PosRendererSorter: draw order of effects and sprites;
//   - EffectMask, MyMask: hand a UI area's rectangle to the particle materials inside it
//     ("_MinX", "_MinY", "_MaxX", "_MaxY", in canvas units divided by 100).
// Textures are packaged as "<path>.texture.json": {"name": "...", "width": 512, "height": 512}.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/media/Renderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "framework/core/base/TSingleton.h"
#include "framework/ui/SpritesData.h"
#include "framework/ui/UIResLoader.h"

namespace vantor {

// Teaches the packaged resources and the UI loader the texture kind (".texture.json").
void RegisterTextureKind();
// A sprite covering the whole texture, its pivot at the centre, named after `name`.
std::shared_ptr<engine::Sprite> SpriteFromTexture(const engine::Texture& texture, const std::string& name);

class SpriteHandler : public TSingleton<SpriteHandler> {
public:
    static constexpr const char* kCountriesAtlas = "CountriesAltas";

    void OnSingletonInit() override { m_Loader = UIResLoader::Allocate("SpriteHandler"); }
    // The atlas's sprite; "Not Find Atlas:" + name (each time) when the name is no atlas.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& atlasName, const std::string& spriteName);
    // The icon "<name>_<language prefix>", else "<name>_en"; the image keeps its sprite when
    // neither exists.
    void SetCountriesIcon(engine::Image* image, const std::string& spriteName, bool setNativeSize);
    std::shared_ptr<engine::Texture> SetCountriesTexture(const std::string& spriteName);
    // A sprite made from the texture of that name; "Not Find Sprite:" + name when it is none.
    std::shared_ptr<engine::Sprite> GetSprite(const std::string& spriteName);
    // The language prefix of the icons ("en" before the language is chosen).
    static std::string LanguagePrefix();

private:
    std::unordered_map<std::string, std::shared_ptr<SpritesData>> m_AtlasMap;
    std::unique_ptr<UIResLoader> m_Loader;
};

class AutoTranslateImage : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AutoTranslateImage)
public:
    AutoTranslateImage() = default;
    AutoTranslateImage(const AutoTranslateImage& o) : MonoBehaviour(o), m_Key(o.m_Key) {}
    const std::string& sKey() const { return m_Key; }
    void SetKey(std::string key);
    void SetKeyValue(std::string key, std::vector<std::string> value);
    virtual void Translate();
    // Re-translates every language-text component under the UI root.
    static void ReTranslationAll();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Awake() override { Translate(); }

private:
    std::string m_Key;
    engine::Ref<engine::Image> m_Image;
    std::vector<std::string> m_Value;
};

class SpriteLoader : public TSingleton<SpriteLoader> {
public:
    std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& newSpriteName);
    void ResetImageSprite(const std::string& newSpriteName, engine::Image* image);

private:
    std::unique_ptr<UIResLoader> m_UILoader;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> m_Sprites;
};

// Shortly after it is enabled, puts its renderer (or its own canvas) just above its panel.
class ParticleUISortingAdapter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ParticleUISortingAdapter)
public:
    ParticleUISortingAdapter() = default;
    ParticleUISortingAdapter(const ParticleUISortingAdapter&) = default;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void OnEnable() override;

private:
    int m_SortOffset = 0;
    float m_SortDelay = 0.1f;
};

// Sorts renderers by their object's height: lower objects draw in front.
class PosRendererSorter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(PosRendererSorter)
public:
    PosRendererSorter() = default;
    PosRendererSorter(const PosRendererSorter& o)
        : MonoBehaviour(o), m_Renders(o.m_Renders), m_SortOrderBase(o.m_SortOrderBase), m_OffsetY(o.m_OffsetY),
          m_RunOnce(o.m_RunOnce), m_DeltaCheckTime(o.m_DeltaCheckTime) {}
    void Init();
    void Sort();
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override { CollectRenderers(); }
    void LateUpdate() override;

private:
    void CollectRenderers();
    std::vector<engine::Ref<engine::Renderer>> m_Renders;
    int m_SortOrderBase = -3000;
    float m_OffsetY = 0;
    bool m_RunOnce = false;
    float m_Timer = 0;
    float m_DeltaCheckTime = 0.1f;
};

// Hands its screen rectangle (in root-canvas units) to the particle materials of its tree.
class EffectMask : public engine::MonoBehaviour {
    ENGINE_COMPONENT(EffectMask)
public:
    EffectMask() = default;
    EffectMask(const EffectMask&) = default;
    void Apply();
    float minX = 0, maxX = 0, minY = 0, maxY = 0;

protected:
    void Update() override { Apply(); }
};

// A clipping mask that, once when it starts, hands its rectangle to the shared particle
// materials of its tree (scaled for screens narrower than the design aspect).
class MyMask : public engine::Mask {
    ENGINE_COMPONENT(MyMask)
public:
    static constexpr float kDesignAspect = 0.84656084f;
    MyMask() = default;
    MyMask(const MyMask&) = default;
    void ApplyToParticles();

protected:
    void Start() override { ApplyToParticles(); }
};

}  // namespace vantor
