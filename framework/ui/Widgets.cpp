#include "framework/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/time/Timer.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"
#include "framework/ui/UIRoot.h"

namespace vantor {

namespace {
void PlayOnce(const std::string& name) {
    if (name.empty()) return;
    if (AudioMgr* audio = AudioMgr::S()) audio->PlaySound(name, false, nullptr, -1);
}
}  // namespace

void ButtonSoundCompo::OnEnable() {
    if (!m_Btn) m_Btn = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* b = m_Btn.get()) m_Listener = b->onClick.AddListener([this] { OnClick(); });
}

void ButtonSoundCompo::OnDisable() {
    if (engine::Button* b = m_Btn.get(); b && m_Listener) b->onClick.RemoveListener(m_Listener);
    m_Listener = nullptr;
}

void ButtonSoundCompo::OnClick() { PlayOnce(!m_SoundName.empty() ? m_SoundName : SoundButton::defaultClickSound()); }

void ButtonSoundCompo::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::Read(props, "soundName", m_SoundName);
    uiprops::ReadRef(props, "btn", ctx, m_Btn);
}

void ButtonSoundCompo::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Btn); }

void PopButton::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "clickDownScale", m_ClickDownScale);
    uiprops::Read(props, "normalScale", m_NormalScale);
}

void SoundButton::OnPointerClick(engine::PointerEventData& eventData) {
    Button::OnPointerClick(eventData);
    if (!m_IsSoundEnable || !s_EnableSoundButton) return;
    if (!m_ClickSound.empty()) PlayOnce(m_ClickSound);
    else if (m_UseDefaultSound) PlayOnce(s_defaultClickSound);
}

void SoundButton::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    Button::ReadProperties(props, ctx);
    uiprops::Read(props, "isSoundEnable", m_IsSoundEnable);
    uiprops::Read(props, "clickSound", m_ClickSound);
    uiprops::Read(props, "useDefaultSound", m_UseDefaultSound);
}

void ToggleExtend::Awake() {
    if (!m_Toggle) m_Toggle = gameObject()->GetComponent<engine::Toggle>();
    engine::Toggle* t = m_Toggle.get();
    if (!t) return;
    t->onValueChanged.AddListener([this](bool on) { Apply(on); });
    Apply(t->isOn());
}

void ToggleExtend::Apply(bool on) {
    if (on && m_EnableStateRoot) m_EnableStateRoot->SetActive(true);
    if (!on && m_DisableStateRoot) m_DisableStateRoot->SetActive(true);
}

void ToggleExtend::SetEnableStateRoot(engine::GameObject* go) {
    if (m_EnableStateRoot) m_EnableStateRoot->SetActive(false);
    if (go) go->SetActive(m_Toggle && m_Toggle->isOn());
    m_EnableStateRoot = go;
}

void ToggleExtend::SetDisableStateRoot(engine::GameObject* go) {
    if (m_DisableStateRoot) m_DisableStateRoot->SetActive(false);
    if (go) go->SetActive(m_Toggle && !m_Toggle->isOn());
    m_DisableStateRoot = go;
}

void ToggleExtend::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "toggle", ctx, m_Toggle);
    uiprops::ReadRef(props, "enableStateRoot", ctx, m_EnableStateRoot);
    uiprops::ReadRef(props, "disableStateRoot", ctx, m_DisableStateRoot);
}

void ToggleExtend::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_Toggle);
    uiprops::Remap(map, m_EnableStateRoot);
    uiprops::Remap(map, m_DisableStateRoot);
}

void AutoDisableBehaviour::OnEnable() {
    if (m_DelayTime <= 0) return;
    engine::Ref<AutoDisableBehaviour> self(this);
    m_TimeItemID = Timer::S()->Post2Scale(Run<int>([self](int) {
                                              if (AutoDisableBehaviour* s = self.get()) {
                                                  s->m_TimeItemID = 0;
                                                  s->gameObject()->SetActive(false);
                                              }
                                          }),
                                          m_DelayTime);
}

void AutoDisableBehaviour::OnDisable() {
    if (m_TimeItemID > 0) {
        if (Timer* t = Timer::S()) t->Cancel(m_TimeItemID);
        m_TimeItemID = 0;
    }
}

void AutoDisableBehaviour::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    uiprops::Read(props, "delayTime", m_DelayTime);
}

void RectTransformModify::SetLocatingPoints(const std::vector<engine::Vector3>& points, engine::Vector2 sizeOffset,
                                            engine::Vector2 positionOffset) {
    if (points.size() < 4) return;
    auto* r = dynamic_cast<engine::RectTransform*>(transform());
    if (!r) return;
    const engine::Vector3 a = points[0], c = points[2];
    r->set_localPosition({positionOffset.x + (a.x + c.x) / 2, positionOffset.y + (a.y + c.y) / 2, 0});
    r->set_sizeDelta({sizeOffset.x + std::abs(c.x - a.x), sizeOffset.y + std::abs(c.y - a.y)});
}

void SizeAdjuster::Adjust() {
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    if (!self || !m_Target) return;
    self->set_sizeDelta({m_Target->rect().width + m_Offset.x, m_Target->rect().height + m_Offset.y});
}

