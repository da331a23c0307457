/*
 * Shows long lists with few item objects by moving items between an in-use and an unused list as
 * the content scrolls. InfinityScrollView2 works by arithmetic: SetData sizes the content, and
 * Refresh turns the scroll offset into a range of indices, recycles those that left and queues
 * those that entered. InfinityScrollView works by geometry: Init stores a position for each data
 * index, and OnScroll tests those slots against the viewport's world rectangle. Both get items
 * from TakeOrMake and fill them through a callback supplied by the caller, so an item's content is
 * valid only for the index it was last given. SetData or Init must run before scrolling has any
 * effect.
 */
#include "framework/ui/InfinityScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "framework/core/time/Timer.h"
#include "framework/ui/TweenHelpers.h"
#include "framework/ui/UIProps.h"

namespace vantor {

namespace {

// Gives null both for a null component and for one whose transform is not a RectTransform, so
// callers test a single result.
engine::RectTransform* RectOf(engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}

void ReadPadding(const nlohmann::json& props, engine::RectOffset& out) {
    const nlohmann::json* p = uiprops::Find(props, "padding");
    // A missing or non-object "padding" leaves the offsets as they were.
    if (!p || !p->is_object()) return;
    uiprops::Read(*p, "left", out.left);
    uiprops::Read(*p, "right", out.right);
    uiprops::Read(*p, "top", out.top);
    uiprops::Read(*p, "bottom", out.bottom);
}

// The first free item that still exists, made active, or a new copy of the template under the
// content (with its own InfinityBaseItem when the template has none).
InfinityBaseItem* TakeOrMake(std::vector<engine::Ref<InfinityBaseItem>>& unused, engine::RectTransform* tmpl,
                             engine::RectTransform* content, bool& created) {
    created = false;
    // References whose object is gone are dropped on the way, so the list also cleans itself here.
    while (!unused.empty()) {
        InfinityBaseItem* item = unused.front().get();
        unused.erase(unused.begin());
        if (item) {
            item->gameObject()->SetActive(true);
            return item;
        }
    }
    if (!tmpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(tmpl->gameObject(), content, false);
    go->SetActive(true);
    // Tells the caller that this is a new copy, which may need one-time set-up that a reused item
    // already has.
    created = true;
    auto* item = go->GetComponent<InfinityBaseItem>();
    return item ? item : go->AddComponent<InfinityBaseItem>();
}

}  // namespace

namespace RectTransformExtensions {

// The transform's position is its pivot, so the lower-left corner lies pivot times scaled size
// away from it. With x 100, width 200, scale 0.5 and pivot 0.5, the rectangle starts at 50 and is
// 100 wide. Rotation is not taken into account, and a negative scale gives a negative size.
engine::Rect WorldRect(const engine::RectTransform* rect) {
    if (!rect) return {};
    const engine::Vector3 p = rect->position();
    const engine::Vector3 s = rect->lossyScale();
    const engine::Vector2 size = rect->rect().size();
    const engine::Vector2 pivot = rect->pivot();
    return {p.x - size.x * s.x * pivot.x, p.y - size.y * s.y * pivot.y, size.x * s.x, size.y * s.y};
}

bool Overlaps(const engine::RectTransform* a, const engine::RectTransform* b) {
    return WorldRect(a).Overlaps(WorldRect(b));
}

bool Overlaps(const engine::RectTransform* a, const engine::RectTransform* b, bool allowInverse) {
    engine::Rect ra = WorldRect(a), rb = WorldRect(b);
    if (allowInverse) {
        // Turns a negative size into a positive one that covers the same area: x 10 with width -4
        // becomes x 6 with width 4.
        auto normal = [](engine::Rect r) {
            if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
            if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
            return r;
        };
        ra = normal(ra);
        rb = normal(rb);
    }
    return ra.Overlaps(rb);
}

}  // namespace RectTransformExtensions

// ---- InfinityBaseItem ----

engine::RectTransform* InfinityBaseItem::SelfRT() {
    if (!m_SelfRT) m_SelfRT = RectOf(this);
    return m_SelfRT.get();
}

// Staggers the pop-in by 25 ms per index, counted from the moment the data was set. Index 3 shown
// at once waits 0.1 s, while index 40 shown 2 s later has a negative delay (1.025 - 2) and appears
// without animation.
void InfinityBaseItem::ShowAnimation(int index, float setDataTime) {
    const float delay = 0.025f * static_cast<float>(index + 1) - (engine::Time::realtimeSinceStartup() - setDataTime);
    if (delay <= 0) return;
    // Hidden by zero scale during the wait, so the object stays active and can already be filled
    // and placed.
    transform()->set_localScale({0, 0, 0});
    engine::Ref<InfinityBaseItem> self(this);
    Timer::S()->Post2Really(Run<int>([self](int) {
                                if (InfinityBaseItem* s = self.get())
                                    engine::Tweens::Scale(s->transform(), 1.0f, 0.2f).SetTarget(s->transform());
                            }),
                            delay);
}

// ---- InfinityScrollView2 ----

InfinityScrollView2::InfinityScrollView2(const InfinityScrollView2& o)
    : MonoBehaviour(o),
      itemColumn(o.itemColumn),
      spawnCount(o.spawnCount),
      m_ScrollRect(o.m_ScrollRect),
      m_SpawnDelayTime(o.m_SpawnDelayTime),
      m_IsShowAnimation(o.m_IsShowAnimation) {}

// The distance from one line to the next along the scroll axis, for example 90 high plus 10
// spacing gives 100. Refresh divides by it and SetData multiplies by it, so both must use the same
// value.
float InfinityScrollView2::ItemExtent() const {
    return m_MoveDir == 1 ? m_ItemHeight + m_Spacing.y : m_ItemWidth + m_Spacing.x;
}

float InfinityScrollView2::StartPadding() const {
    return static_cast<float>(m_MoveDir == 1 ? Padding.top : Padding.left);
}

// Takes over the layout of the content: reads spacing and padding from the layout groups, switches
// them off and measures the template. It leaves m_IsInit false when there is no scroll rect or
// content, so a later SetData tries again; once it succeeds it does not run again, and later calls
// reuse its measurements.
void InfinityScrollView2::Setup(bool centerWhenShort) {
    if (!m_ScrollRect) m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    engine::ScrollRect* sr = m_ScrollRect.get();
    if (!sr || !sr->content()) return;
    m_Content = sr->content();
    m_ContentParentRT = dynamic_cast<engine::RectTransform*>(m_Content->parent());
    // 0 is horizontal and 1 is vertical. A scroll rect with both axes enabled counts as horizontal
    // here.
    m_MoveDir = sr->horizontal() ? 0 : 1;
    engine::RectTransform* c = m_Content.get();
    if (m_MoveDir == 0) {
        sr->set_vertical(false);
        // Pivot and anchors sit at the start edge, so an anchored position of 0 means scrolled to
        // the beginning and Refresh can read the offset straight from it.
        c->set_pivot({0, 0.5f});
        c->set_anchorMin({0, 0});
        c->set_anchorMax({0, 1});
        m_ChildAnchor = {0, 0.5f};
    } else {
        sr->set_vertical(true);
        c->set_pivot({0.5f, 1});
        c->set_anchorMin({0, 1});
        c->set_anchorMax({1, 1});
        m_ChildAnchor = {0.5f, 1};
    }
    c->set_anchoredPosition({0, 0});
    engine::GameObject* go = c->gameObject();
    // The fitter and the layout groups would overwrite the size and positions that SetData and
    // Place compute, so each is disabled, the groups after their settings are read.
    if (auto* fitter = go->GetComponent<engine::ContentSizeFitter>()) fitter->set_enabled(false);
    if (auto* h = go->GetComponent<engine::HorizontalLayoutGroup>()) {
        m_Spacing.x = h->spacing();
        Padding = h->padding();
        h->set_enabled(false);
    }
    if (auto* v = go->GetComponent<engine::VerticalLayoutGroup>()) {
        m_Spacing.y = v->spacing();
        Padding = v->padding();
        v->set_enabled(false);
    }
    if (auto* g = go->GetComponent<engine::GridLayoutGroup>()) {
        m_Spacing = g->spacing();
        Padding = g->padding();
        g->set_enabled(false);
    }
    const engine::RectTransform* view = RectOf(sr);
    const engine::Vector2 viewSize = view ? view->rect().size() : engine::Vector2{};
    engine::RectTransform* tmpl = m_ItemTemplateRT.get();
    const engine::Vector2 tsize = tmpl ? tmpl->rect().size() : engine::Vector2{};
    // Centres a short list by enlarging the start padding. With a viewport of 500 and three items
    // of 100 plus 10 spacing, 330 is needed and the top padding becomes 85.
    if (centerWhenShort && tmpl) {
        if (m_MoveDir == 1) {
            const float need = static_cast<float>(m_DataLength) * (tsize.y + m_Spacing.y);
            if (need < viewSize.y) Padding.top = static_cast<int>(std::floor((viewSize.y - need) / 2));
        } else {
            const float need = static_cast<float>(m_DataLength) * (tsize.x + m_Spacing.x);
            if (need < viewSize.x) Padding.left = static_cast<int>(std::floor((viewSize.x - need) / 2));
        }
    }
    if (tmpl) {
        const engine::Vector3 s = tmpl->localScale();
        m_ItemScal = {s.x, s.y};
        // rect() ignores scale, so the template's own scale is multiplied in to get the size on
        // the content.
        m_ItemWidth = tsize.x * s.x;
        m_ItemHeight = tsize.y * s.y;
    }
    const float extent = ItemExtent();
    // Rounded up so that a partly shown line counts: 450 / 100 gives 5. An extent of zero or less
    // gives 0 rather than a division by zero.
    m_ItemsVisible = extent > 0 ? std::ceil((m_MoveDir == 1 ? viewSize.y : viewSize.x) / extent) : 0;
    // Added once, since m_IsInit keeps Setup from running twice. Passing 0 keeps scroll events
    // from advancing the spawn timer.
    sr->onValueChanged.AddListener([this](engine::Vector2) { Refresh(0); });
    m_IsInit = true;
}

void InfinityScrollView2::SetData(int dataLength, engine::RectTransform* itemTemplate, bool centerWhenShort,
                                  UpdateCallback callback) {
    m_SetDataTime = engine::Time::realtimeSinceStartup();
    m_DataLength = std::max(0, dataLength);
    // Must be set before Setup, which measures the template.
    m_ItemTemplateRT = itemTemplate;
    m_UpdateCallback = std::move(callback);
    m_Timer = 0;
    if (!m_IsInit) Setup(centerWhenShort);
    if (!m_IsInit) return;
    // Indices still waiting belong to the previous data and must not be filled from the new one.
    m_CreateIds.clear();
    m_ScrollRect->StopMovement();
    for (auto& item : m_InUseItems) {
        if (!item) continue;
        item->gameObject()->SetActive(false);
        m_UnUseItems.push_back(item);
    }
    m_InUseItems.clear();
    m_FilledIds.clear();
    // Rounds up to whole lines: 10 entries in 3 columns give (10 + 2) / 3 = 4.
    const int lines = itemColumn > 0 ? (m_DataLength + itemColumn - 1) / itemColumn : 0;
    const float extent = ItemExtent();
    engine::RectTransform* c = m_Content.get();
    if (m_MoveDir == 1) {
        // Each line's extent includes a spacing, but none follows the last line, so one is taken
        // off. Four lines of 100 with spacing 10 and padding 20 in total make 410.
        const float h = static_cast<float>(lines) * extent - m_Spacing.y + static_cast<float>(Padding.top + Padding.bottom);
        c->set_sizeDelta({c->sizeDelta().x, h});
    } else {
        const float w = static_cast<float>(lines) * extent - m_Spacing.x + static_cast<float>(Padding.left + Padding.right);
        c->set_sizeDelta({w, c->sizeDelta().y});
    }
    // No real range equals {-1, -1}, so the next Refresh rebuilds the range, and its negative
    // start skips the pass that recycles old indices.
    m_VisibleRange = {-1, -1};
    m_DataChanged = true;
    Refresh(0);
}

void InfinityScrollView2::Update() {
    // Runs each frame even without scrolling, because delayed spawning needs the elapsed time.
    if (m_IsInit) Refresh(engine::Time::deltaTime());
}

// Frees the item of one index for reuse. An index without an item is ignored, so callers may pass
// any index that has left the range.
void InfinityScrollView2::Recycle(int index) {
    auto it = m_FilledIds.find(index);
    if (it == m_FilledIds.end()) return;
    InfinityBaseItem* item = it->second;
    m_FilledIds.erase(it);
    auto used = std::find_if(m_InUseItems.begin(), m_InUseItems.end(),
                             [item](const engine::Ref<InfinityBaseItem>& r) { return r.get() == item; });
    if (used != m_InUseItems.end()) m_InUseItems.erase(used);
    if (item) {
        item->gameObject()->SetActive(false);
        m_UnUseItems.emplace_back(item);
    }
}

// Compares the range of indices that should exist with the one from the last call, then fills the
// queue of missing ones, either at once or one at a time.
void InfinityScrollView2::Refresh(float dt) {
    engine::RectTransform* c = m_Content.get();
    if (!c || m_DataLength <= 0) return;
    const float extent = ItemExtent();
    // Scrolling forward raises y for a vertical list but lowers x for a horizontal one, hence the
    // opposite signs.
    const float offset = m_MoveDir == 1 ? c->anchoredPosition().y - static_cast<float>(Padding.top)
                                        : -(c->anchoredPosition().x + static_cast<float>(Padding.left));
    // Clamped at 0, since pulling the list past its start makes the offset negative.
    const int firstLine = extent > 0 ? std::max(0, static_cast<int>(std::floor(offset / extent))) : 0;
    const int first = firstLine * itemColumn;
    const int last = std::min(m_DataLength - 1,
                              (firstLine + static_cast<int>(m_ItemsVisible) + spawnCount) * itemColumn - 1);
    if (std::make_pair(first, last) != m_VisibleRange) {
        const auto old = m_VisibleRange;
        // Also removes the index from the queue, so an entry that scrolled away before its turn is
        // not spawned.
        auto leave = [this](int index) {
            m_CreateIds.erase(std::remove(m_CreateIds.begin(), m_CreateIds.end(), index), m_CreateIds.end());
            Recycle(index);
        };
        if (old.first >= 0) {
            // Going from 6..17 to 8..19, the first loop releases 6 and 7 and the second does
            // nothing; scrolling back reverses the roles.
            for (int i = old.first; i < first; ++i) leave(i);
            for (int i = old.second; i > last; --i) leave(i);
        }
        m_VisibleRange = {first, last};
        for (int i = first; i <= last; ++i) {
            const bool waiting = std::find(m_CreateIds.begin(), m_CreateIds.end(), i) != m_CreateIds.end();
            if (!waiting && (m_DataChanged || !m_FilledIds.count(i))) m_CreateIds.push_back(i);
        }
        // Keeps spawning in index order, since scrolling back appends lower indices behind those
        // already waiting.
        std::sort(m_CreateIds.begin(), m_CreateIds.end());
        m_DataChanged = false;
    }
    // A negative delay fills the whole queue in this call. Otherwise at most one item is made per
    // call, so with a delay of 0.05 s twelve items take at least 0.6 s.
    if (m_SpawnDelayTime < 0) {
        for (int index : m_CreateIds)
            if (!m_FilledIds.count(index)) GiveItem(index);
        m_CreateIds.clear();
    } else if (!m_CreateIds.empty()) {
        m_Timer += dt;
        if (m_Timer >= m_SpawnDelayTime) {
            m_Timer = 0;
            const int index = m_CreateIds.front();
            m_CreateIds.erase(m_CreateIds.begin());
            if (!m_FilledIds.count(index)) GiveItem(index);
        }
    }
}

void InfinityScrollView2::GiveItem(int index) {
    bool created = false;
    InfinityBaseItem* item = TakeOrMake(m_UnUseItems, m_ItemTemplateRT.get(), m_Content.get(), created);
    if (!item) return;
    // Only new copies need anchors; a reused item keeps those it got when it was made.
    if (created)
        if (auto* r = item->SelfRT()) {
            r->set_anchorMin(m_ChildAnchor);
            r->set_anchorMax(m_ChildAnchor);
        }
    m_InUseItems.emplace_back(item);
    if (m_IsShowAnimation) item->ShowAnimation(index, m_SetDataTime);
    m_FilledIds[index] = item;
    if (m_UpdateCallback) m_UpdateCallback(index, item);
    // Placed after the callback, because Place reads the item's size and pivot, which the callback
    // may have changed.
    Place(item, index);
}

// Converts an index into an anchored position. In both directions "row" counts lines along the
// scroll axis and "column" counts entries across it.
void InfinityScrollView2::Place(InfinityBaseItem* item, int index) const {
    engine::RectTransform* r = item->SelfRT();
    const engine::RectTransform* c = m_Content.get();
    if (!r || !c || itemColumn <= 0) return;
    const float width = r->rect().width * m_ItemScal.x, height = r->rect().height * m_ItemScal.y;
    const engine::Vector2 p = r->pivot();
    const int row = index / itemColumn, column = index % itemColumn;
    engine::Vector2 pos;
    if (m_MoveDir == 1) {
        // With height 100, pivot 0.5, top padding 20, spacing 10 and row 2, y is -20 - 250 - 20 =
        // -290, which is two steps of 110 below row 0 at -70.
        pos.y = -static_cast<float>(Padding.top) - height * (1 - p.y + static_cast<float>(row)) -
                m_Spacing.y * static_cast<float>(row);
        // A single column is centred by its anchor, so a middle pivot gives 0. Several columns are
        // measured from the left edge, then shifted by the content's pivot offset to suit the
        // centre anchor.
        pos.x = itemColumn < 2 ? width * (p.x - 0.5f)
                               : width * p.x + static_cast<float>(Padding.left) +
                                     (width + m_Spacing.x) * static_cast<float>(column) - c->rect().width * c->pivot().x;
    } else {
        pos.x = width * (p.x + static_cast<float>(row)) + m_Spacing.x * static_cast<float>(row) +
                static_cast<float>(Padding.left);
        pos.y = itemColumn < 2 ? 0
                               : height * p.y + static_cast<float>(Padding.top) +
                                     (height + m_Spacing.y) * static_cast<float>(column) - c->rect().height * c->pivot().y;
    }
    r->set_anchoredPosition(pos);
}

// Runs the callback again for the items in place, for when the data behind them changed but its
// length did not. Nothing is moved or recycled; use SetData when the length changes.
void InfinityScrollView2::RefreshUpdate() {
    if (!m_UpdateCallback) return;
    for (auto& [index, item] : m_FilledIds) m_UpdateCallback(index, item);
}

void InfinityScrollView2::ScrollToItem(int itemIndex, float duration, int alignment) {
    if (m_DataLength <= 0 || !m_IsInit) return;
    // Capped at the data length, one past the last index, so a too large index heads for the end
    // of the list.
    const int i = std::min(itemIndex, m_DataLength);
    engine::ScrollRect* sr = m_ScrollRect.get();
    const engine::RectTransform* c = m_Content.get();
    const engine::RectTransform* view = m_ContentParentRT ? m_ContentParentRT.get() : RectOf(sr);
    if (!sr || !c || !view || itemColumn <= 0) return;
    const float a = static_cast<float>(alignment);
    if (m_MoveDir == 1) {
        const float H = c->rect().height, V = view->rect().height;
        const float T = static_cast<float>(Padding.top), B = static_cast<float>(Padding.bottom);
        const float lines = std::ceil(static_cast<float>(m_DataLength) / static_cast<float>(itemColumn));
        // Distance from the start to the item's line, using the average line height. Each unit of
        // alignment pulls the target back by half a viewport, so 0 puts the line at the top and 1
        // starts it at the middle.
        const float along = std::floor(static_cast<float>(i) / static_cast<float>(itemColumn)) * (H - T - B) / lines +
                            (alignment != 0 ? T : 0) + (itemIndex >= m_DataLength ? B : 0) - 0.5f * V * a;
        // The vertical scroll position is 1 at the top and 0 at the bottom, hence the inversion.
        // With content 1000, viewport 500, ten single-column items, no padding and alignment 0,
        // index 3 lies 300 along and the target is 1 - 300 / 500 = 0.4.
        const float target = H - V != 0 ? std::clamp(1 - along / (H - V), 0.0f, 1.0f) : 0.0f;
        TweenExtend::DoScrollVertical(sr, target, duration);
    } else {
        const float W = c->rect().width, V = view->rect().width;
        const float perLine = static_cast<float>(m_DataLength) / static_cast<float>(itemColumn);
        const float along = W / perLine * std::floor(static_cast<float>(i) / static_cast<float>(itemColumn));
        // Horizontally 0 is the left end, so no inversion is needed: 300 along with 500 of travel
        // gives 0.6.
        const float target = W - V != 0 ? std::clamp(along / (W - V), 0.0f, 1.0f) : 0.0f;
        TweenExtend::DoScrollHorizontal(sr, target, duration);
    }
}

void InfinityScrollView2::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "scrollRect", ctx, m_ScrollRect);
    uiprops::Read(props, "itemColumn", itemColumn);
    uiprops::Read(props, "spawnCount", spawnCount);
    uiprops::Read(props, "spawnDelayTime", m_SpawnDelayTime);
    uiprops::Read(props, "isShowAnimation", m_IsShowAnimation);
}

