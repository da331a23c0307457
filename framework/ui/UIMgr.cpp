/*
 * Opens, stacks, hides, caches and closes the UI's panels and attaches pages to them. Opening
 * finds or makes a PanelInfo, records its master (the panel itself or another one that it depends
 * on) and loads the template if needed. ReSortPanel later sorts the active entries, sets their
 * visibility from the top down and delivers OnPanelOpen. Closing removes masters; an entry left
 * without one moves to the cache or is destroyed, and panels that depended on it alone close too.
 * Entries and open parameters are pooled, so a pointer to an entry must not be used after
 * DestroyEntry.
 */
#include "framework/ui/UIMgr.h"

#include <algorithm>
#include <map>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "framework/core/device/KeyCodeTracker.h"
#include "framework/core/text/Log.h"
#include "framework/res/AutoTranslation.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UIUtils.h"

namespace vantor {

namespace {

engine::Ref<UIMgr>& CurrentSlot() {
    static engine::Ref<UIMgr> current;
    return current;
}

// The functions are kept per panel class and outside UIMgr, so they are not tied to the lifetime
// of one manager.
std::map<std::type_index, UIMgr::DynamicResourceFn>& DynamicResources() {
    static std::map<std::type_index, UIMgr::DynamicResourceFn> fns;
    return fns;
}

void RecycleOpenParam(UIMgr::OpenParam* p) {
    // When the pool does not take the object, it still belongs to the caller and is deleted here.
    if (!ObjectPool<UIMgr::OpenParam>::S().Recycle(p)) delete p;
}

// A null panel is a valid argument: it tells the listeners that loading failed.
void CallOpenListeners(const Run<AbstractPanel*>& listeners, AbstractPanel* panel) {
    if (listeners) AbstractPage::Guarded([&] { listeners(panel); });
}

}  // namespace

// ---- PageWrap ----

void UIMgr::PageWrap::set_page(AbstractPage* page) {
    // The page is stored before the listeners run, so one that calls AddListener again is served
    // at once. The queue is moved out and cleared first, so a waiting listener is called once.
    m_Page = page;
    Run<AbstractPage*> waiting = std::move(m_Listeners);
    m_Listeners.Clear();
    if (waiting) AbstractPage::Guarded([&] { waiting(page); });
}

// Answers the waiting listeners with null. OnPageResLoadFailed has taken the wrap out of the list
// by then.
void UIMgr::PageWrap::Fail() {
    m_Failed = true;
    Run<AbstractPage*> waiting = std::move(m_Listeners);
    m_Listeners.Clear();
    if (waiting) AbstractPage::Guarded([&] { waiting(nullptr); });
}

// Calls the listener at once if the page is there, else queues it until set_page or Fail.
void UIMgr::PageWrap::AddListener(Run<AbstractPage*> l) {
    if (!l) return;
    if (AbstractPage* p = m_Page.get()) {
        AbstractPage::Guarded([&] { l(p); });
        return;
    }
    m_Listeners += l;
}

// ---- PanelInfo ----

UIMgr::PanelInfo::~PanelInfo() {
    for (OpenParam* p : m_OpenInfoList) RecycleOpenParam(p);
}

// Sets the identity only; the other fields must be blank already, from construction or
// OnCacheReset. Masters of -1 mean that nobody holds the panel open.
void UIMgr::PanelInfo::Init(UIMgr* mgr, int panelID, int uiID) {
    m_Mgr = mgr;
    m_PanelID = panelID;
    m_UIID = uiID;
    m_NextMaster = -1;
    m_CurrentMaster = -1;
}

// Makes the entry blank for reuse. A new field of PanelInfo must be reset here too, or be
// overwritten on reuse as set_abstractPanel does with m_DefaultPos; otherwise its value leaks into
// the next panel.
void UIMgr::PanelInfo::OnCacheReset() {
    m_Panel.reset();
    m_PanelID = -1;
    m_UIID = -1;
    m_NextMaster = -1;
    m_CurrentMaster = -1;
    m_SortIndex = -1;
    m_PanelState = ePanelState::UnInit;
    m_OpenListeners.Clear();
    m_CustomVisibleFlag = true;
    m_IsStateDirty = false;
    m_ResLoader.reset();
    m_PageWrapList.clear();
    for (OpenParam* p : m_OpenInfoList) RecycleOpenParam(p);
    m_OpenInfoList.clear();
    m_Mgr = nullptr;
}

void UIMgr::PanelInfo::set_abstractPanel(AbstractPanel* panel) {
    m_Panel = panel;
    if (!panel) return;
    panel->set_panelID(m_PanelID);
    panel->set_uiID(m_UIID);
    // Read before SetActive can park the panel elsewhere; this is where the panel returns when it
    // is shown.
    m_DefaultPos = panel->transform()->localPosition();
}

// The loaded panel's own index wins when it is above 0, else the value from the opening or the
// master counts. An entry at -1 has no place in the stack, and ProcessPanelObjectActiveState hides
// it.
int UIMgr::PanelInfo::sortIndex() const {
    if (const AbstractPanel* p = m_Panel.get()) {
        const int own = p->sortIndex();
        if (own > 0) return own;
    }
    return m_SortIndex;
}

// Kept in the entry as well, because the template may still be loading; OnPanelResLoadSuccess then
// hands the value to the panel.
void UIMgr::PanelInfo::set_customVisibleFlag(bool flag) {
    m_CustomVisibleFlag = flag;
    if (AbstractPanel* p = m_Panel.get()) p->SetCustomVisibleFlagDirect(flag);
}

// A master has one request in the list: a repeated one replaces the old parameters and goes to the
// end, so the list runs from oldest to newest. The entry must already be in the active map, since
// SelectNextMaster drops masters it cannot find there, the entry itself included.
void UIMgr::PanelInfo::AddMaster(int master, int sortIndexOffset, UIArgs args) {
    if (master <= 0) return;
    for (auto it = m_OpenInfoList.begin(); it != m_OpenInfoList.end(); ++it) {
        if ((*it)->MasterID == master) {
            RecycleOpenParam(*it);
            m_OpenInfoList.erase(it);
            break;
        }
    }
    OpenParam* p = ObjectPool<OpenParam>::S().Allocate();
    p->Set(master, sortIndexOffset, std::move(args));
    m_OpenInfoList.push_back(p);
    SelectNextMaster();
}

// Chooses the master with the highest sort index and derives this entry's index from it. Going
// from the newest request with a strict comparison lets the newest win a tie. Resetting
// m_CurrentMaster makes OpenPanel deliver OnPanelOpen again, even when the same master is chosen.
void UIMgr::PanelInfo::SelectNextMaster() {
    m_NextMaster = -1;
    m_CurrentMaster = -1;
    int best = -1;
    const OpenParam* chosen = nullptr;
    for (int i = static_cast<int>(m_OpenInfoList.size()) - 1; i >= 0; --i) {
        OpenParam* p = m_OpenInfoList[static_cast<size_t>(i)];
        PanelInfo* master = m_Mgr ? m_Mgr->FindPanelInfo(p->MasterID) : nullptr;
        if (!master) {
            RecycleOpenParam(p);
            // Erasing at i shifts only elements that were already visited, so the downward loop
            // skips none.
            m_OpenInfoList.erase(m_OpenInfoList.begin() + i);
            continue;
        }
        const int index = master->sortIndex();
        if (index > best) {
            best = index;
            chosen = p;
        }
    }
    if (!chosen) {
        m_SortIndex = -1;
        return;
    }
    m_NextMaster = chosen->MasterID;
    // A dependent panel sits at its master's index plus the offset: master 30 and offset 2 give
    // 32. A panel that is its own master keeps its index.
    if (chosen->MasterID != m_PanelID) best += chosen->SortIndexOffset;
    m_SortIndex = best;
}

void UIMgr::PanelInfo::RemoveMaster(int panelID) {
    if (panelID <= 0 || m_OpenInfoList.empty()) return;
    const int prevNext = m_NextMaster;
    auto removeLast = [this](int master) {
        for (int i = static_cast<int>(m_OpenInfoList.size()) - 1; i >= 0; --i) {
            if (m_OpenInfoList[static_cast<size_t>(i)]->MasterID == master) {
                RecycleOpenParam(m_OpenInfoList[static_cast<size_t>(i)]);
                m_OpenInfoList.erase(m_OpenInfoList.begin() + i);
                return;
            }
        }
    };
    // Closing a panel detaches it from the master it is shown under.
    if (panelID == m_PanelID && m_NextMaster > 0 && m_NextMaster != m_PanelID) removeLast(m_NextMaster);
    removeLast(panelID);
    // Losing a master that was not the chosen one changes neither the place nor the arguments, so
    // no new choice is made.
    if (panelID == prevNext || panelID == m_PanelID) SelectNextMaster();
}

UIMgr::OpenParam* UIMgr::PanelInfo::GetOpenInfo(int master) const {
    for (auto it = m_OpenInfoList.rbegin(); it != m_OpenInfoList.rend(); ++it)
        if ((*it)->MasterID == master) return *it;
    return nullptr;
}

void UIMgr::PanelInfo::AddOpenListener(Run<AbstractPanel*> listener) {
    if (!listener) return;
    // With the panel already loaded the listener runs at once and does not wait for the
    // OnPanelOpen of the current request, which comes with the next re-sort.
    if (AbstractPanel* p = m_Panel.get()) {
        CallOpenListeners(listener, p);
        return;
    }
    m_OpenListeners += listener;
}

void UIMgr::PanelInfo::LoadPanelResAsync() {
    // Only an UnInit entry starts a load; a second open during loading just adds its master and
    // listener.
    if (m_PanelState != ePanelState::UnInit) return;
    m_PanelState = ePanelState::Loading;
    const UIData* data = UIDataTable::Get(m_UIID);
    if (!data) return;
    // The extra resources can depend on the open arguments, so those of the chosen master are
    // used. Resources and template are all queued before LoadAsync starts.
    const OpenParam* param = GetOpenInfo(m_NextMaster);
    const UIArgs args = param ? param->Args : UIArgs{};
    if (!m_ResLoader) m_ResLoader = UIResLoader::Allocate("PanelInfo");
    m_Mgr->CollectDynamicResource(*data, *m_ResLoader, args);
    m_ResLoader->Add2Load(data->fullPath(), [this](bool ok, const ResAsset& asset) {
        if (ok && asset.As<engine::TemplateAsset>()) OnPanelResLoadSuccess(asset);
        else OnPanelResLoadFailed();
    });
    m_ResLoader->LoadAsync();
}

void UIMgr::PanelInfo::OnPanelResLoadSuccess(const ResAsset& asset) {
    // No master is left if the panel was closed during the load. Back in UnInit, the entry loads
    // again at its next open.
    if (m_NextMaster < 0) {
        Log::i("PanelInfo Already Close，But Still Call OnPanelResLoadSuccess");
        m_PanelState = ePanelState::UnInit;
        return;
    }
    m_PanelState = ePanelState::Ready;
    UIRoot* root = m_Mgr->uiRoot();
    engine::GameObject* go = m_Mgr->InstantiateHidden(asset, root ? root->panelRoot() : nullptr);
    if (!go) return;
    AbstractPanel* panel = go->GetComponent<AbstractPanel>();
    if (!panel) {
        go->SetActive(true);
        Log::e("The panel template carries no panel class, UIID:" + std::to_string(m_UIID));
        return;
    }
    panel->SetCustomVisibleFlagDirect(m_CustomVisibleFlag);
    const UIData* data = UIDataTable::Get(m_UIID);
    // The comparison is by exact dynamic class, so a class derived from the registered one is
    // reported as well. A mismatch is only logged and the panel is still used.
    if (data && data->panelClassType() && std::type_index(typeid(*panel)) != *data->panelClassType())
        Log::e("The template's panel class differs from the registered one:" + data->name());
    set_abstractPanel(panel);
    m_Mgr->SetPanelSortingOrderDirty();
}

void UIMgr::PanelInfo::OnPanelResLoadFailed() {
    const UIData* data = UIDataTable::Get(m_UIID);
    Log::e("Failed to load the panel template, UIID:" + std::to_string(m_UIID) +
           " Path:" + (data ? data->fullPath() : std::string()));
    // Copied because DestroyEntry below recycles or deletes this entry, after which no member may
    // be read. The id, the index and the listeners are taken out for the same reason.
    UIMgr* mgr = m_Mgr;
    // The template is gone for good: the entry does not wait for it. A closed (cached) entry
    // starts over at its next open; an open one is dropped and its waiting callers hear none.
    m_PanelState = ePanelState::UnInit;
    if (m_NextMaster < 0 || !mgr->FindPanelInfo(m_PanelID)) {
        m_ResLoader.reset();
        return;
    }
    Run<AbstractPanel*> waiting = std::move(m_OpenListeners);
    m_OpenListeners.Clear();
    const int id = m_PanelID;
    const int index = sortIndex();
    // The entry leaves the active map before CheckNeedClosePanel, so that its dependents choose
    // their next master without it.
    mgr->RemovePanelInfo(this);
    if (UIRoot* root = mgr->uiRoot()) root->ReleasePanelSortingOrder(index);
    mgr->CheckNeedClosePanel(id);
    mgr->DestroyEntry(this, false);
    mgr->SetPanelSortingOrderDirty();
    CallOpenListeners(waiting, nullptr);
}

// Combines the result of the masks above with the panel's own visible flag. A hidden panel's
// object stays active: it is moved to the hidden layer and parked at a free position of the root,
// and showing it reverses both.
void UIMgr::PanelInfo::SetActive(bool visible, bool interactive) {
    AbstractPanel* panel = m_Panel.get();
    if (!panel) return;
    const bool shown = visible && panel->customVisibleFlag();
    const ePanelState state = shown ? (interactive ? ePanelState::Interactive : ePanelState::OnlyVisible)
                                    : ePanelState::UnVisible;
    // An unchanged state causes no second OnBecomeVisible or OnBecomeHide, unless the dirty flag
    // asks for it to be applied again.
    if (state == m_PanelState && !m_IsStateDirty) return;
    m_PanelState = state;
    m_IsStateDirty = false;
    engine::GameObject* go = panel->gameObject();
    UIRoot* root = m_Mgr->uiRoot();
    if (shown) {
        if (!go->activeSelf()) go->SetActive(true);
        UITools::SetObjectLayer(go, kShownLayer);
        UITools::SetGraphicRaycasterState(go, interactive);
        // The parked position is handed back before the default one overwrites it.
        if (root) root->ReleaseFreePos(panel->transform()->localPosition());
        panel->transform()->set_localPosition(m_DefaultPos);
        panel->OnBecomeVisible();
    } else if (go->activeSelf()) {
        UITools::SetObjectLayer(go, kHiddenLayer);
        if (root) panel->transform()->set_localPosition(root->RequireNextFreePos());
        panel->OnBecomeHide();
    }
}

// Delivers OnPanelOpen for the chosen master. Equal masters mean that this was already done, so
// repeated passes of ReSortPanel do not open the panel twice.
void UIMgr::PanelInfo::OpenPanel() {
    if (m_NextMaster == m_CurrentMaster) return;
    if (m_NextMaster < 0) {
        m_CurrentMaster = m_NextMaster;
        return;
    }
    engine::Ref<AbstractPanel> panel = m_Panel;
    // Waits until the panel is loaded and SetActive has activated its object. A panel hidden from
    // the start is therefore opened when it is first shown, and later passes try again.
    if (!panel || !panel->gameObject()->activeSelf()) return;
    m_CurrentMaster = m_NextMaster;
    const OpenParam* param = GetOpenInfo(m_CurrentMaster);
    if (!param) {
        m_NextMaster = -1;
        m_CurrentMaster = -1;
        return;
    }
    // A copy, since OnPanelOpen may close or reopen the panel and so recycle param.
    const UIArgs args = param->Args;
    // Taken out first: the open call may close the panel and recycle this entry.
    Run<AbstractPanel*> waiting = std::move(m_OpenListeners);
    m_OpenListeners.Clear();
    AbstractPage::Guarded([&] { panel->OnPanelOpen(true, args); });
    CallOpenListeners(waiting, panel.get());
}

void UIMgr::PanelInfo::ClosePanel(bool destroy) {
    AbstractPanel* panel = m_Panel.get();
    if (!panel) return;
    // The panel hears of the close while its object still exists. Without destroy the object is
    // only parked, ready for the next open of this entry.
    panel->OnPanelClose(destroy);
    if (destroy) {
        engine::Object::Destroy(panel->gameObject());
        m_Panel.reset();
    } else {
        SetActive(false, false);
    }
}

UIMgr::PageWrap* UIMgr::PanelInfo::FindPageWrap(int uiID) {
    for (auto& w : m_PageWrapList)
        if (w->uiID() == uiID) return w.get();
    return nullptr;
}

// A singleton page has one PageWrap per panel and UI id: the first request creates it and loads,
// later ones only add their listener. Other pages are loaded anew for each request, with the
// listener carried in the load callback.
void UIMgr::PanelInfo::LoadPageResAsync(int uiID, engine::Transform* parent, bool singleton,
                                        Run<AbstractPage*> listener) {
    const UIData* data = UIDataTable::Get(uiID);
    if (!data) {
        Log::e("Failed to load UI, Not Find UIData For:" + std::to_string(uiID));
        return;
    }
    if (singleton) {
        if (PageWrap* wrap = FindPageWrap(uiID)) {
            wrap->AddListener(std::move(listener));
            return;
        }
        auto wrap = std::make_unique<PageWrap>(uiID);
        wrap->AddListener(listener);
        // The wrap must be in the list before LoadAsync, because the callbacks find it there by UI
        // id.
        m_PageWrapList.push_back(std::move(wrap));
    }
    if (!m_ResLoader) m_ResLoader = UIResLoader::Allocate("PanelInfo");
    m_Mgr->CollectDynamicResource(*data, *m_ResLoader, {});
    engine::Ref<engine::Transform> parentRef(parent);
    m_ResLoader->Add2Load(data->fullPath(), [this, uiID, parentRef, singleton, listener](bool ok, const ResAsset& a) {
        if (ok && a.As<engine::TemplateAsset>()) OnPageResLoadSuccess(uiID, parentRef.get(), a, singleton, listener);
        else OnPageResLoadFailed(uiID, singleton, listener);
    });
    m_ResLoader->LoadAsync();
}

void UIMgr::PanelInfo::OnPageResLoadSuccess(int uiID, engine::Transform* parent, const ResAsset& asset,
                                            bool singleton, Run<AbstractPage*> listener) {
    if (m_NextMaster < 0) {
        Log::i("PanelInfo Already Close，But Still Call OnPageResLoadSuccess");
        return;
    }
    UIMgr* mgr = m_Mgr;
    const int panelID = m_PanelID;
    engine::GameObject* go = mgr->InstantiateHidden(asset, parent);
    AbstractPage* page = mgr->ProcessAttachPage(panelID, uiID, go);
    // A singleton's listeners wait in its wrap, the first one included, so the listener parameter
    // is not called as well.
    if (singleton) {
        if (PageWrap* wrap = FindPageWrap(uiID)) wrap->set_page(page);
    } else if (listener) {
        AbstractPage::Guarded([&] { listener(page); });
    }
}

void UIMgr::PanelInfo::OnPageResLoadFailed(int uiID, bool singleton, const Run<AbstractPage*>& listener) {
    Log::e("Failed to Attach Page!");
    if (!singleton) {
        if (listener) AbstractPage::Guarded([&] { listener(nullptr); });
        return;
    }
    // The wrap is dropped, so that a later attach of the page loads it again.
    auto it = std::find_if(m_PageWrapList.begin(), m_PageWrapList.end(),
                           [uiID](const std::unique_ptr<PageWrap>& w) { return w->uiID() == uiID; });
    if (it == m_PageWrapList.end()) return;
    // The local keeps the wrap alive during Fail. With the list already free of it, a listener may
    // ask for the page again from inside its call.
    std::unique_ptr<PageWrap> wrap = std::move(*it);
    m_PageWrapList.erase(it);
    wrap->Fail();
}

// ---- UIMgr ----

UIMgr::UIMgr() { m_UIEventSystem = ObjectPool<EventSystem>::S().Allocate(); }

// An entry is in the active or the cached list, not in both, so it is handed back once.
UIMgr::~UIMgr() {
    auto drop = [](PanelInfo* info) {
        if (!ObjectPool<PanelInfo>::S().Recycle(info)) delete info;
    };
    for (PanelInfo* info : m_ActivePanelInfoList) drop(info);
    for (PanelInfo* info : m_CachedPanelList) drop(info);
    if (m_UIEventSystem && !ObjectPool<EventSystem>::S().Recycle(m_UIEventSystem)) delete m_UIEventSystem;
}

UIMgr* UIMgr::Current() { return CurrentSlot().get(); }

void UIMgr::OnSingletonInit() {
    CurrentSlot() = this;
    if (!m_UIRoot) {
        // A root already in the scene is preferred; the template is loaded only when there is
        // none.
        UIRoot* root = engine::Scene::Get().FindObjectOfType<UIRoot>(true);
        if (!root) root = LoadUIRoot();
        m_UIRoot = root;
        if (!m_UIRoot) Log::e("Error:UIRoot Is Null.");
        // Re-translation after a language switch looks under the UI root.
        else TranslationUIRoot::Set(m_UIRoot->gameObject());
    }
    ObjectPool<PanelInfo>::S().set_maxCacheCount(kPanelInfoCacheCap);
    ObjectPool<OpenParam>::S().set_maxCacheCount(kOpenParamCacheCap);
    // The flag keeps a repeated init from registering the back key twice.
    if (!m_Registered)
        m_Registered = EventSystem::S().Register(EngineEventID::BackKeyDown, OnEvent(this, &UIMgr::OnBackKeyDownEvent));
}

void UIMgr::OnDestroy() {
    if (m_Registered) EventSystem::S().UnRegister(EngineEventID::BackKeyDown, OnEvent(this, &UIMgr::OnBackKeyDownEvent));
    m_Registered = false;
    // Only the manager in the slot clears it, so destroying an older one does not unset its
    // successor.
    if (CurrentSlot().get() == this) CurrentSlot().reset();
}

UIRoot* UIMgr::LoadUIRoot() {
    const ProjectPathConfig* config = ProjectPathConfig::S();
    const std::string path = config ? config->uiRootPath() : std::string("Resources/UI/UIRoot");
    auto loader = UIResLoader::Allocate("UIMgr");
    auto tmpl = loader->LoadSync(path).As<engine::TemplateAsset>();
    if (!tmpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(*tmpl);
    return go ? go->GetComponent<UIRoot>() : nullptr;
}

engine::GameObject* UIMgr::InstantiateHidden(const ResAsset& asset, engine::Transform* parent) {
    auto tmpl = asset.As<engine::TemplateAsset>();
    if (!tmpl) return nullptr;
    engine::Transform* hide = m_UIRoot ? m_UIRoot->hideRoot() : nullptr;
    if (!hide) {
        // Without a hide root an inactive holder of our own keeps the copy from initialising.
        engine::GameObject* holder = engine::GameObject::Create("[UIMgr HideRoot]", transform());
        holder->SetActive(false);
        hide = holder->transform();
        if (m_UIRoot) m_UIRoot->set_hideRoot(hide);
    }
    // The copy is made under the inactive hide root, switched off itself, and only then moved to
    // its parent. In another order an active parent would start its components before the callers
    // have set the ids and the parent page.
    engine::GameObject* go = engine::Instantiate(*tmpl, hide, false);
    if (!go) return nullptr;
    go->SetActive(false);
    UIHelper::AttachUI(go, parent);
    return go;
}

// Knows active entries only; the ID of a cached panel gives null.
UIMgr::PanelInfo* UIMgr::FindPanelInfo(int panelID) const {
    auto it = m_ActivePanelInfoMap.find(panelID);
    return it == m_ActivePanelInfoMap.end() ? nullptr : it->second;
}

// The list carries the stacking order and the map the lookup by panel ID, so both must change
// together. The flag makes a running ReSortPanel start its pass over.
void UIMgr::AddPanelInfo(PanelInfo* info) {
    if (m_ActivePanelInfoMap.count(info->m_PanelID)) {
        Log::e("Already Add Panel to Mgr.");
        return;
    }
    m_ActivePanelInfoList.push_back(info);
    m_ActivePanelInfoMap.emplace(info->m_PanelID, info);
    m_IsPanelInfoListChange = true;
}

// Takes the entry out of both containers without freeing it; the caller then caches it or passes
// it to DestroyEntry.
bool UIMgr::RemovePanelInfo(PanelInfo* info) {
    auto it = std::find(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(), info);
    if (it == m_ActivePanelInfoList.end()) {
        Log::w("Already Remove Panel:" + std::to_string(info->m_UIID));
        return false;
    }
    m_ActivePanelInfoList.erase(it);
    m_ActivePanelInfoMap.erase(info->m_PanelID);
    m_IsPanelInfoListChange = true;
    return true;
}

void UIMgr::DestroyEntry(PanelInfo* info, bool destroyObject) {
    // Used for cached panels, whose OnPanelClose has already run; PanelInfo::ClosePanel destroys
    // the object of an active one.
    if (destroyObject)
        if (AbstractPanel* p = info->abstractPanel()) engine::Object::Destroy(p->gameObject());
    if (!ObjectPool<PanelInfo>::S().Recycle(info)) delete info;
}

// Tries the newest cached entry, then for a singleton the active one, and else makes a new entry.
// A cached entry keeps the panel ID it had.
UIMgr::PanelInfo* UIMgr::LoadPanelInfo(int uiID) {
    const UIData* data = UIDataTable::Get(uiID);
    if (!data) {
        Log::e("Failed to OpenPanel, Not Find UIData for UIID:" + std::to_string(uiID));
        return nullptr;
    }
    PanelInfo* info = nullptr;
    for (auto it = m_CachedPanelList.rbegin(); it != m_CachedPanelList.rend(); ++it) {
        if ((*it)->m_UIID == uiID) {
            info = *it;
            // base() lies one element past the one a reverse iterator names, so the iterator is
            // advanced first: in a list of three, rbegin names element 2 and
            // std::next(rbegin).base() is begin + 2.
            m_CachedPanelList.erase(std::next(it).base());
            break;
        }
    }
    if (!info && data->isSingleton()) {
        // Returned directly, because the entry is in the active list already and must not go
        // through AddPanelInfo again.
        for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
            if ((*it)->m_UIID == uiID) return *it;
    }
    if (!info) {
        info = ObjectPool<PanelInfo>::S().Allocate();
        info->Init(this, nextPanelID(), uiID);
    }
    AddPanelInfo(info);
    return info;
}

void UIMgr::OpenPanelById(int uiID, PanelType panelType, Run<AbstractPanel*> listener, const UIArgs& args) {
    PanelInfo* info = LoadPanelInfo(uiID);
    if (!info) return;
    // Must precede AddMaster: the panel is its own master here, and SelectNextMaster would choose
    // none while the index reads -1.
    info->m_SortIndex = m_UIRoot ? m_UIRoot->RequireNextPanelSortingOrder(panelType) : 0;
    info->AddMaster(info->m_PanelID, 0, args);
    ContinueOpen(info, std::move(listener));
}

void UIMgr::ContinueOpen(PanelInfo* info, Run<AbstractPanel*> listener) {
    if (info->isReady()) {
        // A loaded panel needs only another pass, in which OpenPanel delivers the new arguments.
        m_PanelSortingOrderDirty = true;
        info->AddOpenListener(std::move(listener));
        return;
    }
    if (listener) info->m_OpenListeners += listener;
    info->LoadPanelResAsync();
}

void UIMgr::OpenDependPanelById(int panelID, int uiID, Run<AbstractPanel*> listener, int sortIndexOffset,
                                const UIArgs& args) {
    PanelInfo* master = FindPanelInfo(panelID);
    if (!master) {
        Log::e("OpenDependPanel Not Find PanelID:" + std::to_string(panelID));
        return;
    }
    OpenDependPanel(uiID, master, std::move(listener), sortIndexOffset, args);
}

void UIMgr::OpenDependPanel(int uiID, PanelInfo* masterInfo, Run<AbstractPanel*> listener, int sortIndexOffset,
                            const UIArgs& args) {
    if (!masterInfo) {
        Log::e("DependPanel Can not open with null Parent.");
        return;
    }
    const int masterID = masterInfo->m_PanelID;
    PanelInfo* info = LoadPanelInfo(uiID);
    if (!info) return;
    // No sort order is requested from the root, since the index follows from the master. A
    // singleton that is already open gains a further master.
    info->AddMaster(masterID, sortIndexOffset, args);
    ContinueOpen(info, std::move(listener));
}

void UIMgr::RemoveMaster(int master) {
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) (*it)->RemoveMaster(master);
}

void UIMgr::ClosePanel(AbstractPanel* panel) {
    if (!panel) return;
    if (PanelInfo* info = FindPanelInfo(panel->GetParentPanelID())) {
        ClosePanelInfo(info);
        m_PanelSortingOrderDirty = true;
        return;
    }
    // A cached entry of this UI id means the close was already handled. Otherwise the manager has
    // no entry for the panel, so it is closed and destroyed directly.
    const bool cached = std::any_of(m_CachedPanelList.begin(), m_CachedPanelList.end(),
                                    [&](const PanelInfo* i) { return i->m_UIID == panel->uiID(); });
    if (cached) return;
    Log::e("Not Find PanelInfo For Panel:" + panel->gameObject()->name());
    panel->OnPanelClose(true);
    engine::Object::Destroy(panel->gameObject());
}

void UIMgr::ClosePanelInfo(PanelInfo* info) {
    // Read first, because RemoveMaster can reset the index to -1 and the root needs the old value
    // to release it.
    const int index = info->sortIndex();
    const int id = info->m_PanelID;
    const int uiID = info->m_UIID;
    info->RemoveMaster(id);
    // Another master still holds the panel open, so it stays.
    if (info->m_NextMaster > 0) return;
    bool cache = false;
    if (const UIData* data = UIDataTable::Get(uiID); data && data->cacheCount() >= 1) {
        int count = 0;
        // The closing entry is still active and counts itself. With an allowance of 1, a lone
        // instance gives 1 <= 1 and is cached; with a second one about, 2 <= 1 fails and this one
        // is destroyed.
        for (const PanelInfo* i : m_ActivePanelInfoList) count += i->m_UIID == uiID;
        for (const PanelInfo* i : m_CachedPanelList) count += i->m_UIID == uiID;
        cache = count <= data->cacheCount();
    }
    RemovePanelInfo(info);
    if (m_UIRoot) m_UIRoot->ReleasePanelSortingOrder(index);
    if (!cache) {
        info->ClosePanel(true);
        CheckNeedClosePanel(id);
        DestroyEntry(info, false);
    } else {
        // Cached before OnPanelClose runs, so that a ClosePanel call from inside it finds the
        // cached entry and returns.
        m_CachedPanelList.push_back(info);
        info->ClosePanel(false);
        CheckNeedClosePanel(id);
    }
}

// Passes a close on: the panel is dropped as master everywhere, and entries left with none close
// in turn, recursively. IDs are collected instead of pointers, because closing one orphan can
// already have closed and freed another.
void UIMgr::CheckNeedClosePanel(int panelID) {
    RemoveMaster(panelID);
    std::vector<int> orphans;
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
        if ((*it)->m_NextMaster <= 0) orphans.push_back((*it)->m_PanelID);
    for (auto it = orphans.rbegin(); it != orphans.rend(); ++it)
        if (PanelInfo* info = FindPanelInfo(*it)) ClosePanelInfo(info);
}

void UIMgr::ClosePanelAsUIIDById(int uiID) {
    std::vector<int> ids;
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
        if ((*it)->m_UIID == uiID) ids.push_back((*it)->m_PanelID);
    bool closed = false;
    // Closing changes the active list and may take other panels along, so each ID is looked up
    // again.
    for (int id : ids) {
        if (PanelInfo* info = FindPanelInfo(id)) {
            ClosePanelInfo(info);
            closed = true;
        }
    }
    if (closed) m_PanelSortingOrderDirty = true;
}

void UIMgr::CloseDependPanelById(int master, int uiID) {
    std::vector<PanelInfo*> entries;
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
        if ((*it)->m_UIID == uiID) entries.push_back(*it);
    std::vector<int> orphans;
    for (PanelInfo* info : entries) {
        // Detaches the panel from this master only; if another one remains, it stays open.
        info->RemoveMaster(master);
        if (info->m_NextMaster <= 0) orphans.push_back(info->m_PanelID);
    }
    for (auto it = orphans.rbegin(); it != orphans.rend(); ++it)
        if (PanelInfo* info = FindPanelInfo(*it)) ClosePanelInfo(info);
    m_PanelSortingOrderDirty = true;
}

void UIMgr::CloseParentPanel(AbstractPanel* panel, bool allParent) {
    if (!panel) return;
    PanelInfo* info = FindPanelInfo(panel->GetParentPanelID());
    if (!info) return;
    // Climbs to the panel that is its own master. With C opened under B and B under A, closing
    // from C ends B, or A when allParent is set; the panels below then close through
    // CheckNeedClosePanel.
    while (info->m_CurrentMaster != info->m_PanelID) {
        PanelInfo* master = FindPanelInfo(info->m_CurrentMaster);
        if (!master) break;
        info = master;
        if (!allParent) break;
    }
    ClosePanel(info->abstractPanel());
}

void UIMgr::OnPanelForceDestroy(AbstractPanel* panel) {
    if (!panel) return;
    PanelInfo* info = FindPanelInfo(panel->GetParentPanelID());
    if (!info) return;
    const int id = info->m_PanelID;
    // Only the entry and its dependents are dealt with here; OnPanelClose is not called and the
    // object is not destroyed.
    RemovePanelInfo(info);
    CheckNeedClosePanel(id);
    DestroyEntry(info, false);
    m_PanelSortingOrderDirty = true;
}

void UIMgr::DestroyAllPanel(const PanelCloseFilter& filter) {
    // A snapshot from the top down, since the loop removes entries from the active list.
    const std::vector<PanelInfo*> active(m_ActivePanelInfoList.rbegin(), m_ActivePanelInfoList.rend());
    for (PanelInfo* info : active) {
        if (!FindPanelInfo(info->m_PanelID)) continue;
        if (filter && !filter(info->m_PanelID, info->m_UIID)) continue;
        const int index = info->sortIndex();
        RemovePanelInfo(info);
        if (m_UIRoot) m_UIRoot->ReleasePanelSortingOrder(index);
        info->ClosePanel(true);
        DestroyEntry(info, false);
    }
    std::vector<PanelInfo*> cached;
    // The cache is emptied whole, without asking the filter.
    cached.swap(m_CachedPanelList);
    for (PanelInfo* info : cached) DestroyEntry(info, true);
    m_PanelSortingOrderDirty = true;
}

void UIMgr::ShortCachePanelById(int uiID) {
    if (UIData* data = UIDataTable::Get(uiID)) data->set_shortCacheCount(data->shortCacheCount() + 1);
}

void UIMgr::UnShortCachePanelById(int uiID, bool clean) {
    UIData* data = UIDataTable::Get(uiID);
    if (!data) return;
    data->set_shortCacheCount(data->shortCacheCount() - 1);
    // Cleaning covers entries of other UI ids too, if their allowance is 0 or less. For example,
    // an allowance of 0 raised to 1 keeps one closed panel; taking the addition back gives 0 and
    // drops it.
    if (data->cacheCount() >= 1 || !clean) return;
    std::vector<PanelInfo*> keep;
    for (PanelInfo* info : m_CachedPanelList) {
        const UIData* d = UIDataTable::Get(info->m_UIID);
        if (!d || d->cacheCount() <= 0) DestroyEntry(info, true);
        else keep.push_back(info);
    }
    m_CachedPanelList.swap(keep);
}

AbstractPanel* UIMgr::FindPanelById(int uiID) const {
    // The result is null as well while the topmost entry's template is still loading.
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it)
        if ((*it)->m_UIID == uiID) return (*it)->abstractPanel();
    return nullptr;
}

