/*
 * Turns the enabled canvases into one sorted run of render records, makes draw items from those,
 * and answers queries about the items. RenderOrder and DrawList::Current both go through
 * EnsureBuilt, which compares the UI system's draw and paint versions with those of the last build
 * and walks the trees again, remakes only the items, or does nothing. Raycasts and drawing
 * therefore share one order, held in a single cache. Changes that do not raise the draw version by
 * themselves are found by CheckUnobservedChanges, which compares watched transforms and layers
 * with the cached state.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

using uidetail::RenderRecord;

struct DrawListBuilder {
    static std::vector<DrawItem>& Items(DrawList& l) { return l.items_; }
    static void SetVersion(DrawList& l, unsigned v) { l.version_ = v; }
};

namespace {

// A transform and the placement version it had at the last walk; a different version later means
// the list is stale.
struct Watched {
    Ref<Transform> t;
    unsigned version;
};

// Both version fields start at ~0u to stand for "not built yet". nextListVersion starts at 1, so a
// built list never shares the 0 of a fresh DrawList.
struct Cache {
    std::vector<RenderRecord> records;
    DrawList list;
    unsigned builtVersion = ~0u;
    unsigned paintedVersion = ~0u;
    std::vector<Watched> watched;
    unsigned nextListVersion = 1;
};
// The first call registers the change check and the test reset. Both callbacks call TheCache
// again, so neither may run before this initialiser has returned.
Cache& TheCache() {
    static auto* c = [] {
        UiSystem::SetStep(UiSystem::Step::UnobservedChanges, [] { uidetail::CheckUnobservedChanges(); });
        UiSystem::AddTestReset([] {
            uidetail::ResetRenderCache();
            DrawList::SetScreenGreyFactor(0.0f);
        });
        return new Cache();
    }();
    return *c;
}

// The records that sort as one block: one batch for each root canvas and each override-sorting
// canvas met. seq is the order of creation and settles ties.
struct Batch {
    int group = 0;  // 0: drawn by a camera, 1: overlay (on top)
    float cameraDepth = 0;
    int sortingOrder = 0;
    int seq = 0;
    Canvas* sortCanvas = nullptr;
    std::vector<RenderRecord> records;
};

// What an object inherits from its ancestors. It is passed by value, so what one child changes
// never reaches its siblings. batch is an index and not a pointer because the vector of batches
// grows during the walk; -1 means no canvas yet.
struct WalkState {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    Camera* camera = nullptr;
    Camera* layerCamera = nullptr;
    int group = 0;
    float cameraDepth = 0;
    int batch = -1;
    float alpha = 1;
    bool blocks = true;
    bool hasClip = false;
    Rect clip;
};

// Rectangles that do not meet give size 0, not a negative size: x ranges 0..10 and 20..30 give x0
// = 20 and x1 = 10, and the max turns that into 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Keeps one entry per transform, since canvases can share ancestors and cameras.
void Watch(std::vector<Watched>& w, Transform* t) {
    for (const auto& x : w)
        if (x.t.get() == t) return;
    w.push_back({Ref<Transform>(t), t->placementVersion()});
}

// Visits parents before children and appends records in that order, which gives the tree order
// inside a batch. An inactive object ends the walk for its whole subtree.
void Walk(Transform* t, WalkState st, std::vector<Batch>& batches, std::vector<Watched>& watched) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return;
    if (!dynamic_cast<RectTransform*>(t)) Watch(watched, t);

    // Only the first enabled canvas on an object counts; the break below skips the others.
    for (auto* c : go->GetComponents<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        st.canvas = c;
        // Camera, group and depth are settled once, at the root; nested canvases inherit them
        // through the state.
        if (!st.root) {
            st.root = c;
            const RenderMode mode = c->renderMode();
            st.camera = c->eventCamera();
            st.layerCamera = mode == RenderMode::ScreenSpaceOverlay ? nullptr : st.camera;
            // A camera canvas without a camera joins the overlays, in group 1.
            st.group = (mode == RenderMode::ScreenSpaceOverlay || !st.camera) ? 1 : 0;
            st.cameraDepth = st.camera ? st.camera->depth() : 0.0f;
            if (st.camera && st.camera->transform()) Watch(watched, st.camera->transform());
        }
        // A nested canvas without overrideSorting keeps filling the batch of the canvas above. One
        // with it opens its own batch for its subtree, and later siblings go back to the old batch
        // because their copy of the state still has the old index.
        if (c == st.root || c->overrideSorting()) {
            Batch b;
            b.group = st.group;
            b.cameraDepth = st.cameraDepth;
            b.sortingOrder = c->sortingOrder();
            b.seq = static_cast<int>(batches.size());
            b.sortCanvas = c;
            batches.push_back(std::move(b));
            st.batch = static_cast<int>(batches.size()) - 1;
        }
        break;
    }
    if (st.batch < 0) return;

    for (auto* g : go->GetComponents<CanvasGroup>()) {
        if (!g->isActiveAndEnabled()) continue;
        // Groups multiply down the tree: 0.5 above and 0.5 here give 0.25. With ignoreParentGroups
        // the inherited values are replaced, so the same pair gives 0.5.
        if (g->ignoreParentGroups()) {
            st.alpha = g->alpha();
            st.blocks = g->blocksRaycasts();
        } else {
            st.alpha *= g->alpha();
            st.blocks = st.blocks && g->blocksRaycasts();
        }
    }

    Mask* mask = nullptr;
    for (auto* m : go->GetComponents<Mask>())
        if (m->MaskEnabled()) { mask = m; break; }

    for (auto* g : go->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        RenderRecord r;
        r.graphic = g;
        r.canvas = st.canvas;
        r.sortCanvas = batches[static_cast<std::size_t>(st.batch)].sortCanvas;
        r.camera = st.camera;
        r.layerCamera = st.layerCamera;
        r.groupAlpha = st.alpha;
        r.blocksRaycasts = st.blocks;
        r.hasClip = st.hasClip;
        r.clip = st.clip;
        // A hidden mask graphic is still recorded: BuildItems leaves it out of the list, but
        // raycasts read the records and can hit it.
        r.hiddenMaskGraphic = mask && mask->graphic() == g && !mask->showMaskGraphic();
        r.layer = go->layer();
        batches[static_cast<std::size_t>(st.batch)].records.push_back(std::move(r));
    }

    // Done after this object's own graphics were recorded, so a mask clips its descendants and not
    // itself. Nested masks narrow the clip to their common part.
    if (mask) {
        const Rect mr = RectTransformUtility::ScreenRect(mask->rectTransform(), st.camera);
        st.clip = st.hasClip ? Intersect(st.clip, mr) : mr;
        st.hasClip = true;
    }

    const std::vector<Transform*> kids = t->children();
    for (Transform* c : kids) Walk(c, st, batches, watched);
}

// The position of a transform in the whole tree, as sibling indices from its scene root.
std::vector<int> TreeKey(const Transform* t) {
    // Keys compare element by element, and a shorter key sorts before its extensions: {1} comes
    // before {1, 3}, which comes before {2}. That is parents first, then siblings in order.
    std::vector<int> key;
    for (; t; t = t->parent()) key.push_back(t->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

// Remakes the items from the stored records without walking the tree. Colour, mesh and corners are
// read afresh, while group alpha, clip and layer are those the last walk found.
void BuildItems(Cache& cache) {
    DrawList& out = cache.list;
    auto& items = DrawListBuilder::Items(out);
    items.clear();
    for (const RenderRecord& r : cache.records) {
        Graphic* g = r.graphic.get();
        if (!g || !g->isActiveAndEnabled() || r.hiddenMaskGraphic) continue;
        if (r.layerCamera && !r.layerCamera->DrawsLayer(r.layer)) continue;
        const UiMesh& mesh = g->mesh();
        if (mesh.empty()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        DrawItem item;
        item.screenRect = RectTransformUtility::ScreenRect(rt, r.camera);
        // An item that only touches the clip is dropped: 0..100 against a clip of 100..200 leaves
        // width 0. A partly clipped item keeps its full screenRect and carries the clip beside it.
        if (r.hasClip) {
            const Rect visible = Intersect(item.screenRect, r.clip);
            if (visible.width <= 0 || visible.height <= 0) continue;
            item.clipped = true;
            item.clipRect = r.clip;
        }
        item.graphic = g;
        item.gameObject = g->gameObject();
        item.name = g->gameObject()->name();
        item.kind = g->TypeName();
        item.canvas = r.sortCanvas;
        item.sortingOrder = r.sortCanvas ? r.sortCanvas->sortingOrder() : 0;
        item.layer = r.layer;
        item.worldCorners = rt->worldCorners();
        item.groupAlpha = r.groupAlpha;
        Color c = g->color() * g->tint();
        c.a *= r.groupAlpha;
        item.color = c;
        item.mesh = mesh;
        item.localToWorld = rt->localToWorldMatrix();
        g->DescribeForDrawList(item);
        for (auto* s : g->gameObject()->GetComponents<Shadow>())
            if (s->isActiveAndEnabled()) { item.shadowColor = s->effectColor(); break; }
        // Taken just before the push, so it equals the index in the list and skipped records leave
        // no gaps. IndexOf relies on this.
        item.order = static_cast<int>(items.size());
        items.push_back(std::move(item));
    }
}

// Collects the root canvases, walks them in tree order, sorts the batches and flattens them into
// the records.
void Rebuild() {
    Cache& cache = TheCache();
    cache.records.clear();
    cache.watched.clear();
    std::vector<Canvas*> roots;
    for (const auto& r : uidetail::EnabledCanvases())
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : roots) keyed.emplace_back(TreeKey(c->transform()), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Batch> batches;
    for (auto& [key, c] : keyed) {
        // Walk starts at the canvas itself, so the transforms above it have to be watched here.
        for (Transform* a = c->transform()->parent(); a; a = a->parent()) Watch(cache.watched, a);
        Walk(c->transform(), WalkState{}, batches, cache.watched);
    }
    // The group is compared first, so an overlay canvas with sortingOrder -5 still draws after a
    // camera canvas with 100. Camera depth comes before sortingOrder for the same reason, and seq
    // keeps tree order among equals.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.group != b.group) return a.group < b.group;
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth < b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.seq < b.seq;
    });
    for (auto& b : batches)
        for (auto& r : b.records) cache.records.push_back(std::move(r));
    BuildItems(cache);
    cache.builtVersion = UiSystem::drawVersion();
}

// Refresh runs first so that the versions compared below include whatever it changed.
void EnsureBuilt() {
    UiSystem::Refresh();
    Cache& cache = TheCache();
    const bool structure = cache.builtVersion != UiSystem::drawVersion();
    if (!structure && cache.paintedVersion == UiSystem::paintVersion()) return;
    if (structure) Rebuild();
    else BuildItems(cache);  // only how graphics look changed: same graphics, same order
    // A mesh built during the build (a text measuring itself) may report a change; the list
    // reflects the state it was built from.
    cache.builtVersion = UiSystem::drawVersion();
    cache.paintedVersion = UiSystem::paintVersion();
    // Every build, full or items only, gets a new number, so a reader can tell whether the list
    // was remade.
    DrawListBuilder::SetVersion(cache.list, cache.nextListVersion++);
}

}  // namespace

namespace uidetail {
// The reference is to the cache itself; a later rebuild replaces its contents.
const std::vector<RenderRecord>& RenderOrder() {
    EnsureBuilt();
    return TheCache().records;
}

// Empties the cache and marks both versions as not built. nextListVersion keeps counting, so a
// list built after a reset does not reuse an earlier number.
void ResetRenderCache() {
    Cache& c = TheCache();
    c.records.clear();
    c.watched.clear();
    DrawListBuilder::Items(c.list).clear();
    c.builtVersion = ~0u;
    c.paintedVersion = ~0u;
}

// Only marks a change; the rebuild happens when the list or the render order is next asked for.
// One difference is enough, so it returns at the first.
void CheckUnobservedChanges() {
    Cache& c = TheCache();
    if (c.builtVersion != UiSystem::drawVersion()) return;  // a rebuild is due anyway
    for (const auto& w : c.watched) {
        Transform* t = w.t.get();
        // A watched transform that has been destroyed reads null and counts as a change too.
        if (!t || t->placementVersion() != w.version) {
            UiSystem::MarkDrawChanged();
            return;
        }
    }
    for (const auto& r : c.records) {
        const Graphic* g = r.graphic.get();
        if (!g || !g->gameObject() || g->gameObject()->layer() != r.layer) {
            UiSystem::MarkDrawChanged();
            return;
        }
    }
}
}  // namespace uidetail

// ---- DrawList ----

namespace {
float& GreyFactor() {
    static float factor = 0.0f;
    return factor;
}
}  // namespace

void DrawList::SetScreenGreyFactor(float factor) {
    TheCache();  // registers the test reset that clears the factor too
    // Values outside the range are pulled in: 1.5 is stored as 1.
    GreyFactor() = std::clamp(factor, 0.0f, 1.0f);
}
float DrawList::ScreenGreyFactor() { return GreyFactor(); }

// Returns the cached list, not a copy. Item pointers taken from it hold only until the next build.
const DrawList& DrawList::Current() {
    EnsureBuilt();
    return TheCache().list;
}

// Items are in drawing order, so with several graphics on one object this is the one drawn first.
const DrawItem* DrawList::Find(const GameObject* go) const {
    if (!go) return nullptr;
    for (const auto& i : items_)
        if (i.gameObject.get() == go) return &i;
    return nullptr;
}

namespace {
bool MatchesPath(const GameObject* go, std::string_view path) {
    // Compare from the end: "a/b/c" names the object c under b under a root a.
    const Transform* t = go->transform();
    // Each round compares the last part with the current object, cuts it off and moves to the
    // parent: "a/b/c" checks c and leaves "a/b", then checks b and leaves "a". Running out of
    // parents before parts means no match.
    while (!path.empty()) {
        if (!t) return false;
        const auto cut = path.rfind('/');
        const std::string_view part = cut == std::string_view::npos ? path : path.substr(cut + 1);
        if (t->gameObject()->name() != part) return false;
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(0, cut);
        // Drops one more slash, so "a//b" is read like "a/b".
        if (!path.empty() && path.back() == '/') path.remove_suffix(1);
        t = t->parent();
    }
    return true;
}
}  // namespace

const DrawItem* DrawList::Find(std::string_view nameOrPath) const {
    // A slash anywhere makes the text a path, so an object whose own name contains a slash is not
    // found by that name.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const auto& i : items_) {
        const GameObject* go = i.gameObject.get();
        if (!go) continue;
        if (isPath ? MatchesPath(go, nameOrPath) : go->name() == nameOrPath) return &i;
    }
    return nullptr;
}

std::vector<const DrawItem*> DrawList::FindAll(std::string_view name) const {
    std::vector<const DrawItem*> out;
    for (const auto& i : items_)
        if (i.name == name) out.push_back(&i);
    return out;
}

// Looks at all items of the object, as a transparent graphic may come before a visible one.
bool DrawList::IsVisible(const GameObject* go) const {
    if (!go) return false;
    for (const auto& i : items_)
        if (i.gameObject.get() == go && i.IsVisible()) return true;
    return false;
}

bool DrawList::IsVisible(std::string_view nameOrPath) const {
    const DrawItem* i = Find(nameOrPath);
    return i && i->IsVisible();
}

std::vector<const DrawItem*> DrawList::At(Vector2 p) const {
    std::vector<const DrawItem*> out;
    // Walks from the last item to the first, which puts the topmost first. Edges count as inside,
    // so a point on the border between two neighbours returns both.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Rect r = it->screenRect;
        if (it->clipped) r = Intersect(r, it->clipRect);
        if (p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax()) out.push_back(&*it);
    }
    return out;
}

int DrawList::IndexOf(const GameObject* go) const {
    const DrawItem* i = Find(go);
    return i ? i->order : -1;
}

std::string DrawList::Dump() const {
    std::ostringstream os;
    for (const auto& i : items_) {
        char buf[160];
        // snprintf cuts this part to 159 characters, so a very long name shortens it instead of
        // overrunning the buffer. Sprite name and text are streamed separately and appear whole.
        std::snprintf(buf, sizeof buf, "#%d %s '%s' order %d at (%.1f, %.1f, %.1f x %.1f) alpha %.3f", i.order,
                      i.kind.c_str(), i.name.c_str(), i.sortingOrder, i.screenRect.x, i.screenRect.y, i.screenRect.width,
                      i.screenRect.height, i.color.a);
        os << buf;
        if (!i.spriteName.empty()) os << " sprite '" << i.spriteName << "'";
        if (!i.text.empty()) os << " text '" << i.text << "'";
        if (i.clipped) os << " clipped";
        os << '\n';
    }
    return os.str();
}

}  // namespace engine
