/*
 * Shows long lists with a small set of recycled cells that are moved and re-rendered as the list
 * scrolls. SetDataCount runs the set-up once, forgets the earlier assignments and calls
 * RefreshListView, which sizes the content, works out the window of visible indices and gives free
 * cells to new ones. The grid, simple and variable-size views supply the geometry for this: start
 * index, window length, content size and cell positions. Scroll events come back through
 * OnValueChanged and refresh once the start index changes, while the drag handlers can snap to an
 * entry. Start indices come from the content's offset, so its top-left anchoring must stay as set
 * in Init.
 */
#include "framework/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/PlatformLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "framework/ui/TweenHelpers.h"
#include "framework/ui/UIProps.h"

namespace vantor {

namespace {
// Rounds towards minus infinity: a list pulled 30 units past its start with a 110 pitch gives -1,
// which the start-index methods then clamp to 0.
int Whole(float v) { return static_cast<int>(std::floor(v)); }
// Rounds halves to the even neighbour.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// ---- CellHandler ----

CellHandler::CellHandler(engine::GameObject* cell)
    : m_HandlerObject(cell), m_Root(cell ? dynamic_cast<engine::RectTransform*>(cell->transform()) : nullptr) {}

// Anchors and pivot go to the centre because GetItemAnchorPos returns the cell's centre measured
// from the content's centre. Changing them here without changing those formulas would shift every
// cell.
void CellHandler::UpdatePosition(engine::Vector2 position) {
    engine::RectTransform* r = m_Root.get();
    if (!r) return;
    r->set_anchorMin({0.5f, 0.5f});
    r->set_anchorMax({0.5f, 0.5f});
    r->set_pivot({0.5f, 0.5f});
    r->set_anchoredPosition(position);
    r->set_localScale({1, 1, 1});
}

// SetActive is called just on a real change, so a refresh does not toggle cells that keep their
// state.
void CellHandler::ChangeObjectState(bool active) {
    if (engine::GameObject* go = m_HandlerObject.get(); go && go->activeSelf() != active) go->SetActive(active);
}

// ---- IUListItemView ----

engine::RectTransform* IUListItemView::rectTransform() const {
    return dynamic_cast<engine::RectTransform*>(transform());
}

// The index is ignored here, so all entries share the view's own rectangle. An override that
// varies the size must also accept -1, which TemplateSize passes when it measures the template.
engine::Vector2 IUListItemView::GetItemSize(int) const {
    const engine::RectTransform* r = rectTransform();
    return r ? engine::Vector2{r->rect().width, r->rect().height} : engine::Vector2{};
}

// ---- IUListView ----

IUListView::IUListView(const IUListView& o)
    : MonoBehaviour(o),
      m_ItemTemplate(o.m_ItemTemplate),
      m_Layout(o.m_Layout),
      m_Padding(o.m_Padding),
      m_Spacing(o.m_Spacing),
      m_NeedMask(o.m_NeedMask),
      m_ScrollRect(o.m_ScrollRect),
      m_Content(o.m_Content),
      m_ViewPort(o.m_ViewPort),
      m_IsAutoAdjustPosition(o.m_IsAutoAdjustPosition) {}

// Runs once, from the first SetDataCount; a second run would add a second scroll listener. Without
// a ScrollRect it returns early and leaves the content unset, after which RefreshListView does
// nothing.
void IUListView::Init() {
    if (!m_ScrollRect) m_ScrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    engine::ScrollRect* sr = m_ScrollRect.get();
    if (!sr) return;
    m_CellHandlerList.clear();
    sr->onValueChanged.AddListener([this](engine::Vector2 p) { OnValueChanged(p); });
    // Scrolling is enabled on the layout's axis alone, since the window is computed from that one
    // offset.
    sr->set_vertical(m_Layout == Layout::Vertical);
    sr->set_horizontal(m_Layout == Layout::Horizontal);
    if (!m_Content) {
        engine::GameObject* c = engine::GameObject::CreateWith<engine::RectTransform>("content", transform());
        c->set_layer(5);
        m_Content = dynamic_cast<engine::RectTransform*>(c->transform());
    }
    engine::RectTransform* content = m_Content.get();
    // Top-left pivot and anchors make the offset zero at the start of the list: scrolling down
    // makes y positive, scrolling right makes x negative. GetStartIndex and OnPointerClick rely on
    // this.
    content->set_pivot({0, 1});
    content->set_anchorMin({0, 1});
    content->set_anchorMax({0, 1});
    content->set_anchoredPosition({0, 0});
    engine::Vector3 lp = content->localPosition();
    lp.z = 0;
    content->set_localPosition(lp);
    content->set_localScale({1, 1, 1});
    sr->set_content(content);
    // The layout is forced through before measuring, because the rectangle may not have its final
    // size yet in this frame, and the window length is derived from m_ScrollRectSize.
    engine::Canvas::ForceUpdateCanvases();
    auto* rect = dynamic_cast<engine::RectTransform*>(sr->transform());
    if (rect) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        m_ScrollRectSize = {rect->rect().width, rect->rect().height};
    }
    // The image is put in place before the mask, which uses it as its shape. Its alpha of 5/255
    // keeps it almost invisible; an image already on the object is recoloured too.
    if (m_NeedMask) {
        auto* image = gameObject()->GetComponent<engine::Image>();
        if (!image) image = gameObject()->AddComponent<engine::Image>();
        image->set_color({0, 0, 0, 5.0f / 255.0f});
        if (!gameObject()->GetComponent<engine::Mask>()) gameObject()->AddComponent<engine::Mask>();
    }
}

float IUListView::AxisPosition() const {
    const engine::ScrollRect* sr = m_ScrollRect.get();
    if (!sr) return 0;
    if (m_Layout == Layout::Vertical) return sr->verticalNormalizedPosition();
    if (m_Layout == Layout::Horizontal) return sr->horizontalNormalizedPosition();
    return 0;
}

// Writes the value as given; callers that need it within 0 to 1 clamp it first, as OnDrag does.
void IUListView::SetAxisPosition(float v) {
    engine::ScrollRect* sr = m_ScrollRect.get();
    if (!sr) return;
    if (m_Layout == Layout::Vertical) sr->set_verticalNormalizedPosition(v);
    else sr->set_horizontalNormalizedPosition(v);
}

engine::Vector2 IUListView::normalizedPosition() const {
    return m_ScrollRect ? m_ScrollRect->normalizedPosition() : engine::Vector2{};
}

void IUListView::set_normalizedPosition(engine::Vector2 p) {
    if (m_ScrollRect) m_ScrollRect->set_normalizedPosition(p);
}

// Starts the list over for new data. A negative count is stored as 0, and the scroll offset is
// left where it was.
void IUListView::SetDataCount(int count) {
    if (!m_Initialized) {
        m_Initialized = true;
        Init();
    }
    // One cell apart in normalised scroll units; a list of zero or one item does not scroll.
    m_CellPrecent = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
    // An index of -1 marks a cell as free. Freeing all of them and emptying the previous range
    // below makes the refresh render the whole window again, even where the indices are the same
    // as before.
    for (auto& c : m_CellHandlerList) c->set_dataIndex(-1);
    m_PreDataIndexMin = INT_MAX;
    m_PreDataIndexMax = INT_MIN;
    // No real start index equals -1, so the next scroll event is certain to refresh.
    m_LastStartInex = -1;
    m_LstCount = std::max(0, count);
    RefreshListView();
}

// Moves the window to the current offset. Entries that stay inside it keep their cell and are not
// passed to the renderer again; SetDataCount is the way to redraw them.
void IUListView::RefreshListView() {
    engine::RectTransform* content = m_Content.get();
    if (!content) return;
    // The content must have its new size before any cell is placed, because GetItemAnchorPos reads
    // the content's rectangle.
    const engine::Vector2 contentSize = GetContentSize();
    AdjustViewportSize(contentSize);
    content->set_sizeDelta(contentSize);
    const int start = std::max(0, GetStartIndex());
    // The window is cut at the end of the data: with 20 entries, start 17 and room for 6, n is 3
    // and end is 20, one past the last index.
    const int n = std::min(GetMaxShowItemNum(), m_LstCount - GetStartIndex());
    const int end = start + n;
    // Cells that left the window are freed before the loop below looks for free ones; otherwise it
    // would instantiate new cells instead of reusing these.
    for (auto& c : m_CellHandlerList)
        if (!IsIntInRange(c->dataIndex(), start, end)) c->set_dataIndex(-1);
    for (int index = start, k = 0; k < n && index < m_LstCount; ++index, ++k) {
        // Indices of the previous window already have a cell, so giving them another would show
        // the entry twice.
        if (index >= m_PreDataIndexMin && index <= m_PreDataIndexMax) continue;
        CellHandler* cell = nullptr;
        for (auto& c : m_CellHandlerList)
            if (c->dataIndex() < 0) {
                cell = c.get();
                break;
            }
        // The pool grows only when no cell is free, so it settles at about the largest window
        // seen. Without a template the refresh stops here, before the previous range is updated.
        if (!cell) {
            if (!m_ItemTemplate) return;
            engine::GameObject* go = engine::Instantiate(m_ItemTemplate.get(), content, false);
            m_CellHandlerList.push_back(std::make_unique<CellHandler>(go));
            cell = m_CellHandlerList.back().get();
        }
        cell->set_dataIndex(index);
        cell->UpdatePosition(GetItemAnchorPos(index));
        if (m_CellRenderer) m_CellRenderer(cell->root(), index);
    }
    // Stored as an inclusive range, hence end - 1. An empty window at 0 gives 0 to -1, which
    // contains no index.
    m_PreDataIndexMin = start;
    m_PreDataIndexMax = end - 1;
    // Activity is updated after all assignments, so a cell freed and reused in the same refresh is
    // judged by its final index.
    for (auto& c : m_CellHandlerList) c->UpdateActivityState();
    // Progress counts from the start index: 20 entries with a window of 6 give a divisor of 16, so
    // start 0 reports 1/16 and start 14 reports 15/16. A list shorter than its window has the
    // divisor held at 1 and reports 1.
    const float denom = static_cast<float>(std::max(1, GetDataCount() - GetMaxShowItemNum() + 2));
    OnProgress(std::clamp(static_cast<float>(start + 1) / denom, 0.0f, 1.0f));
}

// Fires for each scroll movement, but work is needed only when the first visible index changes.
// With a pitch of 110, moving from offset 120 to 200 keeps the same line and returns early.
void IUListView::OnValueChanged(engine::Vector2) {
    const int start = GetStartIndex();
    if (start < 0 || start == m_LastStartInex) return;
    RefreshListView();
    m_LastStartInex = start;
}

// Recomputes the window without waiting for a scroll event and records the start, so the next
// event with the same start is skipped. Does nothing before the first SetDataCount.
void IUListView::ForceUpdateList() {
    if (!m_Initialized) return;
    RefreshListView();
    m_LastStartInex = GetStartIndex();
}

// With 5 entries one step is 0.25, so index 2 sets the position to 0.5 at once, without a tween.
void IUListView::Jump2Index(int index) { SetAxisPosition(m_CellPrecent * static_cast<float>(index)); }

// Snaps to the entry nearest to a scroll fraction. With 5 entries, 0.6 gives 0.6 x 4 = 2.4, index
// 2 and target 0.5. The max and the clamp keep an empty list at index 0.
void IUListView::Move2Target(float percent) {
    percent = std::clamp(percent, 0.0f, 1.0f);
    const int last = std::max(0, m_LstCount - 1);
    const int index = std::clamp(RoundHalfEven(percent * static_cast<float>(last)), 0, last);
    const float target = m_CellPrecent * static_cast<float>(index);
    if (engine::ScrollRect* sr = m_ScrollRect.get()) {
        m_AdjustTween = m_Layout == Layout::Vertical ? TweenExtend::DoScrollVertical(sr, target, kSnapDuration)
                                                     : TweenExtend::DoScrollHorizontal(sr, target, kSnapDuration);
    }
    // The listener hears of the new index as the tween starts, not when it arrives.
    if (m_IndexUpdater) m_IndexUpdater(index);
}

// A snap still running would pull against the finger, so it is stopped where it is, without
// jumping to its target.
void IUListView::OnBeginDrag(engine::PointerEventData&) {
    if (m_AdjustTween.IsActive()) m_AdjustTween.Kill(false);
    m_AdjustTween = engine::Tween();
}

// With auto adjustment on, the position is held within the ends during the drag, which suppresses
// overscroll.
void IUListView::OnDrag(engine::PointerEventData&) {
    if (m_IsAutoAdjustPosition) SetAxisPosition(std::clamp(AxisPosition(), 0.0f, 1.0f));
}

void IUListView::OnEndDrag(engine::PointerEventData&) {
    if (m_IsAutoAdjustPosition) Move2Target(AxisPosition());
}

// Finds the clicked entry by geometry, testing each entry of the current window. A click in a gap
// between entries matches none and is ignored.
void IUListView::OnPointerClick(engine::PointerEventData& eventData) {
    engine::ScrollRect* sr = m_ScrollRect.get();
    engine::RectTransform* content = m_Content.get();
    auto* rect = sr ? dynamic_cast<engine::RectTransform*>(sr->transform()) : nullptr;
    if (!rect || !content) return;
    const engine::Vector2 p = eventData.position;
    const engine::Vector3 corner = rect->worldCorners()[1];
    const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    // In overlay mode world coordinates already are screen coordinates, so no camera is used; the
    // other modes project the corner through the canvas camera.
    const engine::Camera* cam =
        canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay ? canvas->worldCamera() : nullptr;
    const engine::Vector2 c = cam ? engine::RectTransformUtility::WorldToScreenPoint(cam, corner)
                                  : engine::Vector2{corner.x, corner.y};
    m_LeftTopCorner = c;
    const engine::Vector2 a = content->anchoredPosition();
    const float w = content->rect().width, h = content->rect().height;
    const int start = GetStartIndex();
    for (int i = 0; i < GetCurrentShowItemNum(); ++i) {
        const int index = start < 0 ? i : i + start;
        const engine::Vector2 pos = GetItemAnchorPos(index);
        const engine::Vector2 size = GetItemSize(index);
        // The entry's centre is corner + content offset + half the content + its position, with y
        // pointing up. With corner y 500, offset 40, height 600 and position 250 it lies at 500 +
        // 40 - 300 + 250 = 490.
        if (std::abs(p.x - c.x - a.x - w / 2 - pos.x) <= size.x / 2 &&
            std::abs(p.y - c.y - a.y + h / 2 - pos.y) <= size.y / 2) {
            OnClick(index);
            return;
        }
    }
}

// Returns null for an entry outside the window, as its cell has been recycled. Don't keep the
// result across refreshes: the same cell may show another entry later.
engine::RectTransform* IUListView::GetCellRootByIndex(int index) const {
    for (const auto& c : m_CellHandlerList)
        if (c->dataIndex() == index) return c->root();
    return nullptr;
}

int IUListView::GetCurrentShowItemNum() const { return std::min(GetMaxShowItemNum(), m_LstCount - GetStartIndex()); }

// Serves m_LstItems, a pool separate from the recycled cells, where the position in the list is
// the index. An index past the end appends just one object, so ask for indices in ascending order
// from 0, then call HideFrom with the count to switch off the rest.
engine::GameObject* IUListView::GetItemObject(engine::Transform* content, int index) {
    auto& items = m_LstItems;
    if (index >= 0 && index < static_cast<int>(items.size())) {
        engine::GameObject* go = items[static_cast<size_t>(index)].get();
        if (go && !go->activeSelf()) go->SetActive(true);
        return go;
    }
    if (!m_ItemTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(m_ItemTemplate.get(), content, false);
    items.emplace_back(go);
    return go;
}

void IUListView::HideFrom(int from) {
    for (size_t i = static_cast<size_t>(std::max(0, from)); i < m_LstItems.size(); ++i)
        if (engine::GameObject* go = m_LstItems[i].get()) go->SetActive(false);
}

void IUListView::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "itemTemplate", ctx, m_ItemTemplate);
    uiprops::Read(props, "layout", m_Layout);
    uiprops::Read(props, "padding", m_Padding);
    uiprops::Read(props, "spacing", m_Spacing);
    uiprops::Read(props, "needMask", m_NeedMask);
    uiprops::ReadRef(props, "scrollRect", ctx, m_ScrollRect);
    uiprops::ReadRef(props, "content", ctx, m_Content);
    uiprops::ReadRef(props, "viewPort", ctx, m_ViewPort);
    uiprops::Read(props, "autoAdjustPosition", m_IsAutoAdjustPosition);
}