int UIMgr::FindTopPanel(const std::vector<int>* filter, bool white) const {
    if (!filter) return m_ActivePanelInfoList.empty() ? -1 : m_ActivePanelInfoList.back()->m_UIID;
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) {
        const bool listed = std::find(filter->begin(), filter->end(), (*it)->m_UIID) != filter->end();
        // With UI ids 3, 5 and 7 active, 7 on top, and a filter of {7}, white gives 7 and its
        // opposite gives 5.
        if (listed == white) return (*it)->m_UIID;
    }
    return -1;
}

bool UIMgr::HasTopPanelInPanelById(int ui) const {
    const AbstractPanel* panel = FindPanelById(ui);
    if (!panel) return false;
    // The game's MainPanel (8) and WorldUIPanel (4), the toast and the mask never count as
    // covering another panel.
    static constexpr int kIgnored[] = {8, 4, static_cast<int>(EngineUI::FloatMessagePanel),
                                       static_cast<int>(EngineUI::MaskPanel)};
    for (const PanelInfo* info : m_ActivePanelInfoList) {
        if (std::find(std::begin(kIgnored), std::end(kIgnored), info->m_UIID) != std::end(kIgnored)) continue;
        const AbstractPanel* other = info->abstractPanel();
        if (!other || other == panel) continue;
        if (other->maxSortingOrder() > panel->maxSortingOrder() && other->hasOpen()) return true;
    }
    return false;
}