void InfinityScrollView2::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_ScrollRect); }

// ---- InfinityScrollView ----

InfinityScrollView::InfinityScrollView(const InfinityScrollView& o)
    : MonoBehaviour(o),
      m_ScrollRect(o.m_ScrollRect),
      m_MoveDirValue(o.m_MoveDirValue),
      m_Spacing(o.m_Spacing),
      Padding(o.Padding),
      HorizontalCount(o.HorizontalCount),
      VerticalCount(o.VerticalCount) {}

// Gives the centre of a slot, measured from the content's top-left corner. A vertical list has
// VerticalCount entries per line: with 3, index 7 is column 1, row 2, and items of 100 by 50 with
// spacing 10 and no padding put it at (160, -145). Counts below 1 are treated as 1, which avoids
// dividing by zero.
engine::Vector3 InfinityScrollView::SlotPosition(int index) const {
    const bool vertical = m_MoveDirValue == MoveDir::Vertical;
    const int vc = std::max(1, VerticalCount), hc = std::max(1, HorizontalCount);
    const int column = vertical ? index % vc : index / hc;
    const int row = vertical ? index / vc : index % hc;
    const float w = m_ItemRect.width, h = m_ItemRect.height;
    return {m_Spacing.x * static_cast<float>(column) + (static_cast<float>(column) + 0.5f) * w +
                static_cast<float>(Padding.left),
            -(m_Spacing.y * static_cast<float>(row) + (static_cast<float>(row) + 0.5f) * h +
              static_cast<float>(Padding.top)),
            0};
}

