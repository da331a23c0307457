/*
 * Splits a scrolling list into shared machinery and layout arithmetic. The abstract base keeps the
 * data count, the cell handlers, the scroll references and the snap tween, and asks its pure
 * virtual methods how many cells can show, how large the content is, where an index sits and which
 * index comes first. The concrete views answer those questions and add their own limits and sizes.
 * A caller hands in a renderer and a data count, then moves the list by index, by step or to a
 * target position.
 */
#pragma once
// Recycling list views for long data lists inside a scroll area: only the cells that can be
// seen exist, and they are bound to other data indexes as the list scrolls. IUListView holds the
// recycling, scrolling, snapping and click logic; UGridListView (a grid of equal cells),
// USimpleListView (one line of equal cells) and USimpleDiffSizeListView (one line of cells whose
// sizes differ by index) lay the cells out.
//
//     list->SetCellRenderer([](engine::RectTransform* cell, int index) { ... });
//     list->SetDataCount(120);
//
// Template properties: "itemTemplate" (an object), "layout" (0 vertical, 1 horizontal),
// "padding", "spacing" ([x, y]), "needMask", "scrollRect" (a ScrollRect), "content",
// "viewPort" (objects with rect transforms), "autoAdjustPosition"; UGridListView adds "maxRow"
// and "maxCol", the one-line views "alignment" (0 left, 1 middle, 2 right, 3 top, 4 bottom).
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace vantor {

enum class Layout : int { Vertical = 0, Horizontal = 1 };
enum class Alignment : int { Left = 0, Mid = 1, Right = 2, Top = 3, Bottom = 4 };

// One cell object and the data index it shows (-1: free).
class CellHandler {
public:
    explicit CellHandler(engine::GameObject* cell);
    engine::RectTransform* root() const { return m_Root.get(); }
    engine::GameObject* handlerObject() const { return m_HandlerObject.get(); }
    int dataIndex() const { return m_DataIndex; }
    void set_dataIndex(int i) { m_DataIndex = i; }
    void UpdatePosition(engine::Vector2 position);
    // Index 0 is a real cell and shows the object, while -1 hides it. set_dataIndex stores the
    // number only, so it has to come before this call.
    void UpdateActivityState() { ChangeObjectState(m_DataIndex >= 0); }
    void ChangeObjectState(bool active);

private:
    engine::Ref<engine::GameObject> m_HandlerObject;
    engine::Ref<engine::RectTransform> m_Root;
    int m_DataIndex = -1;
};

// Reports a cell's size; the template's own rectangle whatever the index.
class IUListItemView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(IUListItemView)
public:
    IUListItemView() = default;
    IUListItemView(const IUListItemView&) = default;
    engine::RectTransform* rectTransform() const;
    virtual engine::Vector2 GetItemSize(int index) const;
};

class UListItemView : public IUListItemView {
    ENGINE_COMPONENT(UListItemView)
public:
    UListItemView() = default;
    UListItemView(const UListItemView&) = default;
};