// Covers the same references that the copy constructor carries over; a new reference field needs
// adding in both places.
void IUListView::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_ItemTemplate);
    uiprops::Remap(map, m_ScrollRect);
    uiprops::Remap(map, m_Content);
    uiprops::Remap(map, m_ViewPort);
}

namespace {
// Prefers the size reported by an item view on the template, and falls back to the template's own
// rectangle. A missing template gives zero.
engine::Vector2 TemplateSize(engine::GameObject* tmpl) {
    if (!tmpl) return {};
    if (auto* view = tmpl->GetComponent<IUListItemView>()) return view->GetItemSize(-1);
    auto* r = dynamic_cast<engine::RectTransform*>(tmpl->transform());
    return r ? engine::Vector2{r->rect().width, r->rect().height} : engine::Vector2{};
}
float ContentAnchoredY(const engine::RectTransform* c) { return c ? c->anchoredPosition().y : 0; }
float ContentAnchoredX(const engine::RectTransform* c) { return c ? c->anchoredPosition().x : 0; }
engine::Vector2 ContentSize(const engine::RectTransform* c) {
    return c ? engine::Vector2{c->rect().width, c->rect().height} : engine::Vector2{};
}
// The cross-axis coordinate of a one-line view's cell (the content's centre is the origin).
float CrossOffset(Alignment a, bool vertical, float extent, float item) {
    // Centres are measured from the middle: an extent of 300 and an item of 100 leave 200 spare,
    // so Left gives -100.
    if (vertical) {
        if (a == Alignment::Left) return -(extent - item) / 2;
        if (a == Alignment::Right) return (extent - item) / 2;
        return 0;
    }
    if (a == Alignment::Top) return -(extent - item) / 2;
    if (a == Alignment::Bottom) return (extent - item) / 2;
    return 0;
}
}  // namespace