void UIMgr::SetPanelVisible(AbstractPanel* panel, bool visible) {
    if (!panel) return;
    if (PanelInfo* info = FindPanelInfo(panel->GetParentPanelID())) {
        // Only the flag changes now; SetActive applies it together with the masks in the next
        // pass.
        info->set_customVisibleFlag(visible);
        m_PanelSortingOrderDirty = true;
    }
}

void UIMgr::SetPanelVisibleById(int uiID, bool visible) {
    for (PanelInfo* info : m_ActivePanelInfoList) {
        if (info->m_UIID != uiID) continue;
        info->set_customVisibleFlag(visible);
        m_PanelSortingOrderDirty = true;
    }
}

void UIMgr::SetPanelStateDirtyByPanelId(int panelId) {
    if (PanelInfo* info = FindPanelInfo(panelId)) info->SetStateDirty();
}

void UIMgr::set_topPanelHideMask(std::uint8_t mask) {
    if (mask == m_TopPanelHideMask) return;
    // ProcessPanelObjectActiveState starts from this mask, so it acts like a panel above all
    // others: the value 2 hides the whole stack.
    m_TopPanelHideMask = mask;
    m_PanelSortingOrderDirty = true;
}

void UIMgr::RegisterDynamicResource(std::type_index panelClass, DynamicResourceFn fn) {
    DynamicResources()[panelClass] = std::move(fn);
}

