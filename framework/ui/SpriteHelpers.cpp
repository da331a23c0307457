/*
 * Turns resource names into sprites for UI images, and computes draw orders and clip rectangles
 * for effects inside panels. Named lookups go through a UIResLoader; atlases and SpriteLoader's
 * named sprites are kept in maps once found, while failed lookups are not remembered and load
 * again. A translated image passes its key to the shared SpriteHandler, which adds the language
 * prefix. The sorting components write sortingOrder on renderers or canvases, either after a delay
 * or on a timer. Both masks convert their rectangle to root-canvas coordinates and share one
 * helper that writes it to the particle materials.
 */
#include "framework/ui/SpriteHelpers.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Application.h"
#include "engine/base/PlatformLog.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SkeletonGraphic.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/text/Log.h"
#include "framework/core/scene/SpriteExtensions.h"
#include "framework/res/AutoTranslation.h"
#include "framework/res/I18Mgr.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"
#include "framework/ui/UIRoot.h"

namespace vantor {

namespace {

constexpr const char* kTextureSuffix = ".texture.json";

std::shared_ptr<engine::Texture> LoadTextureFile(const engine::ResourceFile& f) {
    // Parsing with exceptions switched off yields a discarded value for broken text, so a bad file
    // ends in a logged error and a null texture instead of a throw.
    const auto j = nlohmann::json::parse(f.content, nullptr, false);
    auto bad = [&f](const std::string& why) -> std::shared_ptr<engine::Texture> {
        engine::PlatformLog::Error("Resources: \"" + f.file + "\" cannot be used: " + why);
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
    auto t = std::make_shared<engine::Texture>();
    t->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : f.name;
    // The range is checked on the 64-bit value, so the later conversion to int cannot overflow: 0
    // and 1000000 pass, -1 and 1000001 are refused. Both fields are required, whereas a missing
    // name falls back to the file's name.
    for (const char* field : {"width", "height"}) {
        if (!j.contains(field) || !j[field].is_number_integer() || j[field].get<int64_t>() < 0 ||
            j[field].get<int64_t>() > 1'000'000)
            return bad(std::string("\"") + field + "\" must be a whole number of pixels");
    }
    t->width = j["width"].get<int>();
    t->height = j["height"].get<int>();
    return t;
}

// A sprite asset as it is, or one made from a texture asset.
std::shared_ptr<engine::Sprite> AsSprite(const ResAsset& asset, const std::string& name) {
    if (auto s = asset.As<engine::Sprite>()) return s;
    if (auto t = asset.As<engine::Texture>()) return SpriteFromTexture(*t, name);
    return nullptr;
}

// Takes bounds already scaled to material units. Particle systems without a renderer or a material
// are passed over; `shared` selects sharedMaterial() instead of material() as the target of the
// write.
void SetParticleBounds(engine::GameObject* root, float minX, float minY, float maxX, float maxY, bool shared) {
    for (engine::ParticleSystem* ps : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        auto* renderer = ps->gameObject()->GetComponent<engine::ParticleSystemRenderer>();
        if (!renderer) continue;
        const std::shared_ptr<engine::Material>& m = shared ? renderer->sharedMaterial() : renderer->material();
        if (!m) continue;
        m->SetFloat("_MinX", minX);
        m->SetFloat("_MinY", minY);
        m->SetFloat("_MaxX", maxX);
        m->SetFloat("_MaxY", maxY);
    }
}

}  // namespace

// Both registries need the same suffix: Resources gets the parser with it, the UI loader only the
// type. Loads of textures by name through UIResLoader rely on this call having run.
void RegisterTextureKind() {
    engine::Resources::RegisterKind<engine::Texture>(kTextureSuffix, LoadTextureFile, "texture");
    PackagedResLoader::RegisterKind<engine::Texture>(kTextureSuffix);
}

// Copies only the size, so the sprite keeps no reference to the texture it came from.
std::shared_ptr<engine::Sprite> SpriteFromTexture(const engine::Texture& texture, const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = texture.width;
    s->height = texture.height;
    s->pivot = {0.5f, 0.5f};
    return s;
}

// ---- SpriteHandler ----

std::string SpriteHandler::LanguagePrefix() { return I18Mgr::S().langugePrefix().value_or("en"); }

// An atlas enters the map only after a successful load, so an unknown name is tried and logged
// again on each call. A known atlas that lacks the sprite returns null without a log line from
// here.
std::shared_ptr<engine::Sprite> SpriteHandler::GetSprite(const std::string& atlasName, const std::string& spriteName) {
    std::shared_ptr<SpritesData> atlas;
    if (auto it = m_AtlasMap.find(atlasName); it != m_AtlasMap.end()) atlas = it->second;
    if (!atlas) {
        if (!m_Loader) m_Loader = UIResLoader::Allocate("SpriteHandler");
        atlas = m_Loader->LoadSync(atlasName).As<SpritesData>();
        if (!atlas) {
            Log::e("Not Find Atlas:" + atlasName);
            return nullptr;
        }
        m_AtlasMap[atlasName] = atlas;
    }
    return atlas->Find(spriteName);
}

// With the prefix "de", the name "flag" is looked up as "flag_de" and then as "flag_en". The
// native size is applied last because it is taken from the sprite just set.
void SpriteHandler::SetCountriesIcon(engine::Image* image, const std::string& spriteName, bool setNativeSize) {
    const std::string name = spriteName + "_" + LanguagePrefix();
    auto sprite = GetSprite(kCountriesAtlas, name);
    if (!sprite) {
        engine::PlatformLog::Info("[Sprite]没找到这个key的图片:" + name);
        sprite = GetSprite(kCountriesAtlas, spriteName + "_en");
    }
    if (!sprite || !image) return;
    image->set_sprite(sprite);
    if (setNativeSize) image->SetNativeSize();
}

// Has no English fallback, unlike SetCountriesIcon: the result is null when there is no texture
// for the current prefix.
std::shared_ptr<engine::Texture> SpriteHandler::SetCountriesTexture(const std::string& spriteName) {
    if (!m_Loader) m_Loader = UIResLoader::Allocate("SpriteHandler");
    return m_Loader->LoadSync(spriteName + "_" + LanguagePrefix()).As<engine::Texture>();
}

// Nothing is cached here, so two calls with the same name return two separate Sprite objects.
std::shared_ptr<engine::Sprite> SpriteHandler::GetSprite(const std::string& spriteName) {
    if (!m_Loader) m_Loader = UIResLoader::Allocate("SpriteHandler");
    auto texture = m_Loader->LoadSync(spriteName).As<engine::Texture>();
    if (!texture) {
        Log::e("Not Find Sprite:" + spriteName);
        return nullptr;
    }
    return SpriteFromTexture(*texture, spriteName);
}

// ---- AutoTranslateImage ----

void AutoTranslateImage::SetKey(std::string key) {
    m_Key = std::move(key);
    Translate();
}

void AutoTranslateImage::SetKeyValue(std::string key, std::vector<std::string> value) {
    m_Key = std::move(key);
    m_Value = std::move(value);
    Translate();
}

// Reads m_Key, so the setters store the key before calling this. The image is looked up afresh
// each time, which picks up one added since the last call; without an image the key stays stored
// and only an error is logged. A found icon also resizes the image to its native size.
void AutoTranslateImage::Translate() {
    m_Image = gameObject()->GetComponent<engine::Image>();
    if (!m_Image) {
        Log::e("Not Find Text Or Image Componment On:" + gameObject()->name());
        return;
    }
    SpriteHandler::S().SetCountriesIcon(m_Image.get(), m_Key, true);
}

void AutoTranslateImage::ReTranslationAll() { AutoTranslate::ReTranslationAll(); }

// Stores the key without showing it; the picture changes when Translate next runs, from Awake or a
// setter.
void AutoTranslateImage::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "key", m_Key);
}