// ---- UGridListView ----

void UGridListView::Init() {
    // The base set-up comes first because it measures m_ScrollRectSize, which the counts below
    // divide up.
    IUListView::Init();
    m_ItemSize = TemplateSize(m_ItemTemplate.get());
    // Despite their names, maxRow is the number of cells in a row and maxCol the number in a
    // column. At 0 or less the count comes from the view: a width of 350 with 100 wide items and
    // spacing 10 gives 350 / 110, so 3.
    m_NumPerRow = m_MaxRow;
    m_NumPerColumn = m_MaxCol;
    if (m_MaxRow <= 0) m_NumPerRow = Whole(m_ScrollRectSize.x / (m_ItemSize.x + m_Spacing.x));
    if (m_MaxCol <= 0) m_NumPerColumn = Whole(m_ScrollRectSize.y / (m_ItemSize.y + m_Spacing.y));
    // Only logs; with zero cells per line the window is empty too, so no cell is created.
    if ((m_Layout == Layout::Vertical && m_NumPerRow <= 0) || (m_Layout == Layout::Horizontal && m_NumPerColumn <= 0))
        engine::PlatformLog::Error("ScrollRect size is too small to contain even one item");
    m_LstItems.clear();
}

// Two extra lines cover those cut off at both edges: height 500, items of 100 and 3 per row give
// (5 + 2) x 3 = 21. The size check prevents a division by zero.
int UGridListView::GetMaxShowItemNum() const {
    if (m_ItemSize.x <= 0 || m_ItemSize.y <= 0) return 0;
    if (m_Layout == Layout::Vertical) return m_NumPerRow * (Whole(m_ScrollRectSize.y / m_ItemSize.y) + 2);
    if (m_Layout == Layout::Horizontal) return m_NumPerColumn * (Whole(m_ScrollRectSize.x / m_ItemSize.x) + 2);
    return 0;
}

