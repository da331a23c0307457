/*
 * Turns template JSON into a prototype tree kept outside the scene, and copies such trees into the
 * scene. With a source set, loading runs from TemplateLoader::Load through FromText to FromJson,
 * which first builds the nodes and then reads their properties, so that a reference can name a
 * node that comes later. Instantiate follows the same idea: it clones the whole subtree while
 * noting pairs of old and new objects, then remaps references, links, places and activates.
 * SerializeHierarchy writes the JSON shape that the builder reads. A failed load or copy comes
 * back as null.
 */
#include "engine/core/Template.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/base/PlatformLog.h"
#include "engine/core/JsonText.h"
#include "engine/core/SceneRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static auto* r = new ComponentRegistry();
    return *r;
}

// A second registration under the same name replaces the first.
void ComponentRegistry::Add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.count(std::string(name)) != 0; }

void RegisterEngineComponents() {
    // A node with a "transform" entry takes its transform from the registry, so this must have run
    // before such a template is built.
    ComponentRegistry::Get().Register<Transform>();
    Resources::RegisterKind<TemplateAsset>(
        ".prefab.json", [](const ResourceFile& f) { return TemplateAsset::FromText(f.content, f.path); }, "template");
}

// ---- references ----

static GameObject* ByPath(GameObject* root, std::string_view path) {
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Null is a valid empty reference and returns null without an error; a malformed or unresolved one
// returns null too but records a failure, so callers tell them apart by failed().
GameObject* TemplateContext::ResolveObject(const nlohmann::json& ref) {
    if (ref.is_null()) return nullptr;
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) {
        Fail("a reference must be {\"ref\": \"path\"}");
        return nullptr;
    }
    const std::string path = ref["ref"].get<std::string>();
    GameObject* go = ByPath(root_, path);
    if (!go) Fail("reference to a missing node '" + path + "'");
    return go;
}

Component* TemplateContext::ResolveComponent(const nlohmann::json& ref) {
    GameObject* go = ResolveObject(ref);
    if (!go) return nullptr;
    const std::string type = ref.value("component", std::string());
    if (type.empty()) {
        Fail("a component reference needs \"component\"");
        return nullptr;
    }
    for (auto& c : go->components())
        if (type == c->TypeName()) return c.get();
    Fail("node '" + go->name() + "' has no component " + type);
    return nullptr;
}

// Collects names upward until root and joins them in reverse: for B under A under the root the
// parts are B, A and the result is A/B. The root itself gives an empty path, which ByPath turns
// back into the root.
static std::string PathFrom(const GameObject* root, const GameObject* go) {
    std::vector<std::string> parts;
    for (const Transform* t = go->transform(); t && t->gameObject() != root; t = t->parent())
        parts.push_back(t->gameObject()->name());
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

nlohmann::json TemplateContext::MakeRef(const GameObject* root, const Object* target) {
    if (!target) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(target)) return {{"ref", PathFrom(root, go)}};
    auto* c = dynamic_cast<const Component*>(target);
    if (!c || !c->gameObject()) return nullptr;
    return {{"ref", PathFrom(root, c->gameObject())}, {"component", c->TypeName()}};
}

void TemplateContext::Fail(std::string message) {
    // Just the first failure is kept, so the message names where the trouble began and not what
    // followed from it.
    if (error_.empty()) error_ = std::move(message);
}

// ---- building a prototype from JSON ----