class IUListView : public engine::MonoBehaviour,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IEndDragHandler,
                   public engine::IDragHandler {
public:
    using CellRenderer = std::function<void(engine::RectTransform* root, int index)>;
    using IndexUpdater = std::function<void(int index)>;
    static constexpr float kSnapDuration = 0.25f;

    IUListView() = default;
    // Written out because m_CellHandlerList holds unique_ptr elements, which would delete a
    // defaulted copy constructor. A new field therefore needs a decision in the definition as
    // well.
    IUListView(const IUListView& o);

    // Only replaces the stored function: cells that are already bound are not drawn again by this
    // call.
    void SetCellRenderer(CellRenderer r) { m_CellRenderer = std::move(r); }
    void SetIndexUpdater(IndexUpdater u) { m_IndexUpdater = std::move(u); }
    engine::Vector2 normalizedPosition() const;
    void set_normalizedPosition(engine::Vector2 p);
    void SetDataCount(int count);
    void ForceUpdateList();
    void Jump2Index(int index);
    void MoveToTarget(float percent) { Move2Target(percent); }
    // Steps are counted from axis position 0: with m_CellPrecent at 0.1, index 3 asks for 0.3.
    // Nothing is clamped here, so a large index passes its target on to Move2Target as it is.
    void MoveByIndex(int index) { Move2Target(m_CellPrecent * static_cast<float>(index)); }
    // Relative to where the list is now, not to a cell edge: at 0.25 with a step of 0.1 the target
    // is 0.35.
    void Move2Next() { Move2Target(AxisPosition() + m_CellPrecent); }
    void Move2Pre() { Move2Target(AxisPosition() - m_CellPrecent); }
    engine::RectTransform* GetCellRootByIndex(int index) const;
    int GetCurrentShowItemNum() const;
    // Half-open range: for start 0 and end 5, 4 is inside and 5 is not, and equal bounds contain
    // nothing.
    static bool IsIntInRange(int v, int start, int end) { return start <= v && v < end; }

    bool autoAdjustPosition() const { return m_IsAutoAdjustPosition; }
    void set_autoAdjustPosition(bool a) { m_IsAutoAdjustPosition = a; }
    float cellPrecent() const { return m_CellPrecent; }
    bool initialized() const { return m_Initialized; }
    engine::RectTransform* content() const { return m_Content.get(); }
    engine::ScrollRect* scrollRect() const { return m_ScrollRect.get(); }
    engine::Vector2 scrollRectSize() const { return m_ScrollRectSize; }
    const std::vector<std::unique_ptr<CellHandler>>& cells() const { return m_CellHandlerList; }
    bool snapping() const { return m_AdjustTween.IsActive(); }

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

    virtual void Init();
    // This hook, OnClick and OnProgress do nothing by default, so a derived view overrides just
    // what it needs.
    virtual void AdjustViewportSize(engine::Vector2 /*contentSize*/) {}
    virtual void OnClick(int /*index*/) {}
    virtual void OnProgress(float /*progress*/) {}
    // An override changes what callers of this method see, but the grid and the unequal-cell view
    // read m_LstCount directly in HideNonuseableItems.
    virtual int GetDataCount() const { return m_LstCount; }
    virtual int GetMaxShowItemNum() const = 0;
    virtual engine::Vector2 GetContentSize() const = 0;
    virtual engine::Vector2 GetItemAnchorPos(int index) const = 0;
    virtual int GetStartIndex() const = 0;
    // The index-th object of the view's item list, activated, or past its end a new copy of the
    // template under `content`.
    virtual engine::GameObject* GetItemObject(engine::Transform* content, int index);
    virtual void HideNonuseableItems() = 0;
    virtual engine::Vector2 GetItemSize(int index) const = 0;

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Move2Target(float percent);
    void RefreshListView();
    float AxisPosition() const;
    void SetAxisPosition(float v);
    void OnValueChanged(engine::Vector2 position);
    // Deactivates the objects of the item list from position `from` on.
    void HideFrom(int from);

    engine::Ref<engine::GameObject> m_ItemTemplate;
    Layout m_Layout = Layout::Vertical;
    engine::Vector2 m_Padding{};
    engine::Vector2 m_Spacing{};
    bool m_NeedMask = false;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    bool m_Initialized = false;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::RectTransform> m_ViewPort;
    engine::Vector2 m_ScrollRectSize{};
    int m_LastStartInex = -1;
    int m_LstCount = 0;
    engine::Vector2 m_LeftTopCorner{};
    std::vector<std::unique_ptr<CellHandler>> m_CellHandlerList;
    CellRenderer m_CellRenderer;
    IndexUpdater m_IndexUpdater;
    // Min above max marks an empty range: no index satisfies both bounds, and the first index
    // merged in by min and max replaces both.
    int m_PreDataIndexMin = INT_MAX;
    int m_PreDataIndexMax = INT_MIN;
    engine::Tween m_AdjustTween;
    bool m_IsAutoAdjustPosition = false;
    // Share of the axis position that one step covers. While it is 0, Move2Next and Move2Pre
    // target the current position and MoveByIndex targets 0 whatever the index.
    float m_CellPrecent = 0;
    std::vector<engine::Ref<engine::GameObject>> m_LstItems;
};

