#pragma once
// Static UI utilities used across the framework: finding components by path (UIFinder),
// re-parenting with the rectangle layout kept, greying and the pointer test (UIHelper), and
// switching canvases, raycasters and render layers of a whole tree (UITools).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"
#include "framework/core/text/Log.h"

namespace vantor {

// An event whose listeners take one scene object (the press-and-hold button raises it).
using SceneObjectEvent = engine::UiEvent<engine::GameObject*>;

class UIFinder {
public:
    // The descendant at the relative path; the error "Error Not Find Obj:" + name when missing.
    static engine::Transform* FindTransform(engine::Transform* parent, const std::string& name);
    static engine::Transform* FindTransform(engine::GameObject* parent, const std::string& name) {
        return parent ? FindTransform(parent->transform(), name) : nullptr;
    }

    // The component T on the descendant at `name`; "Error Not Find Compoment:" + name when the
    // descendant is missing (a missing component on a found one gives none without a log).
    template <class T, class P>
    static T* Find(P* parent, const std::string& name) {
        engine::Transform* t = Quiet(AsTransform(parent), name);
        if (!t) {
            Log::e("Error Not Find Compoment:" + name);
            return nullptr;
        }
        return t->gameObject()->template GetComponent<T>();
    }
    template <class T, class P>
    static T* FindInChild(P* parent, const std::string& childName, const std::string& nodeName) {
        engine::Transform* child = FindTransform(AsTransform(parent), childName);
        if (!child) return nullptr;
        return Find<T>(child, nodeName);
    }
    template <class T, class P>
    static T* FindInChildChildren(P* parent, const std::string& childName, bool includeInactive) {
        engine::Transform* child = FindTransform(AsTransform(parent), childName);
        if (!child) {
            Log::e("Error Not Find:" + childName);
            return nullptr;
        }
        return child->gameObject()->template GetComponentInChildren<T>(includeInactive);
    }

private:
    static engine::Transform* AsTransform(engine::Transform* t) { return t; }
    static engine::Transform* AsTransform(engine::GameObject* go) { return go ? go->transform() : nullptr; }
    static engine::Transform* Quiet(engine::Transform* parent, const std::string& name);
};

class UIHelper {
public:
    // Re-parents without keeping the world position, keeping the anchored position, size,
    // local scale and rotation of the rectangle.
    static void AttachUI(engine::GameObject* go, engine::Transform* parent);
    // Colours the image and text of the node and of every descendant grey (0.5) or white.
    static void SetUINodeGrey(engine::GameObject* uiObj);
    static void SetUINodeNormal(engine::GameObject* uiObj);
    // Whether the first touch is over a UI object.
    static bool IsPointOverSceneObject() { return IsPointOverSceneObjectMobile(); }
    static bool IsPointOverSceneObjectMobile();

private:
    static void SetUINodeColor(engine::GameObject* uiObj, const engine::Color& color);
    static std::vector<engine::RaycastResult>& TestCache();
};

class UITools {
public:
    // Each walks the whole tree, inactive objects included.
    static void SetCanvasState(engine::GameObject* root, bool state);
    static void SetGraphicRaycasterState(engine::GameObject* root, bool state);
    static void SetObjectLayer(engine::GameObject* root, int layer);
};

}  // namespace vantor