// ---- SpriteLoader ----

std::shared_ptr<engine::Sprite> SpriteLoader::GetSpriteByName(const std::string& newSpriteName) {
    if (!m_UILoader) {
        m_UILoader = UIResLoader::Allocate("UI_UpgradePreviewLoader");
        engine::PlatformLog::Info("loaded init upgrade panel");
    }
    if (auto it = m_Sprites.find(newSpriteName); it != m_Sprites.end()) return it->second;
    auto sprite = AsSprite(m_UILoader->LoadSync(newSpriteName), newSpriteName);
    if (!sprite) return nullptr;
    // The copy is renamed, not the loaded sprite, because other holders of the loaded asset would
    // see the new name too.
    auto named = std::make_shared<engine::Sprite>(*sprite);
    named->name = newSpriteName;
    m_Sprites[newSpriteName] = named;
    return named;
}

// Bypasses the map of GetSpriteByName and uses a loader that lives only for this call. When
// nothing loads, the image is given a null sprite, while SetCountriesIcon would leave the old one.
void SpriteLoader::ResetImageSprite(const std::string& newSpriteName, engine::Image* image) {
    auto loader = UIResLoader::Allocate("SpriteLoader");
    auto sprite = AsSprite(loader->LoadSync(newSpriteName), newSpriteName);
    if (image) image->set_sprite(sprite);
}

