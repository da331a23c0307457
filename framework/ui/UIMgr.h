#pragma once
// The panel manager: opens panels by UI id, keeps every open panel as an entry in one stack,
// loads each panel's template, decides the drawing order of all panels and which of them are
// visible and interactive, lets a panel hold others as its dependants (they close with it),
// keeps closed panels cached for reuse when the registry allows it, and routes the back key to
// the panels from the top down.
//
//     UIMgr::S()->OpenPanel(UIID::SettingPanel, [](AbstractPanel* p) { ... });
//     UIMgr::S()->OpenTopPanel(EngineUI::MsgBoxPanel, nullptr, {});
//     UIMgr::S()->ClosePanelAsUIID(UIID::SettingPanel);
//
// Entries change state UnInit -> Loading -> Ready, and the visibility pass moves a ready entry
// between UnVisible, OnlyVisible and Interactive. Templates are instantiated under the UI root's
// (inactive) hide root and moved under the panel root inactive, so a panel's one-time set-up
// runs after its run-time id is bound. The re-sort runs in the per-frame and the late per-frame
// hook when something marked it. Hidden panels are parked off screen on render layer 10, not
// deactivated. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/base/Run.h"
#include "framework/ui/UIDefine.h"
#include "framework/ui/UIResLoader.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vantor {

class AbstractPage;
class AbstractPanel;
class UIData;
class UIRoot;

// Selects entries for DestroyAllPanel: (run-time panel id, UI id) -> true to destroy.
using PanelCloseFilter = std::function<bool(int panelID, int uiID)>;

class UIMgr : public TMonoSingleton<UIMgr> {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[UI]/UIMgr"};
    static constexpr int CANVAS_OFFSET = 10;
    static constexpr int kPanelInfoCacheCap = 10;
    static constexpr int kOpenParamCacheCap = 20;
    static constexpr int kShownLayer = 5;
    static constexpr int kHiddenLayer = 10;

    enum class ePanelState : std::uint8_t { UnInit = 0, Loading = 1, Ready = 2, UnVisible = 3, OnlyVisible = 4, Interactive = 5 };

    class PanelInfo;

    // One master that holds an entry open.
    class OpenParam : public ICacheAble {
    public:
        int MasterID = -1;
        UIArgs Args;
        int SortIndexOffset = 0;
        void Set(int masterID, int sortIndexOffset, UIArgs args) {
            MasterID = masterID;
            SortIndexOffset = sortIndexOffset;
            Args = std::move(args);
        }
        void OnCacheReset() override {
            Args.clear();
            MasterID = -1;
        }
        bool cacheFlag() const override { return m_CacheFlag; }
        void set_cacheFlag(bool v) override { m_CacheFlag = v; }

    private:
        bool m_CacheFlag = false;
    };

    // A singleton page of an entry and the callbacks waiting for it.
    class PageWrap {
    public:
        explicit PageWrap(int uiID) : m_UIID(uiID) {}
        int uiID() const { return m_UIID; }
        AbstractPage* page() const { return m_Page.get(); }
        void set_page(AbstractPage* page);
        bool failed() const { return m_Failed; }
        // The page template failed to load: the waiting callbacks get none, and a later attach
        // may load again.
        void Fail();
        // Called at once when the page exists, else queued.
        void AddListener(Run<AbstractPage*> l);

    private:
        int m_UIID;
        engine::Ref<AbstractPage> m_Page;
        Run<AbstractPage*> m_Listeners;
        bool m_Failed = false;
    };

    // One open or cached panel instance.
    class PanelInfo : public ICacheAble {
    public:
        PanelInfo() = default;
        ~PanelInfo() override;

        AbstractPanel* abstractPanel() const { return m_Panel.get(); }
        void set_abstractPanel(AbstractPanel* panel);
        int panelID() const { return m_PanelID; }
        int uiID() const { return m_UIID; }
        int nextMaster() const { return m_NextMaster; }
        int currentMaster() const { return m_CurrentMaster; }
        ePanelState panelState() const { return m_PanelState; }
        bool isReady() const { return m_Panel.get() != nullptr; }
        int sortIndex() const;
        bool customVisibleFlag() const { return m_CustomVisibleFlag; }
        void set_customVisibleFlag(bool flag);
        void SetStateDirty() { m_IsStateDirty = true; }
        engine::Vector3 defaultPos() const { return m_DefaultPos; }
        size_t openParamCount() const { return m_OpenInfoList.size(); }
        UIResLoader* resLoader() const { return m_ResLoader.get(); }

        void AddMaster(int master, int sortIndexOffset, UIArgs args);
        void RemoveMaster(int panelID);
        OpenParam* GetOpenInfo(int master) const;

        void OnCacheReset() override;
        bool cacheFlag() const override { return m_CacheFlag; }
        void set_cacheFlag(bool v) override { m_CacheFlag = v; }

