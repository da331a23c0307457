/*
 * Resolves a slash-separated path into a walk down the scene tree, one level per segment. The
 * string overload splits the path and hands the pieces to the vector overload with no root, which
 * loops downwards, making each object it finds or creates the root of the next step.
 */
#include "framework/core/scene/GameObjectHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace vantor {

namespace {

// "a//b" gives "a", "" and "b", and a trailing separator gives a last empty piece. Empty text
// gives one empty piece, not none, so the caller tests for an empty path first.
std::vector<std::string> SplitKeepEmpty(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t cut = text.find(sep, start);
        if (cut == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, cut - start));
        start = cut + 1;
    }
}

// Among children of the same name the first in child order wins. One already marked for
// destruction is passed over, because it would vanish under the caller at the end of the frame.
engine::GameObject* DirectChild(engine::GameObject* root, const std::string& name) {
    for (engine::Transform* c : root->transform()->children())
        if (c->gameObject()->name() == name && !c->gameObject()->destroyPending()) return c->gameObject();
    return nullptr;
}

}  // namespace

engine::GameObject* GameObjectHelper::FindGameObject(std::string_view path, bool build, bool dontDestroy) {
    if (path.empty()) return nullptr;
    return FindGameObject(nullptr, SplitKeepEmpty(path, '/'), 0, build, dontDestroy);
}

engine::GameObject* GameObjectHelper::FindGameObject(engine::GameObject* root, const std::vector<std::string>& subPath,
                                                     int index, bool build, bool dontDestroy) {
    // Iterative: the recursion of the original walk carries no state beyond (root, index).
    for (;;) {
        if (index < 0 || index >= static_cast<int>(subPath.size())) return nullptr;
        const std::string& name = subPath[static_cast<size_t>(index)];
        engine::GameObject* found = nullptr;
        if (root == nullptr) {
            // A name containing no "/" is searched anywhere among the active objects.
            found = engine::GameObject::Find(name);
            if (found && found->destroyPending()) found = nullptr;
        } else {
            found = DirectChild(root, name);
        }
        if (found == nullptr && build) {
            found = engine::GameObject::Create(name, root ? root->transform() : nullptr);
            // Only a created root is flagged; the levels below it are its descendants. A root that
            // was found keeps whatever setting it had.
            if (index == 0 && root == nullptr && dontDestroy) found->set_dontDestroyOnLoad(true);
        }
        if (found == nullptr) return nullptr;
        if (index + 1 >= static_cast<int>(subPath.size())) return found;
        root = found;
        ++index;
    }
}

}  // namespace vantor