// Counts whole lines scrolled past, then multiplies by the cells per line so the window begins at
// a line's first cell: offset 250, pitch 110 and 3 per row give row 2, index 6. An offset beyond
// the data, as after a switch to a shorter list, falls back to 0.
int UGridListView::GetStartIndex() const {
    int start = 0;
    if (m_Layout == Layout::Vertical)
        start = m_NumPerRow * Whole(ContentAnchoredY(m_Content.get()) / (m_ItemSize.y + m_Spacing.y));
    else if (m_Layout == Layout::Horizontal)
        start = m_NumPerColumn * Whole(-ContentAnchoredX(m_Content.get()) / (m_ItemSize.x + m_Spacing.x));
    start = std::max(0, start);
    return start >= m_LstCount ? 0 : start;
}

// The remainder picks the place within a line and the quotient the line. With 3 per row, index 4
// is column 1, row 1; in a content of 330 x 320 with items of 100 and spacing 10 its centre is
// (-5, 0) before padding.
engine::Vector2 UGridListView::GetItemAnchorPos(int index) const {
    const engine::Vector2 s = ContentSize(m_Content.get());
    engine::Vector2 pos{};
    if (m_Layout == Layout::Vertical && m_NumPerRow > 0) {
        pos.x = (m_ItemSize.x + m_Spacing.x) * static_cast<float>(index % m_NumPerRow) - (s.x - m_ItemSize.x) / 2;
        pos.y = s.y / 2 - m_ItemSize.y / 2 - (m_ItemSize.y + m_Spacing.y) * static_cast<float>(index / m_NumPerRow);
    } else if (m_Layout == Layout::Horizontal && m_NumPerColumn > 0) {
        pos.x = (m_ItemSize.x + m_Spacing.x) * static_cast<float>(index / m_NumPerColumn) + m_ItemSize.x / 2 - s.x / 2;
        pos.y = s.y / 2 - m_ItemSize.y / 2 - (m_ItemSize.y + m_Spacing.y) * static_cast<float>(index % m_NumPerColumn);
    }
    return pos + m_Padding;
}