    private:
        friend class UIMgr;
        void Init(UIMgr* mgr, int panelID, int uiID);
        void SelectNextMaster();
        void LoadPanelResAsync();
        void OnPanelResLoadSuccess(const ResAsset& asset);
        void OnPanelResLoadFailed();
        void SetActive(bool visible, bool interactive);
        void OpenPanel();
        void ClosePanel(bool destroy);
        void AddOpenListener(Run<AbstractPanel*> listener);
        PageWrap* FindPageWrap(int uiID);
        void LoadPageResAsync(int uiID, engine::Transform* parent, bool singleton, Run<AbstractPage*> listener);
        void OnPageResLoadSuccess(int uiID, engine::Transform* parent, const ResAsset& asset, bool singleton,
                                  Run<AbstractPage*> listener);
        void OnPageResLoadFailed(int uiID, bool singleton, const Run<AbstractPage*>& listener);

        UIMgr* m_Mgr = nullptr;
        engine::Ref<AbstractPanel> m_Panel;
        int m_PanelID = -1;
        int m_UIID = -1;
        int m_NextMaster = -1;
        int m_CurrentMaster = -1;
        std::vector<OpenParam*> m_OpenInfoList;
        int m_SortIndex = -1;
        engine::Vector3 m_DefaultPos{};
        ePanelState m_PanelState = ePanelState::UnInit;
        bool m_CacheFlag = false;
        bool m_CustomVisibleFlag = true;
        bool m_IsStateDirty = false;
        std::unique_ptr<UIResLoader> m_ResLoader;
        Run<AbstractPanel*> m_OpenListeners;
        std::vector<std::unique_ptr<PageWrap>> m_PageWrapList;
    };

    UIMgr();
    ~UIMgr() override;
    UIMgr(const UIMgr&) = delete;

    // The manager when it exists, without creating one (destruction paths).
    static UIMgr* Current();

    void OnSingletonInit() override;

    // Opening; the callback receives the panel once it is open.
    template <class E>
    void OpenPanel(E uiID, const UIArgs& args = {}) {
        OpenPanelById(ToUIID(uiID), PanelType::Auto, nullptr, args);
    }
    template <class E>
    void OpenPanel(E uiID, Run<AbstractPanel*> callBack, const UIArgs& args = {}) {
        OpenPanelById(ToUIID(uiID), PanelType::Auto, std::move(callBack), args);
    }
    template <class E>
    void OpenTopPanel(E uiID, Run<AbstractPanel*> callBack, const UIArgs& args = {}) {
        OpenPanelById(ToUIID(uiID), PanelType::Top, std::move(callBack), args);
    }
    template <class E>
    void OpenBottomPanel(E uiID, Run<AbstractPanel*> callBack, const UIArgs& args = {}) {
        OpenPanelById(ToUIID(uiID), PanelType::Bottom, std::move(callBack), args);
    }
    template <class E>
    void OpenPanel(E uiID, PanelType panelType, Run<AbstractPanel*> listener, const UIArgs& args) {
        OpenPanelById(ToUIID(uiID), panelType, std::move(listener), args);
    }
    template <class E>
    void OpenDependPanel(int panelID, E uiID, Run<AbstractPanel*> callBack, const UIArgs& args = {}) {
        OpenDependPanelById(panelID, ToUIID(uiID), std::move(callBack), 1, args);
    }
    template <class E>
    void OpenDependPanel(int panelID, E uiID, Run<AbstractPanel*> callBack, int sortIndexOffset, const UIArgs& args) {
        OpenDependPanelById(panelID, ToUIID(uiID), std::move(callBack), sortIndexOffset, args);
    }

    // Closing and lifetime.
    void ClosePanel(AbstractPanel* panel);
    template <class E>
    void ClosePanelAsUIID(E uiID) {
        ClosePanelAsUIIDById(ToUIID(uiID));
    }
    template <class E>
    void CloseDependPanel(int master, E uiID) {
        CloseDependPanelById(master, ToUIID(uiID));
    }
    void CloseParentPanel(AbstractPanel* panel, bool allParent);
    void DestroyAllPanel(const PanelCloseFilter& filter = nullptr);
    void OnPanelForceDestroy(AbstractPanel* panel);
    template <class E>
    void ShortCachePanel(E uiID) {
        ShortCachePanelById(ToUIID(uiID));
    }
    template <class E>
    void UnShortCachePanel(E uiID, bool clean) {
        UnShortCachePanelById(ToUIID(uiID), clean);
    }

    // Queries.
    template <class E>
    AbstractPanel* FindPanel(E uiID) const {
        return FindPanelById(ToUIID(uiID));
    }
    int FindTopPanel(const std::vector<int>* filter = nullptr, bool white = true) const;
    template <class E>
    bool HasTopPanelInPanel(E ui) const {
        return HasTopPanelInPanelById(ToUIID(ui));
    }
    template <class E>
    bool HasPanelActiveInScene(E ui) const {
        return FindPanelById(ToUIID(ui)) != nullptr;
    }

    // Visibility and sorting.
    template <class E>
    void SetPanelVisible(E uiID, bool visible) {
        SetPanelVisibleById(ToUIID(uiID), visible);
    }
    void SetPanelVisible(AbstractPanel* panel, bool visible);
    void SetPanelSortingOrderDirty() { m_PanelSortingOrderDirty = true; }
    void SetPanelStateDirtyByPanelId(int panelId);
    std::uint8_t topPanelHideMask() const { return m_TopPanelHideMask; }
    void set_topPanelHideMask(std::uint8_t mask);

