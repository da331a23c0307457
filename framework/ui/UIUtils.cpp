#include "framework/ui/UIUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantor {

engine::Transform* UIFinder::Quiet(engine::Transform* parent, const std::string& name) {
    return parent ? parent->Find(name) : nullptr;
}

engine::Transform* UIFinder::FindTransform(engine::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->Find(name);
    if (!t) Log::e("Error Not Find Obj:" + name);
    return t;
}

void UIHelper::AttachUI(engine::GameObject* go, engine::Transform* parent) {
    if (!go) return;
    auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
    if (!rect) {
        go->transform()->SetParent(parent, false);
        return;
    }
    const engine::Vector3 anchored = rect->anchoredPosition3D();
    const engine::Vector2 size = rect->sizeDelta();
    const engine::Vector3 scale = rect->localScale();
    const engine::Quaternion rotation = rect->localRotation();
    rect->SetParent(parent, false);
    rect->set_anchoredPosition3D(anchored);
    rect->set_sizeDelta(size);
    rect->set_localScale(scale);
    rect->set_localRotation(rotation);
}

void UIHelper::SetUINodeColor(engine::GameObject* uiObj, const engine::Color& color) {
    if (!uiObj) return;
    if (auto* image = uiObj->GetComponent<engine::Image>()) image->set_color(color);
    if (auto* text = uiObj->GetComponent<engine::Text>()) text->set_color(color);
    for (engine::Transform* child : uiObj->transform()->children()) SetUINodeColor(child->gameObject(), color);
}

void UIHelper::SetUINodeGrey(engine::GameObject* uiObj) { SetUINodeColor(uiObj, {0.5f, 0.5f, 0.5f, 1}); }
void UIHelper::SetUINodeNormal(engine::GameObject* uiObj) { SetUINodeColor(uiObj, {1, 1, 1, 1}); }

std::vector<engine::RaycastResult>& UIHelper::TestCache() {
    static std::vector<engine::RaycastResult> cache;
    return cache;
}

bool UIHelper::IsPointOverSceneObjectMobile() {
    if (engine::Input::touchCount() == 0) return false;
    auto& hits = TestCache();
    engine::EventSystem::RaycastAll(engine::Input::GetTouch(0).position, hits);
    const bool any = !hits.empty();
    hits.clear();
    return any;
}

void UITools::SetCanvasState(engine::GameObject* root, bool state) {
    if (!root) return;
    for (auto* c : root->GetComponentsInChildren<engine::Canvas>(true)) c->set_enabled(state);
}

void UITools::SetGraphicRaycasterState(engine::GameObject* root, bool state) {
    if (!root) return;
    for (auto* r : root->GetComponentsInChildren<engine::GraphicRaycaster>(true)) r->set_enabled(state);
}

void UITools::SetObjectLayer(engine::GameObject* root, int layer) {
    if (!root) return;
    root->VisitTree(true, [layer](const engine::GameObject* go) {
        const_cast<engine::GameObject*>(go)->set_layer(layer);
        return true;
    });
}

}  // namespace vantor