void SizeAdjuster::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "target", ctx, m_Target);
    uiprops::Read(props, "offset", m_Offset);
}

void SizeAdjuster::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Target); }

void TextCountChanger::Awake() {
    if (!m_Label) m_Label = gameObject()->GetComponent<engine::Text>();
}

void TextCountChanger::SetCount(int count, bool anim) {
    if (m_Count > 0 && anim && m_Label) {
        if (m_Tweener.IsActive()) m_Tweener.Kill(false);
        engine::Transform* t = m_Label->transform();
        m_Tweener = engine::Tweens::Sequence();
        m_Tweener.Append(engine::Tweens::Scale(t, 1.2f, 0.3f)).Append(engine::Tweens::Scale(t, 1.0f, 0.2f));
        m_Tweener.SetTarget(t);
    }
    m_Count = count;
    if (m_Label) m_Label->set_text(std::to_string(count));
}

void TextCountChanger::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "label", ctx, m_Label);
}

void TextCountChanger::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Label); }

void UICenterHelper::CenterImageWithText(engine::Image* img, engine::Text* text, float offset) {
    if (!img || !text) return;
    const float t = text->preferredWidth(), w = img->preferredWidth();
    const float s = -(t + w + offset) / 2;
    engine::Vector3 ip = img->transform()->localPosition();
    ip.x = s + w / 2;
    img->transform()->set_localPosition(ip);
    engine::Vector3 tp = text->transform()->localPosition();
    tp.x = s + w + offset;
    text->transform()->set_localPosition(tp);
}

void UIMeshModify::ModifyMesh(engine::VertexHelper& vh) {
    if (m_BindPos.size() < 4) return;
    const std::vector<engine::UIVertex> stream = vh.GetUIVertexStream();
    auto uv = [&stream](size_t i) { return i < stream.size() ? stream[i].uv0 : engine::Vector2{}; };
    vh.Clear();
    const size_t uvIndex[4] = {0, 1, 2, 4};
    for (size_t i = 0; i < 4; ++i) vh.AddVert(m_BindPos[i], engine::Color::white(), uv(uvIndex[i]));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(0, 2, 3);
}

void UIMeshModify::ReadProperties(const nlohmann::json& props, engine::TemplateContext&) {
    if (const auto* list = uiprops::Find(props, "bindPos"); list && list->is_array()) {
        m_BindPos.clear();
        for (const auto& p : *list) {
            nlohmann::json wrap = {{"p", p}};
            engine::Vector3 v{};
            uiprops::Read(wrap, "p", v);
            m_BindPos.push_back(v);
        }
    }
}

void AlphaGradient::Apply() {
    if (!m_Target) m_Target = gameObject()->GetComponent<engine::Graphic>();
    engine::Graphic* g = m_Target.get();
    engine::Transform* parent = transform()->parent();
    if (!g || !parent || parent->childCount() == 0) return;
    const int n = parent->childCount();
    const int i = transform()->GetSiblingIndex();
    const float step = std::min(m_MaxStep, 1.0f / static_cast<float>(n));
    float alpha = std::min(1.0f - step * static_cast<float>(n - i), 1.0f);
    if (alpha < 0.2f) alpha = 0.2f;
    engine::Color c = g->color();
    c.a = alpha;
    g->set_color(c);
}

void AlphaGradient::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "target", ctx, m_Target);
    uiprops::Read(props, "maxStep", m_MaxStep);
}

void AlphaGradient::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Target); }

}  // namespace vantor

namespace vantor {

// ---- AsyncTexture ----

void AsyncTexture::Awake() {
    if (!m_RawImage) m_RawImage = gameObject()->GetComponent<engine::RawImage>();
    LoadTexture(m_TexturePath);
}

void AsyncTexture::LoadTexture(const std::string& path) {
    engine::RawImage* raw = m_RawImage.get();
    if (!raw) return;
    raw->set_texture(nullptr);
    if (m_AutoHide) raw->set_enabled(false);
    if (m_ResLoader) m_ResLoader->ReleaseAllRes();
    m_TexturePath = path;
    if (path.empty()) return;
    if (!m_ResLoader) m_ResLoader = UIResLoader::Allocate("AyncTexture");
    engine::Ref<AsyncTexture> self(this);
    m_ResLoader->Add2Load(path, [self, path](bool ok, const ResAsset& asset) {
        AsyncTexture* s = self.get();
        // A newer path set meanwhile wins.
        if (!ok || !s || path != s->m_TexturePath || !asset.object || !s->m_RawImage) return;
        s->m_RawImage->set_texture(asset.As<engine::Texture>());
        s->m_RawImage->set_enabled(true);
    });
    m_ResLoader->LoadAsync();
}

void AsyncTexture::set_sprite(const std::shared_ptr<engine::Sprite>& sprite) {
    engine::RawImage* raw = m_RawImage.get();
    if (!raw) return;
    if (!sprite) {
        raw->set_texture(nullptr);
        raw->set_enabled(false);
        return;
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = sprite->name;
    texture->width = sprite->width;
    texture->height = sprite->height;
    raw->set_texture(std::move(texture));
    raw->set_enabled(true);
}

void AsyncTexture::OnDestroy() {
    if (!MonoSingleton::isApplicationQuit()) m_ResLoader.reset();
}

void AsyncTexture::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "rawImage", ctx, m_RawImage);
    uiprops::Read(props, "texturePath", m_TexturePath);
    uiprops::Read(props, "autoHide", m_AutoHide);
}

