#pragma once
// Finding, and on request building, a scene object by a slash-separated path of names, such as
// "[Tools]/AudioMgr". The component singletons find or build their host objects this way.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace vantor {

namespace GameObjectHelper {

// The object at `path`. The first name is looked up among every active object of the scene,
// each further name among the direct children of the previous level (inactive children
// included). With `build`, a missing level is created under the previous one; a created
// first level is kept across scene loads when `dontDestroy` is set. Empty segments are
// names like any other ("a//b" has three levels). Null for an empty path, or when a level
// is missing and `build` is false.
engine::GameObject* FindGameObject(std::string_view path, bool build, bool dontDestroy);

// One step of the walk: resolves subPath[index] under `root` (null root: the whole scene)
// and continues with the next segment.
engine::GameObject* FindGameObject(engine::GameObject* root, const std::vector<std::string>& subPath,
                                          int index, bool build, bool dontDestroy);
}  // namespace GameObjectHelper

}  // namespace vantor