void UIMgr::CollectDynamicResource(const UIData& data, UIResLoader& loader, const UIArgs& args) {
    if (!data.panelClassType()) return;
    auto it = DynamicResources().find(*data.panelClassType());
    if (it == DynamicResources().end() || !it->second) return;
    try {
        // The function returns its whole list before the first name is queued. If it throws,
        // nothing of it is queued, the error is logged and the template is still loaded.
        for (const std::string& name : it->second(args)) loader.Add2Load(name);
    } catch (const std::exception& e) {
        Log::e(e);
    } catch (...) {
        Log::e("[UIMgr] PrepareDynamicResource failed");
    }
}

void UIMgr::LoadPageAsync(int panelID, int uiID, engine::Transform* parent, Run<AbstractPage*> listener,
                          bool singleton) {
    if (!parent) {
        Log::e("Failed to Open Page, parent is Null.");
        return;
    }
    PanelInfo* info = FindPanelInfo(panelID);
    if (!info) {
        Log::e("Not Find Panel To Attach Page:" + std::to_string(panelID));
        return;
    }
    info->LoadPageResAsync(uiID, parent, singleton, std::move(listener));
}

AbstractPage* UIMgr::FindPanelPageById(int panelID, int uiID) const {
    PanelInfo* info = FindPanelInfo(panelID);
    if (!info) return nullptr;
    // Wraps exist for singleton pages only, so a page attached otherwise is not found here.
    PageWrap* wrap = info->FindPageWrap(uiID);
    return wrap ? wrap->page() : nullptr;
}