// ---- ParticleUISortingAdapter ----

void ParticleUISortingAdapter::OnEnable() {
    // Without a panel above it that has a canvas there is no order to follow, and nothing is
    // scheduled.
    auto* panel = gameObject()->GetComponentInParent<AbstractPanel>();
    engine::Canvas* panelCanvas = panel ? panel->gameObject()->GetComponent<engine::Canvas>() : nullptr;
    if (!panelCanvas) return;
    // The delayed calls hold Refs and test them, since the panel or effect may be destroyed before
    // the delay ends. The canvas order is read inside the call, so changes made during the delay
    // count: a panel at 300 by then, with offset 2, gives 302.
    engine::Ref<engine::Canvas> canvasRef(panelCanvas);
    const int offset = m_SortOffset;
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    // An object with a SkeletonGraphic takes the canvas route below even if it also has a
    // renderer.
    if (renderer && !gameObject()->GetComponent<engine::SkeletonGraphic>()) {
        engine::Ref<engine::Renderer> r(renderer);
        engine::Tweens::DelayedCall(
            m_SortDelay,
            [r, canvasRef, offset] {
                if (r && canvasRef) r->sortingOrder = canvasRef->sortingOrder() + offset;
            },
            true)
            .SetTarget(this);
        return;
    }
    auto* own = gameObject()->GetComponent<engine::Canvas>();
    if (!own) own = gameObject()->AddComponent<engine::Canvas>();
    engine::Ref<engine::Canvas> ownRef(own);
    engine::Tweens::DelayedCall(
        m_SortDelay,
        [ownRef, canvasRef, offset] {
            if (!ownRef || !canvasRef) return;
            // A nested canvas follows its parent's order until overrideSorting is on, so the
            // number set next needs it to take effect.
            ownRef->set_overrideSorting(true);
            ownRef->set_sortingOrder(canvasRef->sortingOrder() + offset);
        },
        true)
        .SetTarget(this);
}

void ParticleUISortingAdapter::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "sortOffset", m_SortOffset);
    uiprops::Read(props, "sortDelay", m_SortDelay);
}

// ---- PosRendererSorter ----

void PosRendererSorter::CollectRenderers() {
    // A list filled from the template or by an earlier call is kept as it is, so renderers added
    // to the tree later are not picked up.
    if (!m_Renders.empty()) return;
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) m_Renders.emplace_back(r);
}

void PosRendererSorter::Init() {
    CollectRenderers();
    Sort();
}