engine::Vector2 UGridListView::GetContentSize() const {
    if (m_Layout == Layout::Vertical) {
        // Adding the divisor minus one rounds up: 7 entries at 3 per row take (7 + 2) / 3 = 3
        // rows, so a height of 3 x 100 + 2 x 10 = 320. An empty list must skip the gap term, which
        // would otherwise be negative.
        const int rows = m_NumPerRow > 0 ? (m_LstCount + m_NumPerRow - 1) / m_NumPerRow : 0;
        return {m_ScrollRectSize.x,
                m_ItemSize.y * static_cast<float>(rows) + (rows > 0 ? m_Spacing.y * static_cast<float>(rows - 1) : 0)};
    }
    const int cols = m_NumPerColumn > 0 ? (m_LstCount + m_NumPerColumn - 1) / m_NumPerColumn : 0;
    return {m_ItemSize.x * static_cast<float>(cols) + (cols > 0 ? m_Spacing.x * static_cast<float>(cols - 1) : 0),
            m_ScrollRectSize.y};
}

void UGridListView::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    IUListView::ReadProperties(props, ctx);
    uiprops::Read(props, "maxRow", m_MaxRow);
    uiprops::Read(props, "maxCol", m_MaxCol);
}

// ---- USimpleListView ----

void USimpleListView::Init() {
    IUListView::Init();
    m_ItemSize = TemplateSize(m_ItemTemplate.get());
    m_LstItems.clear();
}

