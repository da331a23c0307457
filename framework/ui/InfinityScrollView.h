#pragma once
// Recycling scroll views built on item components:
//   - InfinityScrollView2 computes the visible range arithmetically, can create items one by one
//     and pop them in, and scrolls to an item;
//   - InfinityScrollView gives every data slot a position and fills or empties a slot by testing
//     its world rectangle against the scroll area's.
// Items derive from InfinityBaseItem and are never destroyed by the views: free items stay
// inactive for reuse. InfinityExampleManager (with GridData and GridItem) demonstrates the second.
//
// Template properties: InfinityScrollView2 "scrollRect", "itemColumn", "spawnCount",
// "spawnDelayTime", "isShowAnimation"; InfinityScrollView "scrollRect", "moveDir" (0
// horizontal, 1 vertical), "spacing", "padding" ({"left", "right", "top", "bottom"}),
// "horizontalCount", "verticalCount"; GridItem "text"; InfinityExampleManager "verticalSV",
// "horizontalSV", "itemTemplate".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace vantor {

namespace RectTransformExtensions {
// The rectangle in world units: position minus size x scale x pivot, size x scale.
engine::Rect WorldRect(const engine::RectTransform* rect);
// Whether the world rectangles overlap (strict on both axes).
bool Overlaps(const engine::RectTransform* a, const engine::RectTransform* b);
// The same with negative sizes allowed (a flipped rectangle is normalised first).
bool Overlaps(const engine::RectTransform* a, const engine::RectTransform* b, bool allowInverse);
}  // namespace RectTransformExtensions

enum class MoveDir : int { Horizontal = 0, Vertical = 1 };

class InfinityBaseItem : public engine::MonoBehaviour {
    ENGINE_COMPONENT(InfinityBaseItem)
public:
    InfinityBaseItem() = default;
    InfinityBaseItem(const InfinityBaseItem&) = default;
    engine::RectTransform* SelfRT();
    // Pops the item in (scale 0 to 1 over 0.2 s) after 0.025 x (index + 1) seconds counted from
    // the data's arrival (seconds of real time); not at all once that moment has passed.
    virtual void ShowAnimation(int index, float setDataTime);

private:
    engine::Ref<engine::RectTransform> m_SelfRT;
};

struct InfinityBaseData {
    int index = 0;
    engine::Vector3 localPos{};
    engine::Ref<InfinityBaseItem> Item;
};

class InfinityScrollView2 : public engine::MonoBehaviour {
    ENGINE_COMPONENT(InfinityScrollView2)
public:
    using UpdateCallback = std::function<void(int index, InfinityBaseItem* item)>;

    InfinityScrollView2() = default;
    InfinityScrollView2(const InfinityScrollView2& o);

    engine::ScrollRect* scrollRect() const { return m_ScrollRect.get(); }
    float spawnDelayTime() const { return m_SpawnDelayTime; }
    void set_spawnDelayTime(float t) { m_SpawnDelayTime = t; }
    bool isShowAnimation() const { return m_IsShowAnimation; }
    void set_isShowAnimation(bool s) { m_IsShowAnimation = s; }
    int itemColumn = 1;
    int spawnCount = 1;

    void SetData(int dataLength, engine::RectTransform* itemTemplate, bool centerWhenShort, UpdateCallback callback);
    // alignment: 0 upper, 1 middle, 2 lower.
    void ScrollToItem(int itemIndex, float duration, int alignment);
    void RefreshUpdate();

    std::pair<int, int> visibleRange() const { return m_VisibleRange; }
    float itemsVisible() const { return m_ItemsVisible; }
    const std::map<int, InfinityBaseItem*>& filledIds() const { return m_FilledIds; }
    size_t waitingCount() const { return m_CreateIds.size(); }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override;

private:
    void Setup(bool centerWhenShort);
    void Refresh(float dt);
    void GiveItem(int index);
    void Recycle(int index);
    void Place(InfinityBaseItem* item, int index) const;
    float ItemExtent() const;
    float StartPadding() const;

    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::RectTransform> m_ContentParentRT;
    int m_MoveDir = 1;
    engine::Vector2 m_Spacing{};
    engine::RectOffset Padding;
    engine::Ref<engine::RectTransform> m_ItemTemplateRT;
    std::vector<engine::Ref<InfinityBaseItem>> m_InUseItems;
    std::vector<engine::Ref<InfinityBaseItem>> m_UnUseItems;
    engine::Vector2 m_ChildAnchor{0.5f, 1};
    int m_DataLength = 0;
    bool m_IsInit = false;
    std::vector<int> m_CreateIds;
    std::pair<int, int> m_VisibleRange{-1, -1};
    float m_ItemWidth = 0, m_ItemHeight = 0;
    engine::Vector2 m_ItemScal{1, 1};
    float m_ItemsVisible = 0;
    UpdateCallback m_UpdateCallback;
    std::map<int, InfinityBaseItem*> m_FilledIds;
    bool m_DataChanged = false;
    float m_SpawnDelayTime = -1;
    bool m_IsShowAnimation = false;
    float m_SetDataTime = 0;
    float m_Timer = 0;
};

class InfinityScrollView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(InfinityScrollView)
public:
    using ShowAction = std::function<void(InfinityBaseItem* item, int index)>;

    InfinityScrollView() = default;
    InfinityScrollView(const InfinityScrollView& o);

    engine::ScrollRect* ScrollRect() const { return m_ScrollRect.get(); }
    void Init(int dataCount, engine::RectTransform* itemTemplate, ShowAction onShowAction);
    const std::vector<InfinityBaseData>& slots() const { return m_TmpDatas; }
    size_t inUseCount() const { return m_InUseItems.size(); }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void OnScroll();
    void GiveItem(InfinityBaseData& slot);
    void TakeBack(InfinityBaseData& slot);
    engine::Vector3 SlotPosition(int index) const;

    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Rect m_ScrollViewWorldRect{};
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<engine::RectTransform> m_ViewPortRT;
    MoveDir m_MoveDirValue = MoveDir::Vertical;
    engine::Vector2 m_Spacing{};
    engine::RectOffset Padding;
    int HorizontalCount = 1;
    int VerticalCount = 1;
    engine::Ref<engine::RectTransform> m_ItemTemplateRT;
    std::vector<InfinityBaseData> m_TmpDatas;
    std::vector<engine::Ref<InfinityBaseItem>> m_InUseItems;
    std::vector<engine::Ref<InfinityBaseItem>> m_UnUseItems;
    engine::Rect m_ItemRect{};
    int m_SpawnCount = 0;
    engine::Ref<engine::RectTransform> m_TempRT;
    ShowAction OnShowAction;
    bool m_Listening = false;
};

struct GridData {
    std::string name;
};

class GridItem : public InfinityBaseItem {
    ENGINE_COMPONENT(GridItem)
public:
    GridItem() = default;
    GridItem(const GridItem&) = default;
    void SetData(const GridData& data);
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::Text> m_Text;
};

// Fills two views with 200 named entries each.
class InfinityExampleManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(InfinityExampleManager)
public:
    InfinityExampleManager() = default;
    InfinityExampleManager(const InfinityExampleManager&) = default;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Start() override;

private:
    engine::Ref<InfinityScrollView> verticalSV;
    engine::Ref<InfinityScrollView> horizontalSV;
    engine::Ref<engine::RectTransform> m_ItemTemplate;
    std::vector<GridData> m_Vertical, m_Horizontal;
};

}  // namespace vantor