// Builds the slot table and fills the first screen. It may be called again with new data, as items
// from the previous run are reused.
void InfinityScrollView::Init(int dataCount, engine::RectTransform* itemTemplate, ShowAction onShowAction) {
    if (!m_ScrollRect) m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    engine::ScrollRect* sr = m_ScrollRect.get();
    if (!sr || !sr->content() || !itemTemplate) return;
    m_Content = sr->content();
    // Must come before m_TmpDatas is cleared, because the slots are what link the active items to
    // their indices.
    for (auto& slot : m_TmpDatas) TakeBack(slot);
    m_ItemTemplateRT = itemTemplate;
    // Copies inherit these top-left anchors, which SlotPosition's coordinates rely on, so GiveItem
    // does not set them.
    itemTemplate->set_anchorMin({0, 1});
    itemTemplate->set_anchorMax({0, 1});
    OnShowAction = std::move(onShowAction);
    // An object without content that OnScroll moves from slot to slot to find each one's world
    // rectangle. It is made once, and the item size used for the layout is measured at the same
    // time.
    if (!m_TempRT) {
        engine::GameObject* temp = engine::GameObject::CreateWith<engine::RectTransform>("TempObj", m_Content.get());
        auto* rt = dynamic_cast<engine::RectTransform*>(temp->transform());
        rt->set_localScale({1, 1, 1});
        rt->set_anchorMin({0, 1});
        rt->set_anchorMax({0, 1});
        rt->set_sizeDelta(itemTemplate->rect().size());
        rt->set_anchoredPosition({0, 0});
        m_TempRT = rt;
        m_ItemRect = itemTemplate->rect();
    }
    // Measured here and reused by OnScroll, so if the view moves or is resized, the stored
    // rectangle stays as it is until the next Init.
    m_ScrollViewWorldRect = RectTransformExtensions::WorldRect(RectOf(sr));
    const bool vertical = m_MoveDirValue == MoveDir::Vertical;
    // One line more than fits, for the partly shown one: 3 per line and 4 lines give 3 * 5 = 15.
    m_SpawnCount = vertical ? VerticalCount * (HorizontalCount + 1) : HorizontalCount * (VerticalCount + 1);
    sr->set_vertical(vertical);
    sr->set_horizontal(!vertical);
    m_TmpDatas.clear();
    for (int i = 0; i < dataCount; ++i) m_TmpDatas.push_back({i, SlotPosition(i), nullptr});
    for (int i = 0; i < std::min(dataCount, m_SpawnCount); ++i) GiveItem(m_TmpDatas[static_cast<size_t>(i)]);
    const int per = std::max(1, vertical ? VerticalCount : HorizontalCount);
    const int lines = (dataCount + per - 1) / per;
    engine::RectTransform* c = m_Content.get();
    if (vertical) {
        // Spacing lies only between lines, so 4 lines have 3 gaps; the max keeps an empty list
        // from getting a negative one.
        const float h = m_ItemRect.height * static_cast<float>(lines) + m_Spacing.y * static_cast<float>(std::max(0, lines - 1)) +
                        static_cast<float>(Padding.top + Padding.bottom);
        c->set_sizeDelta({c->sizeDelta().x, h});
    } else {
        const float w = m_ItemRect.width * static_cast<float>(lines) + m_Spacing.x * static_cast<float>(std::max(0, lines - 1)) +
                        static_cast<float>(Padding.left + Padding.right);
        c->set_sizeDelta({w, c->sizeDelta().y});
    }
    // Init can run many times, and a second listener would run OnScroll twice per scroll event.
    if (!m_Listening) {
        sr->onValueChanged.AddListener([this](engine::Vector2) { OnScroll(); });
        m_Listening = true;
    }
}