namespace {
// A property read put off until the whole tree exists. props points into the JSON given to
// FromJson, so that value must stay unchanged until the list has been worked off.
struct Pending {
    Component* component;
    const nlohmann::json* props;
};

// Reports failure through error, not through the result: once the node exists it is returned even
// when something inside it failed, so that FromJson can destroy the partial tree from the top.
GameObject* BuildNode(const nlohmann::json& j, Transform* parent, std::vector<Pending>& pending, std::string& error) {
    if (!j.is_object()) { error = "a node must be an object"; return nullptr; }
    const std::string name = j.value("name", std::string("GameObject"));
    std::unique_ptr<Transform> transform;
    const nlohmann::json* tprops = nullptr;
    if (auto it = j.find("transform"); it != j.end()) {
        if (!it->is_object()) { error = "node '" + name + "': transform must be an object"; return nullptr; }
        const std::string type = it->value("type", std::string("Transform"));
        auto c = ComponentRegistry::Get().Create(type);
        auto* t = dynamic_cast<Transform*>(c.get());
        if (!t) { error = "node '" + name + "': unknown transform type " + type; return nullptr; }
        // The same object changes hands from a Component pointer to a Transform pointer. When the
        // cast fails, c still owns it and frees it.
        c.release();
        transform.reset(t);
        tprops = &*it;
    } else {
        transform = std::make_unique<Transform>();
    }
    Transform* tp = transform.get();
    GameObject* go = GameObject::CreateWithTransform(name, parent, std::move(transform));
    // The transform's properties sit beside its "type", so the whole entry is passed on; a
    // component's are in their own "props" object.
    if (tprops) pending.push_back({tp, tprops});
    go->SetActive(j.value("active", true));
    go->set_layer(j.value("layer", 0));
    go->set_tag(j.value("tag", std::string("Untagged")));
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) { error = "node '" + name + "': components must be an array"; return go; }
        for (const auto& cj : *it) {
            const std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
            auto c = ComponentRegistry::Get().Create(type);
            if (!c) { error = "node '" + name + "': unknown component type '" + type + "'"; return go; }
            Component* raw = go->AddComponent(std::move(c));
            if (!raw) { error = "node '" + name + "': component '" + type + "' refused"; return go; }
            if (auto* b = dynamic_cast<Behaviour*>(raw)) b->set_enabled(cj.value("enabled", true));
            if (auto p = cj.find("props"); p != cj.end()) pending.push_back({raw, &*p});
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) { error = "node '" + name + "': children must be an array"; return go; }
        for (const auto& cj : *it) {
            BuildNode(cj, go->transform(), pending, error);
            if (!error.empty()) return go;
        }
    }
    return go;
}
}  // namespace

Transform* TemplateAsset::Shelf() {
    // Held by a Ref, so that a shelf that has been destroyed reads as empty and the next call
    // makes a new one.
    static Ref<GameObject> shelf;
    if (!shelf) {
        GameObject* go = GameObject::CreateWithTransform("[TemplateShelf]", nullptr, std::make_unique<Transform>());
        // Move it out of the scene: release from the scene list and adopt as an asset.
        SceneRegistry::Get().RemoveRoot(go->transform());
        GameObject::Adopt(go->Release(), false);
        shelf = go;
    }
    return shelf->transform();
}