class UGridListView : public IUListView {
    ENGINE_COMPONENT(UGridListView)
public:
    UGridListView() = default;
    // Carries over the configured limits only. The counts per row and column and the item size are
    // zero again in a copy and have to be worked out there.
    UGridListView(const UGridListView& o) : IUListView(o), m_MaxRow(o.m_MaxRow), m_MaxCol(o.m_MaxCol) {}
    void Init() override;
    int GetMaxShowItemNum() const override;
    engine::Vector2 GetContentSize() const override;
    engine::Vector2 GetItemAnchorPos(int index) const override;
    int GetStartIndex() const override;
    // Objects beyond the data count are spare: with 7 entries, those from position 7 on are
    // deactivated.
    void HideNonuseableItems() override { HideFrom(m_LstCount); }
    engine::Vector2 GetItemSize(int) const override { return m_ItemSize; }
    int numPerRow() const { return m_NumPerRow; }
    int numPerColumn() const { return m_NumPerColumn; }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

private:
    int m_MaxRow = 0;
    int m_MaxCol = 0;
    int m_NumPerRow = 0;
    int m_NumPerColumn = 0;
    engine::Vector2 m_ItemSize{};
};

class USimpleListView : public IUListView {
    ENGINE_COMPONENT(USimpleListView)
public:
    USimpleListView() = default;
    USimpleListView(const USimpleListView& o) : IUListView(o), m_Alignment(o.m_Alignment) {}
    void Init() override;
    void AdjustViewportSize(engine::Vector2 contentSize) override;
    int GetMaxShowItemNum() const override;
    engine::Vector2 GetContentSize() const override;
    engine::Vector2 GetItemAnchorPos(int index) const override;
    int GetStartIndex() const override;
    // Cuts the item list at the number of items currently shown, where the other two views cut it
    // at the data count.
    void HideNonuseableItems() override { HideFrom(GetCurrentShowItemNum()); }
    engine::Vector2 GetItemSize(int) const override { return m_ItemSize; }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

private:
    Alignment m_Alignment = Alignment::Left;
    engine::Vector2 m_ItemSize{};
};

class USimpleDiffSizeListView : public IUListView {
    ENGINE_COMPONENT(USimpleDiffSizeListView)
public:
    USimpleDiffSizeListView() = default;
    // Copies the alignment but not m_ItemView, so the copy has no item view until one is assigned
    // to it.
    USimpleDiffSizeListView(const USimpleDiffSizeListView& o) : IUListView(o), m_Alignment(o.m_Alignment) {}
    void Init() override;
    int GetMaxShowItemNum() const override;
    engine::Vector2 GetContentSize() const override;
    engine::Vector2 GetItemAnchorPos(int index) const override;
    int GetStartIndex() const override;
    void HideNonuseableItems() override { HideFrom(m_LstCount); }
    // The result depends on the index, so an item's place cannot be had by multiplying one cell
    // size; the sizes of the cells before it count.
    engine::Vector2 GetItemSize(int index) const override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

private:
    Alignment m_Alignment = Alignment::Left;
    engine::Ref<IUListItemView> m_ItemView;
};

// Keeps a scroll area's normalised position inside [0, 1].
class ScrollRectProtect : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ScrollRectProtect)
public:
    ScrollRectProtect() = default;
    ScrollRectProtect(const ScrollRectProtect&) = default;
    void Update() override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    // A copied component still refers to the source's scroll rect, and this is where the reference
    // can be redirected through the map.
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::ScrollRect> m_Rect;
};

}  // namespace vantor