void InfinityScrollView::GiveItem(InfinityBaseData& slot) {
    bool created = false;
    InfinityBaseItem* item = TakeOrMake(m_UnUseItems, m_ItemTemplateRT.get(), m_Content.get(), created);
    if (!item) return;
    m_InUseItems.emplace_back(item);
    slot.Item = item;
    // Positioned before the callback, so OnShowAction sees the item in its place and may still
    // adjust it.
    if (engine::RectTransform* r = item->SelfRT()) r->set_anchoredPosition({slot.localPos.x, slot.localPos.y});
    if (OnShowAction) OnShowAction(item, slot.index);
}

void InfinityScrollView::TakeBack(InfinityBaseData& slot) {
    InfinityBaseItem* item = slot.Item.get();
    // The slot is cleared even if its object is already gone, so it counts as empty and can be
    // filled again.
    slot.Item.reset();
    if (!item) return;
    auto used = std::find_if(m_InUseItems.begin(), m_InUseItems.end(),
                             [item](const engine::Ref<InfinityBaseItem>& r) { return r.get() == item; });
    if (used != m_InUseItems.end()) m_InUseItems.erase(used);
    item->gameObject()->SetActive(false);
    m_UnUseItems.emplace_back(item);
}

// Visits every slot on each scroll event, so the cost grows with the data count and not with the
// number of visible items.
void InfinityScrollView::OnScroll() {
    engine::RectTransform* temp = m_TempRT.get();
    if (!temp) return;
    auto overlaps = [&](const InfinityBaseData& slot) {
        // The probe is a child of the content and so scrolls with it, which makes its world
        // rectangle match where the slot is now.
        temp->set_anchoredPosition({slot.localPos.x, slot.localPos.y});
        return RectTransformExtensions::WorldRect(temp).Overlaps(m_ScrollViewWorldRect);
    };
    // Releasing comes first, so the second pass can reuse those items instead of copying the
    // template again.
    for (auto& slot : m_TmpDatas)
        if (slot.Item && !overlaps(slot)) TakeBack(slot);
    for (auto& slot : m_TmpDatas)
        if (!slot.Item && overlaps(slot)) GiveItem(slot);
}