TemplateAsset::~TemplateAsset() {
    if (root_ && !root_->destroyed()) Object::DestroyImmediate(root_);
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromJson(const nlohmann::json& j, const std::string& sourceName) {
    std::vector<Pending> pending;
    std::string error;
    GameObject* root = nullptr;
    try {
        root = BuildNode(j, Shelf(), pending, error);
        if (root && error.empty()) {
            TemplateContext ctx(root);
            // Each component reads its own properties, with references resolved from root. The
            // first failure ends the loop because the whole template is dropped anyway.
            for (auto& p : pending) {
                p.component->ReadProperties(*p.props, ctx);
                if (ctx.failed()) break;
            }
            if (ctx.failed()) error = ctx.error();
        }
    } catch (const std::exception& e) {
        error = std::string("bad property value: ") + e.what();
    }
    if (!root || !error.empty()) {
        PlatformLog::Error("Template '" + sourceName + "' not loaded: " + (error.empty() ? "no root" : error));
        if (root) Object::DestroyImmediate(root);
        return nullptr;
    }
    auto asset = std::shared_ptr<TemplateAsset>(new TemplateAsset());
    asset->root_ = root;
    asset->source_ = sourceName;
    return asset;
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromText(std::string_view text, const std::string& sourceName) {
    nlohmann::json j = ParseJsonText(text);
    if (j.is_discarded()) {
        PlatformLog::Error("Template '" + sourceName + "' not loaded: malformed JSON");
        return nullptr;
    }
    return FromJson(j, sourceName);
}

// ---- instantiation ----

// Copies one object and its subtree into the scene without linking the top to a parent yet. The
// copies are not active in the hierarchy while they are built, so no lifecycle call runs.
struct InstantiateAccess {
// On failure ok becomes false and the top call returns what it has built so far, for Instantiate
// to destroy. made lists the new components parents first, the order in which Instantiate remaps
// them.
static GameObject* CloneTree(const GameObject* src, Transform* parent, ReferenceMap& map, std::vector<Component*>& made,
                      bool& ok) {
    auto t = src->transform()->CloneComponent();
    auto* tr = dynamic_cast<Transform*>(t.get());
    if (!tr) { ok = false; return nullptr; }
    t.release();
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->set_name(src->name());
    go->activeSelf_ = src->activeSelf();
    go->activeInHierarchy_ = false;
    go->layer_ = src->layer();
    go->tag_ = src->tag();
    go->transform_ = tr;
    go->Attach(tr);
    go->components_.reserve(src->components().size());
    // The transform goes in first and takes slot 0, which is why the loops over components start
    // at 1. From here on components_ owns it.
    go->components_.emplace_back(tr);
    go->ComponentsChanged();
    GameObject::Adopt(std::move(owned), true);
    if (parent) {
        tr->parent_ = parent;
        parent->children_.push_back(tr);
    }
    // Both pairs are needed, because a component may refer to the game object or to its transform.
    map.Add(src, go);
    map.Add(src->transform(), tr);
    made.push_back(tr);
    for (std::size_t i = 1; i < src->components().size(); ++i) {
        const Component* c = src->components()[i].get();
        if (c->destroyed()) continue;
        auto copy = c->CloneComponent();
        if (!copy) {
            PlatformLog::Error(std::string("Can't copy a component without a copy hook on '") + src->name() + "'");
            ok = false;
            return go;
        }
        Component* raw = copy.get();
        go->Attach(raw);
        go->components_.push_back(std::move(copy));
        go->ComponentsChanged();
        map.Add(c, raw);
        made.push_back(raw);
    }
    tr->children_.reserve(src->transform()->children().size());
    for (Transform* child : src->transform()->children()) {
        CloneTree(child->gameObject(), tr, map, made, ok);
        if (!ok) return go;
    }
    return go;
}
};

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || original->destroyed()) {
        PlatformLog::Error("Instantiate: the original is missing");
        return nullptr;
    }
    if (parent && !parent->gameObject()->inScene()) {
        PlatformLog::Error("Instantiate: the parent is not in the scene");
        return nullptr;
    }
    ReferenceMap map;
    std::vector<Component*> made;
    map.Reserve(128);
    made.reserve(64);
    bool ok = true;
    // The top is cloned without its parent. That way the parent's child list is untouched if
    // cloning fails, and an original can be copied below one of its own descendants without the
    // walk meeting the new nodes.
    GameObject* copy = InstantiateAccess::CloneTree(original, nullptr, map, made, ok);
    if (!ok) {
        if (copy) Object::DestroyImmediate(copy);
        return nullptr;
    }
    // Runs after the whole subtree exists, as a reference may point to an object cloned later, and
    // before activation, so that lifecycle calls see remapped references.
    for (Component* c : made) c->RemapReferences(map);

    Transform* ct = copy->transform();
    if (parent) {
        ct->parent_ = parent;
        parent->children_.push_back(ct);
    } else {
        SceneRegistry::Get().AddRoot(ct);
    }
    // Done after linking, because the same world position takes different local values under
    // another parent.
    if (worldPositionStays) {
        ct->set_position(original->transform()->position());
        ct->set_rotation(original->transform()->rotation());
    }
    ct->OnPlacementChanged();
    if (parent) parent->NotifyChildrenChanged();
    // Comes last, because lifecycle calls can start here and should find the copy linked, placed
    // and remapped. Without a parent the copy is a root and counts as active above.
    copy->SetActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
    return copy;
}