void USimpleListView::AdjustViewportSize(engine::Vector2 contentSize) {
    if (m_Alignment != Alignment::Mid || !m_ViewPort) return;
    // Content smaller than the scroll area is centred by shrinking the viewport to it and shifting
    // by half its size: 200 x 300 goes to (-100, 150). This centres a viewport with a top-left
    // pivot and centred anchors.
    if (contentSize.x < m_ScrollRectSize.x || contentSize.y < m_ScrollRectSize.y) {
        m_ViewPort->set_sizeDelta(contentSize);
        m_ViewPort->set_anchoredPosition({-contentSize.x / 2, contentSize.y / 2});
    }
}

// The extra entry covers one cut off at the leading edge: 500 / 110 rounds up to 5, plus 1 is 6.
int USimpleListView::GetMaxShowItemNum() const {
    if (m_Layout == Layout::Vertical && m_ItemSize.y + m_Spacing.y > 0)
        return static_cast<int>(std::ceil(m_ScrollRectSize.y / (m_ItemSize.y + m_Spacing.y))) + 1;
    if (m_Layout == Layout::Horizontal && m_ItemSize.x + m_Spacing.x > 0)
        return static_cast<int>(std::ceil(m_ScrollRectSize.x / (m_ItemSize.x + m_Spacing.x))) + 1;
    return 0;
}