void InfinityScrollView::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "scrollRect", ctx, m_ScrollRect);
    uiprops::Read(props, "moveDir", m_MoveDirValue);
    uiprops::Read(props, "spacing", m_Spacing);
    ReadPadding(props, Padding);
    uiprops::Read(props, "horizontalCount", HorizontalCount);
    uiprops::Read(props, "verticalCount", VerticalCount);
}

void InfinityScrollView::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_ScrollRect); }

// ---- demonstration ----

void GridItem::SetData(const GridData& data) {
    if (m_Text) m_Text->set_text(data.name);
}

void GridItem::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "text", ctx, m_Text);
}

void GridItem::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Text); }

// Builds 200 entries for each list and shows both with the same template.
void InfinityExampleManager::Start() {
    m_Vertical.clear();
    m_Horizontal.clear();
    for (int i = 0; i < 200; ++i) m_Vertical.push_back({"vertical:" + std::to_string(i)});
    for (int i = 0; i < 200; ++i) m_Horizontal.push_back({"horizontal:" + std::to_string(i)});
    auto show = [](const std::vector<GridData>& data) {
        // The callback holds a reference to the member vector, not a copy. The vector must
        // therefore live as long as the list can call back and keep at least 200 entries.
        return [&data](InfinityBaseItem* item, int index) {
            // The cast fails for the plain InfinityBaseItem that TakeOrMake adds to a template
            // without one, and such an item is left unfilled.
            if (auto* grid = dynamic_cast<GridItem*>(item)) grid->SetData(data[static_cast<size_t>(index)]);
        };
    };
    if (verticalSV) verticalSV->Init(200, m_ItemTemplate.get(), show(m_Vertical));
    if (horizontalSV) horizontalSV->Init(200, m_ItemTemplate.get(), show(m_Horizontal));
}

void InfinityExampleManager::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "verticalSV", ctx, verticalSV);
    uiprops::ReadRef(props, "horizontalSV", ctx, horizontalSV);
    uiprops::ReadRef(props, "itemTemplate", ctx, m_ItemTemplate);
}

void InfinityExampleManager::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, verticalSV);
    uiprops::Remap(map, horizontalSV);
    uiprops::Remap(map, m_ItemTemplate);
}

}  // namespace vantor