void AsyncTexture::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_RawImage); }

// ---- PositionAdjuster ----

void PositionAdjuster::Awake() { m_ParentRect = dynamic_cast<engine::RectTransform*>(transform()); }

void PositionAdjuster::AdjustPosition() {
    engine::RectTransform* root = m_Root.get();
    UIMgr* mgr = UIMgr::Current();
    const engine::Camera* cam = mgr && mgr->uiRoot() ? mgr->uiRoot()->uiCamera() : nullptr;
    if (!root || !cam) return;
    engine::Tweens::Kill(root);
    root->set_localScale({1, 1, 1});
    root->set_pivot(m_CenterVec);
    const engine::Vector3 pointer = engine::Input::touchCount() > 0
                                        ? engine::Vector3{engine::Input::GetTouch(0).position.x,
                                                          engine::Input::GetTouch(0).position.y, 0}
                                        : engine::Input::mousePosition();
    const engine::Vector3 viewport = cam->ScreenToViewportPoint(pointer);
    root->set_position(cam->ScreenToWorldPoint(pointer));
    const engine::Vector3 at = root->localPosition();
    const engine::Vector3 placed{at.x + m_Offset.x, at.y + m_Offset.y, 0};
    root->set_localPosition(placed);
    const engine::Rect bounds = m_ParentRect ? m_ParentRect->rect() : engine::Rect{};
    const float w = root->rect().width, h = root->rect().height;
    const float px = placed.x - w / 2 < bounds.xMin() ? 0.0f : (viewport.x > 0.5f ? 1.0f : 0.0f);
    const float py = placed.y - h / 2 < bounds.yMin() ? 0.0f : (viewport.y > 0.5f ? 1.0f : 0.0f);
    root->set_pivot({px, py});
    root->set_localPosition(placed);
    if (m_AnimTime > 0) {
        root->set_localScale({0, 0, 0});
        engine::Tweens::Scale(root, 1.0f, m_AnimTime).SetEase(m_AnimEase).SetTarget(root);
    }
}

void PositionAdjuster::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "root", ctx, m_Root);
    uiprops::Read(props, "offset", m_Offset);
    uiprops::Read(props, "animTime", m_AnimTime);
    uiprops::Read(props, "centerVec", m_CenterVec);
}

void PositionAdjuster::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Root); }

// ---- TestMeshEffect ----

void TestMeshEffect::Update() {
    if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void TestMeshEffect::ModifyMesh(engine::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    apex = {0, Y, 0};
    auto stream = ListPool<engine::UIVertex>::Allocate();
    *stream = vh.GetUIVertexStream();
    const std::vector<engine::UIVertex> built = BuildVertexList(*stream);
    ListPool<engine::UIVertex>::Recycle(std::move(stream));
    if (built.empty()) return;
    vh.Clear();
    vh.AddUIVertexTriangleStream(built);
}

std::vector<engine::UIVertex> TestMeshEffect::BuildVertexList(const std::vector<engine::UIVertex>& raw) const {
    std::vector<engine::UIVertex> out;
    if (raw.size() <= 3 || m_CountX <= 0 || m_CountY <= 0) return out;
    const float x0 = raw[0].position.x, y0 = raw[0].position.y;
    const float dx = (raw[2].position.x - raw[1].position.x) / static_cast<float>(m_CountX);
    const float dy = (raw[1].position.y - raw[0].position.y) / static_cast<float>(m_CountY);
    auto vert = [&](int col, int row) {
        engine::UIVertex v;
        v.position = {x0 + dx * static_cast<float>(col), y0 + dy * static_cast<float>(row), 0};
        v.color = engine::Color::white();
        v.uv0 = {static_cast<float>(col) / static_cast<float>(m_CountX), static_cast<float>(row) / static_cast<float>(m_CountY)};
        return v;
    };
    for (int row = 0; row < m_CountY; ++row) {
        for (int col = 0; col < m_CountX; ++col) {
            const engine::UIVertex ll = vert(col, row), ul = vert(col, row + 1), ur = vert(col + 1, row + 1),
                                   lr = vert(col + 1, row);
            out.insert(out.end(), {ll, ul, ur, ur, lr, ll});
        }
    }
    return out;
}

engine::Vector3 TestMeshEffect::CurlTurn(engine::Vector3 p) const {
    const float dx = p.x, dy = p.y - apex.y;
    const float R = std::sqrt(dx * dx + dy * dy);
    if (R == 0 || std::sin(theta) == 0) return p;
    const float beta = std::asin(p.x / R) / std::sin(theta);
    const float r = R * std::sin(theta);
    const float c = r * (1 - std::cos(beta));
    return {r * std::sin(beta), apex.y + R - c * std::sin(theta), c * std::cos(theta)};
}

}  // namespace vantor