int USimpleListView::GetStartIndex() const {
    int start = 0;
    if (m_Layout == Layout::Vertical) start = Whole(ContentAnchoredY(m_Content.get()) / (m_ItemSize.y + m_Spacing.y));
    else if (m_Layout == Layout::Horizontal)
        start = Whole(-ContentAnchoredX(m_Content.get()) / (m_ItemSize.x + m_Spacing.x));
    start = std::max(0, start);
    return start >= m_LstCount ? 0 : start;
}

engine::Vector2 USimpleListView::GetItemAnchorPos(int index) const {
    const engine::Vector2 s = ContentSize(m_Content.get());
    engine::Vector2 pos{};
    if (m_Layout == Layout::Vertical) {
        // With 5 entries of 100, spacing 10 and vertical padding 20, the content is 580 high.
        // Index 0 gets 290 - 50 = 240, and the subtracted padding brings it to 220, leaving 20
        // free above it.
        pos.y = s.y / 2 - m_ItemSize.y / 2 - (m_ItemSize.y + m_Spacing.y) * static_cast<float>(index);
        pos.x = CrossOffset(m_Alignment, true, s.x, m_ItemSize.x);
    } else {
        pos.x = m_ItemSize.x / 2 - s.x / 2 + (m_ItemSize.x + m_Spacing.x) * static_cast<float>(index);
        pos.y = CrossOffset(m_Alignment, false, s.y, m_ItemSize.y);
    }
    return pos - m_Padding;
}

// Padding counts at both ends, while gaps lie only between entries: 5 x 100 + 4 x 10 + 2 x 20 =
// 580.
engine::Vector2 USimpleListView::GetContentSize() const {
    const float n = static_cast<float>(m_LstCount);
    const float gaps = m_LstCount > 0 ? static_cast<float>(m_LstCount - 1) : 0;
    if (m_Layout == Layout::Vertical)
        return {m_ScrollRectSize.x, m_ItemSize.y * n + m_Spacing.y * gaps + 2 * m_Padding.y};
    return {m_ItemSize.x * n + m_Spacing.x * gaps + 2 * m_Padding.x, m_ScrollRectSize.y};
}

void USimpleListView::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    IUListView::ReadProperties(props, ctx);
    uiprops::Read(props, "alignment", m_Alignment);
}

// ---- USimpleDiffSizeListView ----

void USimpleDiffSizeListView::Init() {
    IUListView::Init();
    m_LstItems.clear();
    // Sizes are asked of the template's view, not of live cells, so its GetItemSize must answer
    // for any index without the entry being on screen.
    m_ItemView = m_ItemTemplate ? m_ItemTemplate->GetComponent<IUListItemView>() : nullptr;
}

