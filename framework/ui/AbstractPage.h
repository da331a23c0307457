#pragma once
// The two base components of every screen.
//
// AbstractPage is any piece of UI the panel manager knows: it carries its UI id, its place in
// a chain of parent pages, its sprite lookup and resource loader, and the registrations it makes
// on the global event bus, and it turns the manager's view events into calls of its hooks.
// AbstractPanel is the page the manager stacks as a top-level panel: a hide mask, a visibility
// switch, the sorting of its canvases and the hooks for becoming visible or hidden, for the back
// key and for being opened with arguments.
//
// Hook order when the manager opens a panel: OnUIInit (first time only), OnBecomeVisible,
// OnOpen, OnPanelOpen(args), OnParamUpdate, then the open callbacks. On close: OnClose, then
// destruction or OnBecomeHide when it is cached. The hooks the view events and the manager call
// run guarded: an exception is logged and the caller goes on.
//
// Template properties: AbstractPage "spritesData" (a list of sprite data set resource paths),
// "panelEventLogType"; AbstractPanel adds "hideMask" (0, 1 or 2).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/base/Run.h"
#include "framework/ui/UIDefine.h"
#include "framework/ui/UIResLoader.h"

namespace engine {
struct Sprite;
class Transform;
class RawImage;
}  // namespace engine

namespace vantor {

class SpritesData;
class SpritesHandler;
class AbstractPanel;

class AbstractPage : public engine::MonoBehaviour {
    ENGINE_COMPONENT(AbstractPage)
public:
    AbstractPage();
    AbstractPage(const AbstractPage& o);
    ~AbstractPage() override;

    AbstractPage* parentPage() const { return m_ParentPage.get(); }
    void set_parentPage(AbstractPage* p) { m_ParentPage = p; }
    int uiID() const { return m_UIID; }
    void set_uiID(int id) { m_UIID = id; }
    // The registry's short name of the page's UI id, or "".
    std::string uiName() const;
    // The run-time id of the root panel of the chain (not the page's own field).
    int panelID() const { return GetParentPanelID(); }
    void set_panelID(int id) { m_PanelID = id; }
    bool hasOpen() const { return m_HasOpen; }
    bool hasInitUI() const { return m_HasInitUI; }

    int GetParentPanelID() const;

    // Sends [e, args] on the manager's view-event bus under the root panel's id.
    void SendViewEvent(ViewEvent key, const UIArgs& args);
    void CloseSelfPanel() { SendViewEvent(ViewEvent::Action_ClosePanel, {}); }
    void HideSelfPanel() { SendViewEvent(ViewEvent::Action_HidePanel, {}); }
    void ShowSelfPanel() { SendViewEvent(ViewEvent::Action_ShowPanel, {}); }

    // The global event bus; registrations through RegisterEvent end when the page closes.
    template <class E>
    void SendEvent(E key, const EventParams& args = {}) {
        EventSystem::S().Send(static_cast<int>(key), args);
    }
    template <class E>
    void RegisterEvent(E key, OnEvent callback) {
        RegisterEventImpl(static_cast<int>(key), std::move(callback));
    }
    void UnRegisterAllEvent();

    // Marks the page open and runs OnOpen; nothing when it is open already.
    void OpenPage();
    void ClosePage();

    // Sprites: the page's sprite data sets, then the parent pages', then (with `global`) a
    // packaged sprite of that name; the warning "Not Find Sprite:" + name and none otherwise.
    std::shared_ptr<engine::Sprite> FindSprite(const std::string& spriteName, bool global = true);
    void FindSpriteAsync(const std::string& spriteName, std::function<void(std::shared_ptr<engine::Sprite>)> callback,
                         bool global = true);
    void SetSpritesData(std::vector<std::shared_ptr<SpritesData>> data);

    ResAsset LoadPageRes(const std::string& resName);
    void ReleasePageRes(const std::string& resName);
    void ReleaseAllGlobalRes();
    UIResLoader* GlobalResloader();

    template <class E>
    AbstractPage* GetPage(E uiID) const {
        return GetPageById(ToUIID(uiID));
    }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

    // Hooks, empty in the base.
    virtual void BeforDestroy() {}
    virtual void OnUIInit() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}
    virtual void OnSortingLayerUpdate() {}
    virtual void OnParamUpdate() {}
    virtual void OnViewEvent(ViewEvent e, const EventParams& args);

    // Calls a hook inside the framework's guard (an exception is logged, false returned).
    static bool Guarded(const std::function<void()>& fn);

protected:
    void Awake() override;
    void OnDestroy() override;