AbstractPage* UIMgr::ProcessAttachPage(int panelID, int uiID, engine::GameObject* instance) {
    if (!instance) return nullptr;
    PanelInfo* info = FindPanelInfo(panelID);
    if (!info || !info->abstractPanel()) {
        Log::e("AttachPage Failed To Find Panel:" + std::to_string(panelID));
        return nullptr;
    }
    AbstractPanel* panel = info->abstractPanel();
    panel->SetSortingOrderDirty();
    AbstractPage* page = instance->GetComponent<AbstractPage>();
    if (!page) {
        Log::e("Failed To Find Page In UI:" + std::to_string(uiID));
        instance->SetActive(true);
        m_PanelSortingOrderDirty = true;
        return nullptr;
    }
    const UIData* data = UIDataTable::Get(uiID);
    if (data && data->panelClassType() && std::type_index(typeid(*page)) != *data->panelClassType())
        Log::e("The template's page class differs from the registered one:" + data->name());
    // Set while the instance is still inactive, so that its components find the UI id and the
    // parent page when SetActive starts them.
    page->set_uiID(uiID);
    page->set_parentPage(panel);
    instance->SetActive(true);
    page->OpenPage();
    m_PanelSortingOrderDirty = true;
    return page;
}

void UIMgr::OnBackKeyDownEvent(int /*key*/, const EventParams& args) {
    if (args.empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing.
    KeyCodeEventInfo* const* info = std::any_cast<KeyCodeEventInfo*>(&args[0]);
    if (!info || !*info) return;
    // Copied because a handler may close panels and change the active list. Entries still loading
    // contribute a null, which the loop skips.
    std::vector<engine::Ref<AbstractPanel>> panels;
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) panels.emplace_back((*it)->abstractPanel());
    for (auto& panel : panels) {
        if (!panel) continue;
        // Bit 2 marks the key as processed and bit 1 stops the walk: 3 does both, 0 passes the key
        // on to the panel below.
        const int bits = panel->OnBackKeyDown();
        if (bits & 2) (*info)->Process();
        if (bits & 1) break;
    }
}