engine::Vector2 USimpleDiffSizeListView::GetItemSize(int index) const {
    return m_ItemView ? m_ItemView->GetItemSize(index) : engine::Vector2{};
}

// Adds up entries from the start index until they fill the view, then one more for the part
// scrolled off. With a view of 250, entries of 100 and no spacing, 3 fill it and the result is 4;
// RefreshListView cuts any excess at the data's end.
int USimpleDiffSizeListView::GetMaxShowItemNum() const {
    const bool vertical = m_Layout == Layout::Vertical;
    const float view = vertical ? m_ScrollRectSize.y : m_ScrollRectSize.x;
    float sum = 0;
    int count = 0;
    for (int i = GetStartIndex(); i < m_LstCount && sum < view; ++i, ++count) {
        const engine::Vector2 s = GetItemSize(i);
        sum += vertical ? s.y + m_Spacing.y : s.x + m_Spacing.x;
    }
    return count + 1;
}

// Walks from entry 0, as sizes differ, so the cost grows with the scroll depth. In a vertical list
// with heights 100, 50, 80, spacing 10 and offset 130, the sum runs 10, 120, 180 and first passes
// the offset at index 1.
int USimpleDiffSizeListView::GetStartIndex() const {
    const bool vertical = m_Layout == Layout::Vertical;
    const float offset = vertical ? ContentAnchoredY(m_Content.get()) : -ContentAnchoredX(m_Content.get());
    float sum = vertical ? m_Spacing.y : -m_Spacing.x;
    for (int i = 0; i < m_LstCount; ++i) {
        const engine::Vector2 s = GetItemSize(i);
        sum += vertical ? s.y + m_Spacing.y : s.x + m_Spacing.x;
        if (sum > offset) return i;
    }
    return 0;
}

engine::Vector2 USimpleDiffSizeListView::GetItemAnchorPos(int index) const {
    const engine::Vector2 c = ContentSize(m_Content.get());
    const engine::Vector2 own = GetItemSize(index);
    float sum = 0;
    // The sum includes the entry itself, so adding back half its size gives the centre. Heights
    // 100, 50, 80 with spacing 10 make a content of 260; index 1 has sum 170 and lies at 130 + 25
    // - 170 = -15. The spacing thus falls before each entry, the first included.
    for (int i = 0; i <= index; ++i) {
        const engine::Vector2 s = GetItemSize(i);
        sum += m_Layout == Layout::Vertical ? s.y + m_Spacing.y : s.x + m_Spacing.x;
    }
    if (m_Layout == Layout::Vertical) return {CrossOffset(m_Alignment, true, c.x, own.x), c.y / 2 + own.y / 2 - sum};
    return {sum - c.x / 2 - own.x / 2, CrossOffset(m_Alignment, false, c.y, own.y)};
}

// Counts one spacing per entry, matching the gap GetItemAnchorPos leaves before each, so the last
// entry ends exactly at the content's edge.
engine::Vector2 USimpleDiffSizeListView::GetContentSize() const {
    float sum = 0;
    for (int i = 0; i < m_LstCount; ++i) {
        const engine::Vector2 s = GetItemSize(i);
        sum += m_Layout == Layout::Vertical ? s.y + m_Spacing.y : s.x + m_Spacing.x;
    }
    return m_Layout == Layout::Vertical ? engine::Vector2{m_ScrollRectSize.x, sum} : engine::Vector2{sum, m_ScrollRectSize.y};
}

void USimpleDiffSizeListView::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    IUListView::ReadProperties(props, ctx);
    uiprops::Read(props, "alignment", m_Alignment);
}

// ---- ScrollRectProtect ----

void ScrollRectProtect::Update() {
    if (!m_Rect) m_Rect = gameObject()->GetComponent<engine::ScrollRect>();
    engine::ScrollRect* sr = m_Rect.get();
    if (!sr) return;
    const engine::Vector2 p = sr->normalizedPosition();
    if (p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1)
        sr->set_normalizedPosition({std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)});
}

void ScrollRectProtect::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "rect", ctx, m_Rect);
}

void ScrollRectProtect::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Rect); }

}  // namespace vantor