    template <class E>
    void AttachPage(E uiID, engine::Transform* parent, Run<AbstractPage*> listener, bool singleton) {
        AttachPageById(ToUIID(uiID), parent, std::move(listener), singleton);
    }
    template <class E>
    void OpenDependPanel(E uiID, const UIArgs& args = {}) {
        OpenDependPanelById(ToUIID(uiID), 1, args);
    }
    template <class E>
    void OpenDependPanel(E uiID, int sortIndexOffset, const UIArgs& args) {
        OpenDependPanelById(ToUIID(uiID), sortIndexOffset, args);
    }
    template <class E>
    void CloseDependPanel(E uiID) {
        CloseDependPanelById(ToUIID(uiID));
    }

private:
    void OnParentPanelEvent(int key, const EventParams& args);
    void RegisterEventImpl(int key, OnEvent callback);
    AbstractPage* GetPageById(int uiID) const;
    void AttachPageById(int uiID, engine::Transform* parent, Run<AbstractPage*> listener, bool singleton);
    void OpenDependPanelById(int uiID, int sortIndexOffset, const UIArgs& args);
    void CloseDependPanelById(int uiID);
    AbstractPage* RootPage();

    engine::Ref<AbstractPage> m_ParentPage;
    std::vector<std::shared_ptr<SpritesData>> m_SpritesData;
    PanelEventLogType m_PanelEventLogType = PanelEventLogType::None;
    int m_PanelID = -1;
    EventRegisterHelper* m_EventRegisterHelper = nullptr;
    bool m_HasInitUI = false;
    bool m_HasOpen = false;
    std::unique_ptr<SpritesHandler> m_SpritesHandler;
    std::unique_ptr<UIResLoader> m_GlobalResLoader;
    int m_UIID = -1;
    int m_ViewBusId = -1;  // the id registered on the view-event bus, to unregister the same one
};

class AbstractPanel : public AbstractPage {
    ENGINE_COMPONENT(AbstractPanel)
public:
    AbstractPanel() = default;
    AbstractPanel(const AbstractPanel& o);

    std::uint8_t hideMask() const { return m_HideMask; }
    void set_hideMask(std::uint8_t mask);
    bool customVisibleFlag() const { return m_CustomVisibleFlag; }
    void set_customVisibleFlag(bool flag);
    // The manager's copy of the switch, without the manager's bookkeeping.
    void SetCustomVisibleFlagDirect(bool flag) { m_CustomVisibleFlag = flag; }
    int sortingOrder() const { return m_SortingOrder; }
    int maxSortingOrder() const { return m_MaxSortingOrder; }
    void set_maxSortingOrder(int v) { m_MaxSortingOrder = v; }
    bool isOrderDirty() const { return m_IsOrderDirty; }
    int lastOpenFrame() const { return m_LastOpenFrame; }
    bool hasStart() const { return m_HasStart; }
    bool IsRootPanel() const { return parentPage() == nullptr; }

    // Called by the manager.
    void OnPanelOpen(bool firstOpen, const UIArgs& args);
    void OnPanelClose(bool destroy);
    void SetSortingOrderDirty() { m_IsOrderDirty = true; }
    void SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder);
    // Re-applies the visibility switch to the manager (the editor's validation hook).
    void OnValidate();

    // Hooks of a panel.
    virtual int sortIndex() const { return -1; }
    virtual void OnBecomeHide() {}
    virtual void OnBecomeVisible() {}
    // Bits: 2 marks the back key processed, 1 stops the walk.
    virtual int OnBackKeyDown() { return 0; }
    virtual void OnTransitionFinish(int /*mode*/) {}
    // The entry point every game panel overrides.
    virtual void OnPanelOpen(const UIArgs& /*args*/) {}

    void BeforDestroy() override;
    void OnViewEvent(ViewEvent e, const EventParams& args) override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Start() override;

private:
    void UpdateCanvasSortingOrder();

    std::uint8_t m_HideMask = 0;
    bool m_CustomVisibleFlag = true;
    int m_SortingOrder = -1;
    bool m_HasStart = false;
    int m_MaxSortingOrder = -1;
    bool m_IsOrderDirty = false;
    int m_LastOpenFrame = -1;
};

// A panel bound to a script by name; nothing registers or opens it.
class LuaPanel : public AbstractPanel {
    ENGINE_COMPONENT(LuaPanel)
public:
    LuaPanel() = default;
    LuaPanel(const LuaPanel&) = default;
    void OnUIInit() override { InitLuaBind(); }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void InitLuaBind() {}

private:
    std::string m_LuaSciptName;
};

// A backdrop panel with a raw image; a template may carry it.
class MyMaskPanel : public AbstractPanel {
    ENGINE_COMPONENT(MyMaskPanel)
public:
    MyMaskPanel() = default;
    MyMaskPanel(const MyMaskPanel&) = default;
    void OnOpen() override {}
    void OnClose() override {}
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::RawImage> m_BgImage;
};

// A controller holding its panel; nothing derives from it or calls it.
class UIBaseCtrller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIBaseCtrller)
public:
    UIBaseCtrller() = default;
    UIBaseCtrller(const UIBaseCtrller&) = default;
    virtual void OnInit(AbstractPanel* panel) { m_HoldingPanel = panel; }
    virtual void OnOpen(const UIArgs& /*args*/) {}
    virtual void OnClose() {}
    AbstractPanel* holdingPanel() const { return m_HoldingPanel.get(); }

private:
    engine::Ref<AbstractPanel> m_HoldingPanel;
};

}  // namespace vantor