GameObject* Instantiate(const TemplateAsset& asset, Transform* parent, bool worldPositionStays) {
    return Instantiate(asset.prototype(), parent, worldPositionStays);
}

nlohmann::json SerializeHierarchy(const GameObject* root) {
    // Held in a std::function so that the lambda can call itself for the children.
    std::function<nlohmann::json(const GameObject*)> node = [&](const GameObject* go) {
        nlohmann::json j;
        j["name"] = go->name();
        j["active"] = go->activeSelf();
        j["layer"] = go->layer();
        j["tag"] = go->tag();
        nlohmann::json t;
        t["type"] = go->transform()->TypeName();
        go->transform()->WriteProperties(t);
        j["transform"] = t;
        nlohmann::json comps = nlohmann::json::array();
        // Slot 0 is the transform, already written above under its own key.
        for (std::size_t i = 1; i < go->components().size(); ++i) {
            const Component* c = go->components()[i].get();
            nlohmann::json cj;
            cj["type"] = c->TypeName();
            if (auto* b = dynamic_cast<const Behaviour*>(c)) cj["enabled"] = b->enabled();
            nlohmann::json props = nlohmann::json::object();
            c->WriteProperties(props);
            cj["props"] = props;
            comps.push_back(cj);
        }
        j["components"] = comps;
        nlohmann::json kids = nlohmann::json::array();
        for (Transform* c : go->transform()->children()) kids.push_back(node(c->gameObject()));
        j["children"] = kids;
        return j;
    };
    return node(root);
}

std::shared_ptr<TemplateAsset> LoadTemplate(const std::string& path) {
    return TemplateLoader::Load(path);
}

}  // namespace engine

namespace engine {

namespace {
struct LoaderState {
    std::mutex mutex;
    TemplateLoader::Source source;
    std::unordered_map<std::string, std::shared_ptr<TemplateAsset>> cache;
};
LoaderState& Loader() {
    static auto* s = new LoaderState();
    return *s;
}
}  // namespace

void TemplateLoader::SetSource(Source source) {
    // Templates already cached stay, and Load returns them before it asks the new source, until
    // ClearCache is called.
    std::lock_guard<std::mutex> lock(Loader().mutex);
    Loader().source = std::move(source);
}

std::shared_ptr<TemplateAsset> TemplateLoader::Load(const std::string& path) {
    LoaderState& st = Loader();
    Source source;
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        if (auto it = st.cache.find(path); it != st.cache.end()) return it->second;
        // The source is copied so that it can be called with the lock released: it may be slow, or
        // load another template itself, and the mutex is not recursive.
        source = st.source;
    }
    if (!source) {
        // The packaged resources: cached there, and loadable asynchronously too.
        return Resources::Load<TemplateAsset>(path);
    }
    std::optional<std::string> text = source(path);
    if (!text) {
        PlatformLog::Error("Template not found: " + path);
        return nullptr;
    }
    auto asset = TemplateAsset::FromText(*text, path);
    // Failures are not cached, so the next Load of that path tries again.
    if (asset) {
        std::lock_guard<std::mutex> lock(st.mutex);
        st.cache[path] = asset;
    }
    return asset;
}

void TemplateLoader::ClearCache() {
    // The old entries are freed after the lock is released, because dropping the last reference to
    // an asset destroys its objects, and code run by that may call Load and need the mutex. Assets
    // still held elsewhere live on.
    std::unordered_map<std::string, std::shared_ptr<TemplateAsset>> old;
    {
        std::lock_guard<std::mutex> lock(Loader().mutex);
        old.swap(Loader().cache);
    }
}

}  // namespace engine