void UIMgr::ReSortIfNeeded() {
    // OpenPanel runs panel code that may call back in here. The flag stops a nested pass, and the
    // outer loop picks up the change.
    if (m_InReSort || !needsReSort()) return;
    m_InReSort = true;
    ReSortPanel();
    m_InReSort = false;
}

void UIMgr::ReSortPanel() {
    for (;;) {
        // Cleared before the work, so that a change made during the pass is noticed and starts it
        // over. Opening comes last, because OpenPanel needs the objects that the visibility step
        // activates. The loop ends with the first pass in which no panel code changes anything.
        m_PanelSortingOrderDirty = false;
        m_IsPanelInfoListChange = false;
        SortActivePanelInfo();
        ProcessPanelObjectActiveState();
        bool restart = false;
        for (size_t i = 0; i < m_ActivePanelInfoList.size(); ++i) {
            m_ActivePanelInfoList[i]->OpenPanel();
            if (m_IsPanelInfoListChange || m_PanelSortingOrderDirty) {
                restart = true;
                break;
            }
        }
        if (!restart) break;
    }
    EventSystem::S().Send(EngineEventID::OnPanelUpdate);
}

void UIMgr::SortActivePanelInfo() {
    std::sort(m_ActivePanelInfoList.begin(), m_ActivePanelInfoList.end(),
              [](const PanelInfo* a, const PanelInfo* b) { return a->sortIndex() < b->sortIndex(); });
    int sibling = 0;
    int order = 0;
    for (PanelInfo* info : m_ActivePanelInfoList) {
        AbstractPanel* panel = info->abstractPanel();
        if (!panel) continue;
        panel->SetSiblingIndexAndSortingOrder(sibling, order);
        // Each panel starts where the one below ended: if the first ends at 12, the second is
        // given 12. Entries without a loaded panel take no place.
        order = panel->maxSortingOrder();
        ++sibling;
    }
}

void UIMgr::ProcessPanelObjectActiveState() {
    std::uint8_t mask = m_TopPanelHideMask;
    constexpr auto kHide = static_cast<std::uint8_t>(PanelHideMask::Hide);
    constexpr auto kUnInteractive = static_cast<std::uint8_t>(PanelHideMask::UnInteractive);
    for (auto it = m_ActivePanelInfoList.rbegin(); it != m_ActivePanelInfoList.rend(); ++it) {
        PanelInfo* info = *it;
        if (info->sortIndex() < 0) {
            info->SetActive(false, false);
            continue;
        }
        // Walking from the top, mask holds what the panels above demand. Below a panel with
        // UnInteractive (1) the others are visible but take no input; below one with Hide (2) they
        // are hidden.
        info->SetActive((mask & kHide) == 0, (mask & (kHide | kUnInteractive)) == 0);
        const AbstractPanel* panel = info->abstractPanel();
        // Added after the panel's own SetActive, so a mask affects only the panels below it. One
        // hidden by its visible flag adds nothing.
        if (panel && info->customVisibleFlag()) mask |= panel->hideMask();
    }
}

}  // namespace vantor