    // Pages.
    template <class E>
    void AttachPage(int panelID, E uiID, engine::Transform* parent, Run<AbstractPage*> listener, bool singleton) {
        LoadPageAsync(panelID, ToUIID(uiID), parent, std::move(listener), singleton);
    }
    template <class E>
    AbstractPage* FindPanelPage(int panelID, E uiID) const {
        return FindPanelPageById(panelID, ToUIID(uiID));
    }

    // Dynamic resources a panel class asks for before its template loads.
    using DynamicResourceFn = std::function<std::vector<std::string>(const UIArgs& args)>;
    static void RegisterDynamicResource(std::type_index panelClass, DynamicResourceFn fn);
    void CollectDynamicResource(const UIData& data, UIResLoader& loader, const UIArgs& args);

    int nextPanelID() { return ++m_NextPanelID; }
    UIRoot* uiRoot() const { return m_UIRoot.get(); }
    EventSystem* uiEventSystem() const { return m_UIEventSystem; }
    IPanelEventLogger* panelEventLogger() const { return m_PanelEventLogger; }
    void set_panelEventLogger(IPanelEventLogger* logger) { m_PanelEventLogger = logger; }
    void LogPanelOpen(const std::string& /*panelName*/, PanelEventLogType /*eventType*/) {}
    void LogPanelClose(const std::string& /*panelName*/, PanelEventLogType /*eventType*/) {}

    // The stack after the last re-sort, lowest first (tests and diagnostics).
    const std::vector<PanelInfo*>& activePanelInfoList() const { return m_ActivePanelInfoList; }
    const std::vector<PanelInfo*>& cachedPanelInfoList() const { return m_CachedPanelList; }
    PanelInfo* FindPanelInfo(int panelID) const;
    bool needsReSort() const { return m_PanelSortingOrderDirty || m_IsPanelInfoListChange; }

    // Runs the re-sort now when one is marked (the per-frame hooks call it).
    void ReSortIfNeeded();

    void OnBackKeyDownEvent(int key, const EventParams& args);

protected:
    void Update() override { ReSortIfNeeded(); }
    void LateUpdate() override { ReSortIfNeeded(); }
    void OnDestroy() override;

private:
    void OpenPanelById(int uiID, PanelType panelType, Run<AbstractPanel*> listener, const UIArgs& args);
    void OpenDependPanelById(int panelID, int uiID, Run<AbstractPanel*> listener, int sortIndexOffset,
                             const UIArgs& args);
    void OpenDependPanel(int uiID, PanelInfo* masterInfo, Run<AbstractPanel*> listener, int sortIndexOffset,
                         const UIArgs& args);
    void ContinueOpen(PanelInfo* info, Run<AbstractPanel*> listener);
    PanelInfo* LoadPanelInfo(int uiID);
    void AddPanelInfo(PanelInfo* info);
    bool RemovePanelInfo(PanelInfo* info);
    void ClosePanelInfo(PanelInfo* info);
    void CheckNeedClosePanel(int panelID);
    void RemoveMaster(int master);
    void ClosePanelAsUIIDById(int uiID);
    void CloseDependPanelById(int master, int uiID);
    void ShortCachePanelById(int uiID);
    void UnShortCachePanelById(int uiID, bool clean);
    AbstractPanel* FindPanelById(int uiID) const;
    bool HasTopPanelInPanelById(int ui) const;
    void SetPanelVisibleById(int uiID, bool visible);
    void LoadPageAsync(int panelID, int uiID, engine::Transform* parent, Run<AbstractPage*> listener, bool singleton);
    AbstractPage* FindPanelPageById(int panelID, int uiID) const;
    AbstractPage* ProcessAttachPage(int panelID, int uiID, engine::GameObject* instance);
    void DestroyEntry(PanelInfo* info, bool destroyObject);
    void ReSortPanel();
    void SortActivePanelInfo();
    void ProcessPanelObjectActiveState();
    static UIRoot* LoadUIRoot();
    // Instantiates a template under the hide root, inactive, and moves it under `parent`
    // keeping its rectangle layout.
    engine::GameObject* InstantiateHidden(const ResAsset& asset, engine::Transform* parent);

    EventSystem* m_UIEventSystem = nullptr;
    engine::Ref<UIRoot> m_UIRoot;
    int m_NextPanelID = 0;
    std::vector<PanelInfo*> m_ActivePanelInfoList;
    std::unordered_map<int, PanelInfo*> m_ActivePanelInfoMap;
    std::vector<PanelInfo*> m_CachedPanelList;
    bool m_PanelSortingOrderDirty = false;
    bool m_IsPanelInfoListChange = false;
    std::uint8_t m_TopPanelHideMask = 0;
    IPanelEventLogger* m_PanelEventLogger = nullptr;
    bool m_Registered = false;
    bool m_InReSort = false;
};

}  // namespace vantor