void PosRendererSorter::Sort() {
    for (auto& ref : m_Renders) {
        engine::Renderer* r = ref.get();
        // Destroyed renderers leave an empty reference behind and are skipped; particle renderers
        // keep their own order.
        if (!r || dynamic_cast<engine::ParticleSystemRenderer*>(r)) continue;
        const float y = r->transform()->position().y;
        // With base -3000 and offset 0, y = 1.5 gives -3150 and y = -2 gives -2800, so the lower
        // object is in front. The cast drops the fraction, so heights less than 0.01 apart can
        // share an order.
        r->sortingOrder = static_cast<int>(static_cast<float>(m_SortOrderBase) - 100.0f * y - 100.0f * m_OffsetY);
    }
}

// The timer starts at 0, so the first frame with a positive delta time sorts. It restarts from the
// full interval and drops any overshoot: at 0.04 s a frame, an interval of 0.1 runs 0.06, 0.02,
// -0.02 and sorts every third frame.
void PosRendererSorter::LateUpdate() {
    m_Timer -= engine::Time::deltaTime();
    if (m_Timer < 0) {
        Sort();
        m_Timer = m_DeltaCheckTime;
    }
    // Destroys this component, not its object, so the orders already written stay on the
    // renderers.
    if (m_RunOnce) engine::Object::Destroy(this);
}

void PosRendererSorter::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRefs(props, "renders", ctx, m_Renders);
    uiprops::Read(props, "sortOrderBase", m_SortOrderBase);
    uiprops::Read(props, "offsetY", m_OffsetY);
    uiprops::Read(props, "runOnce", m_RunOnce);
    uiprops::Read(props, "deltaCheckTime", m_DeltaCheckTime);
}

void PosRendererSorter::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Renders); }

// ---- masks ----

void EffectMask::Apply() {
    UIMgr* mgr = UIMgr::Current();
    UIRoot* root = mgr ? mgr->uiRoot() : nullptr;
    const engine::Camera* cam = root ? root->uiCamera() : nullptr;
    engine::Canvas* canvas = root ? root->rootCanvas() : nullptr;
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    // If any of these is missing, the bounds and materials keep their last values.
    if (!cam || !canvas || !own) return;
    const engine::Vector3 screen = cam->WorldToScreenPoint(transform()->position());
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), {screen.x, screen.y},
                                                                         cam, local))
        return;
    const engine::Rect r = own->rect();
    // `local` is where this object's position falls on the root canvas, and the rect is measured
    // from that point, so adding them gives canvas coordinates. A rect x of -100 with width 200 at
    // local x 50 spans -50 to 150, and the materials receive -0.5 and 1.5.
    minX = r.x + local.x;
    minY = r.y + local.y;
    maxX = minX + r.width;
    maxY = minY + r.height;
    SetParticleBounds(gameObject(), minX / 100, minY / 100, maxX / 100, maxY / 100, false);
}

void MyMask::ApplyToParticles() {
    const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(std::max(1, engine::Screen::height));
    // Screens narrower than the design aspect get a factor above 1 that shrinks the bounds: at
    // 0.5625 it is about 1.505, so an edge at -100 is written as about -0.664. Wider screens use
    // 1.
    const float f = aspect < kDesignAspect ? kDesignAspect / aspect : 1.0f;
    engine::GameObject* canvasGo = engine::GameObject::Find("Canvas");
    engine::Canvas* canvas = canvasGo ? canvasGo->GetComponent<engine::Canvas>() : nullptr;
    engine::Camera* cam = canvasGo ? canvasGo->GetComponent<engine::Camera>() : nullptr;
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    if (!canvas || !own) return;
    const engine::Vector3 p = transform()->position();
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), {p.x, p.y}, cam, local))
        return;
    const engine::Rect r = own->rect();
    SetParticleBounds(gameObject(), (r.x + local.x) / 100 / f, (r.y + local.y) / 100 / f,
                      (r.x + local.x + r.width) / 100 / f, (r.y + local.y + r.height) / 100 / f, true);
}

}  // namespace vantor
