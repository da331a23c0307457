/*
 * Drives pages through the view-event bus: events are sent under the root panel's id, and each
 * page registered under that id receives them in OnParentPanelEvent, which updates the open state
 * and runs the guarded hooks. Pages find the id by walking the parent chain, so the chain and the
 * root's id must be set before Awake. AbstractPanel adds what a root panel does: it reports
 * visibility, order and closing to UIMgr and numbers the canvases below it. Sprite lookup climbs
 * the same chain, with handlers and loaders created on first need.
 */
#include "framework/ui/AbstractPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/base/ERunner.h"
#include "framework/core/text/Log.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/ui/SortingOrderObserver.h"
#include "framework/ui/SpritesData.h"
#include "framework/ui/SpritesHandler.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"

namespace vantor {

bool AbstractPage::Guarded(const std::function<void()>& fn) { return ERunner::Run(Run<>(fn)); }

AbstractPage::AbstractPage() = default;

// A copy (an instantiated template) keeps what the template set, not the run-time state.
AbstractPage::AbstractPage(const AbstractPage& o)
    : MonoBehaviour(o), m_SpritesData(o.m_SpritesData), m_PanelEventLogType(o.m_PanelEventLogType) {}

AbstractPage::~AbstractPage() {
    if (m_EventRegisterHelper) ObjectPool<EventRegisterHelper>::S().Recycle(m_EventRegisterHelper);
}

std::string AbstractPage::uiName() const {
    if (m_UIID < 0) return "";
    const UIData* d = UIDataTable::Get(m_UIID);
    return d ? d->shortName() : "";
}

// Climbs to the page without a parent and returns that page's field. For a page inside a page
// inside panel 7 the answer is 7, whatever the inner pages hold themselves; it is -1 while the
// root has no id.
int AbstractPage::GetParentPanelID() const {
    const AbstractPage* p = this;
    while (AbstractPage* up = p->m_ParentPage.get()) p = up;
    return p->m_PanelID;
}

AbstractPage* AbstractPage::RootPage() {
    AbstractPage* p = this;
    while (AbstractPage* up = p->m_ParentPage.get()) p = up;
    return p;
}

void AbstractPage::SendViewEvent(ViewEvent key, const UIArgs& args) {
    UIMgr* mgr = UIMgr::Current();
    if (!mgr || !mgr->uiEventSystem()) return;
    // The event number must go first and as an int: the receiver casts element 0 back to exactly
    // that type and drops the event if it differs.
    mgr->uiEventSystem()->Send(GetParentPanelID(), EventParams{static_cast<int>(key), args});
}

void AbstractPage::RegisterEventImpl(int key, OnEvent callback) {
    // The helper is taken from the pool at the first registration, so a page that registers
    // nothing holds none.
    if (!m_EventRegisterHelper) {
        m_EventRegisterHelper = ObjectPool<EventRegisterHelper>::S().Allocate();
        m_EventRegisterHelper->set_eventSystem(&EventSystem::S());
    }
    m_EventRegisterHelper->Register(key, std::move(callback));
}

void AbstractPage::UnRegisterAllEvent() {
    if (!m_EventRegisterHelper) return;
    EventRegisterHelper* helper = m_EventRegisterHelper;
    // Cleared before the helper is handed back, so a later registration takes a new helper and the
    // destructor does not recycle this one again.
    m_EventRegisterHelper = nullptr;
    // A full pool only resets the helper (which removes the registrations); then it is ours.
    if (!ObjectPool<EventRegisterHelper>::S().Recycle(helper)) delete helper;
}

void AbstractPage::OpenPage() {
    if (m_HasOpen) return;
    // Set before the hook, so an OpenPage call from inside OnOpen returns at once. The page also
    // counts as open when OnOpen throws.
    m_HasOpen = true;
    Guarded([this] { OnOpen(); });
}

void AbstractPage::ClosePage() {
    if (!m_HasOpen) return;
    m_HasOpen = false;
    // Registrations end before the hook, so an event sent from OnClose no longer reaches the
    // callbacks this page registered.
    UnRegisterAllEvent();
    Guarded([this] { OnClose(); });
}

void AbstractPage::Awake() {
    m_HasInitUI = true;
    const int id = GetParentPanelID();
    // Without a positive root id the page is not registered and gets no view events; setting the
    // id after Awake does not make up for it.
    if (id > 0) {
        if (UIMgr* mgr = UIMgr::Current(); mgr && mgr->uiEventSystem()) {
            mgr->uiEventSystem()->Register(id, OnEvent(this, &AbstractPage::OnParentPanelEvent));
            m_ViewBusId = id;
        }
    }
    Guarded([this] { OnUIInit(); });
}

void AbstractPage::OnParentPanelEvent(int /*key*/, const EventParams& args) {
    if (args.empty()) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing.
    const int* raw = std::any_cast<int>(&args[0]);
    if (!raw) return;
    const auto e = static_cast<ViewEvent>(*raw);
    switch (e) {
        case ViewEvent::OnPanelOpen: OpenPage(); break;
        case ViewEvent::OnPanelClose: ClosePage(); break;
        case ViewEvent::OnParamUpdate: Guarded([this] { OnParamUpdate(); }); break;
        case ViewEvent::OnSortingLayerUpdate: Guarded([this] { OnSortingLayerUpdate(); }); break;
        default: break;
    }
    // The override runs after the base handling, so on OnPanelOpen it finds hasOpen() already
    // true. It gets the parameters without the leading event number.
    const EventParams rest(args.begin() + 1, args.end());
    Guarded([this, e, &rest] { OnViewEvent(e, rest); });
}

void AbstractPage::OnViewEvent(ViewEvent, const EventParams&) {}

void AbstractPage::OnDestroy() {
    // At application quit neither OnClose nor BeforDestroy runs from here, so work needed at quit
    // does not belong in those hooks.
    if (MonoSingleton::isApplicationQuit()) return;
    ClosePage();
    if (m_ViewBusId > 0) {
        if (UIMgr* mgr = UIMgr::Current(); mgr && mgr->uiEventSystem())
            mgr->uiEventSystem()->UnRegister(m_ViewBusId, OnEvent(this, &AbstractPage::OnParentPanelEvent));
        m_ViewBusId = -1;
    }
    // Must run before the parent is reset: AbstractPanel's override asks IsRootPanel(), and a
    // nested panel without its parent would pass for a root and be reported to the manager.
    BeforDestroy();
    m_GlobalResLoader.reset();
    m_ParentPage.reset();
}

UIResLoader* AbstractPage::GlobalResloader() {
    if (!m_GlobalResLoader) m_GlobalResLoader = UIResLoader::Allocate("AbstractPage");
    return m_GlobalResLoader.get();
}

ResAsset AbstractPage::LoadPageRes(const std::string& resName) { return GlobalResloader()->LoadSync(resName); }

void AbstractPage::ReleasePageRes(const std::string& resName) {
    if (m_GlobalResLoader) m_GlobalResLoader->ReleaseRes(resName);
}

void AbstractPage::ReleaseAllGlobalRes() { m_GlobalResLoader.reset(); }

void AbstractPage::SetSpritesData(std::vector<std::shared_ptr<SpritesData>> data) {
    m_SpritesData = std::move(data);
    // The handler was built from the old list; the next lookup builds one from the new.
    m_SpritesHandler.reset();
}

std::shared_ptr<engine::Sprite> AbstractPage::FindSprite(const std::string& spriteName, bool global) {
    std::shared_ptr<engine::Sprite> sprite;
    if (!m_SpritesData.empty()) {
        if (!m_SpritesHandler) m_SpritesHandler = std::make_unique<SpritesHandler>(m_SpritesData);
        sprite = m_SpritesHandler->FindSprite(spriteName);
    }
    // `global` is passed up, so the topmost page tries the packaged sprite first and with its own
    // loader. Each level that ends without a sprite logs the warning: a name found nowhere is
    // logged three times for a page two levels below the root.
    if (!sprite && m_ParentPage) sprite = m_ParentPage->FindSprite(spriteName, global);
    if (!sprite && global) sprite = GlobalResloader()->LoadSync(spriteName).As<engine::Sprite>();
    if (!sprite) Log::w("Not Find Sprite:" + spriteName);
    return sprite;
}

void AbstractPage::FindSpriteAsync(const std::string& spriteName,
                                   std::function<void(std::shared_ptr<engine::Sprite>)> callback, bool global) {
    // Picks the nearest page in the chain that has sprite data. Unlike FindSprite, the search then
    // stays with that page: a miss there neither climbs further nor tries a packaged sprite.
    AbstractPage* page = this;
    while (page->m_SpritesData.empty() && page->m_ParentPage) page = page->m_ParentPage.get();
    if (!page->m_SpritesData.empty()) {
        if (!page->m_SpritesHandler) page->m_SpritesHandler = std::make_unique<SpritesHandler>(page->m_SpritesData);
        auto sprite = page->m_SpritesHandler->FindSprite(spriteName);
        // Runs before FindSpriteAsync returns, and the sprite may be null.
        if (callback) callback(sprite);
        return;
    }
    if (!global) return;
    // No page in the chain has sprite data here, so `page` is the root. Its loader holds the
    // sprite, and the asking page's own release calls do not affect it.
    UIResLoader* loader = page->GlobalResloader();
    loader->Add2Load(spriteName, [spriteName, callback = std::move(callback)](bool ok, const ResAsset& asset) {
        // A failed load or a resource of another type is logged and the callback is not run, so
        // callers must not rely on being called back.
        if (!ok) {
            Log::w("Not Find Sprite:" + spriteName);
            return;
        }
        auto sprite = asset.As<engine::Sprite>();
        if (!sprite) {
            Log::e("Not Find Sprite:" + spriteName + " (the resource is not a sprite)");
            return;
        }
        if (callback) callback(sprite);
    });
    loader->LoadAsync();
}

AbstractPage* AbstractPage::GetPageById(int uiID) const {
    UIMgr* mgr = UIMgr::Current();
    return mgr ? mgr->FindPanelPage(GetParentPanelID(), uiID) : nullptr;
}

void AbstractPage::AttachPageById(int uiID, engine::Transform* parent, Run<AbstractPage*> listener, bool singleton) {
    UIMgr::S()->AttachPage(GetParentPanelID(), uiID, parent, std::move(listener), singleton);
}

void AbstractPage::OpenDependPanelById(int uiID, int sortIndexOffset, const UIArgs& args) {
    UIMgr::S()->OpenDependPanel(GetParentPanelID(), uiID, nullptr, sortIndexOffset, args);
}

void AbstractPage::CloseDependPanelById(int uiID) { UIMgr::S()->CloseDependPanel(GetParentPanelID(), uiID); }

void AbstractPage::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    if (const auto* list = uiprops::Find(props, "spritesData"); list && list->is_array()) {
        m_SpritesData.clear();
        for (const auto& path : *list) {
            if (!path.is_string()) {
                ctx.Fail("\"spritesData\" lists resource paths");
                return;
            }
            // A path that loads nothing is left out without failing the template.
            if (auto data = engine::Resources::Load<SpritesData>(path.get<std::string>()))
                m_SpritesData.push_back(std::move(data));
        }
    }
    uiprops::Read(props, "panelEventLogType", m_PanelEventLogType);
}

// ---- AbstractPanel ----

AbstractPanel::AbstractPanel(const AbstractPanel& o) : AbstractPage(o), m_HideMask(o.m_HideMask) {}

void AbstractPanel::set_hideMask(std::uint8_t mask) {
    if (mask == m_HideMask) return;
    m_HideMask = mask;
    // A nested panel keeps the new mask but does not ask the manager for a new sorting pass.
    if (IsRootPanel())
        if (UIMgr* mgr = UIMgr::Current()) mgr->SetPanelSortingOrderDirty();
}

void AbstractPanel::set_customVisibleFlag(bool flag) {
    if (flag == m_CustomVisibleFlag) return;
    // Stored before the manager is told, so a nested call with the same flag stops at the check
    // above.
    m_CustomVisibleFlag = flag;
    if (IsRootPanel()) {
        if (UIMgr* mgr = UIMgr::Current()) {
            mgr->SetPanelVisible(this, flag);
            mgr->SetPanelSortingOrderDirty();
        }
    }
}

void AbstractPanel::OnValidate() {
    if (!m_HasStart || !IsRootPanel()) return;
    if (UIMgr* mgr = UIMgr::Current()) {
        mgr->SetPanelVisible(this, m_CustomVisibleFlag);
        mgr->SetPanelSortingOrderDirty();
    }
}

void AbstractPanel::OnPanelOpen(bool /*firstOpen*/, const UIArgs& args) {
    m_LastOpenFrame = engine::Time::frameCount();
    // The event also goes to the pages inside the panel, so they are opened before
    // OnPanelOpen(args) runs. Only the panel gets the arguments; the parameter update comes last,
    // when the panel has taken them in.
    SendViewEvent(ViewEvent::OnPanelOpen, {});
    Guarded([this, &args] { OnPanelOpen(args); });
    SendViewEvent(ViewEvent::OnParamUpdate, {});
}

void AbstractPanel::OnPanelClose(bool /*destroy*/) { SendViewEvent(ViewEvent::OnPanelClose, {}); }

void AbstractPanel::SetSiblingIndexAndSortingOrder(int siblingIndex, int sortingOrder) {
    // With an unchanged order the sibling index is not applied either, even if it differs.
    // SetSortingOrderDirty forces the full pass.
    if (!m_IsOrderDirty && sortingOrder == m_SortingOrder) return;
    m_SortingOrder = sortingOrder;
    transform()->SetSiblingIndex(siblingIndex);
    UpdateCanvasSortingOrder();
}

void AbstractPanel::UpdateCanvasSortingOrder() {
    m_MaxSortingOrder = m_SortingOrder;
    // Inactive canvases are included, so one shown later already has its place.
    const auto canvases = gameObject()->GetComponentsInChildren<engine::Canvas>(true);
    int k = 0;
    for (engine::Canvas* canvas : canvases) {
        canvas->set_overrideSorting(true);
        canvas->set_pixelPerfect(false);
        canvas->set_sortingOrder(m_SortingOrder + k * UIMgr::CANVAS_OFFSET);
        ++k;
    }
    // The maximum lies one step above the last canvas: with order 100 and three canvases they get
    // 100, 100 + CANVAS_OFFSET and 100 + 2 * CANVAS_OFFSET, and the maximum is 100 + 3 *
    // CANVAS_OFFSET.
    m_MaxSortingOrder += static_cast<int>(canvases.size()) * UIMgr::CANVAS_OFFSET;
    SendViewEvent(ViewEvent::OnSortingLayerUpdate, {});
    // Observers run after the canvases are numbered, and only the active and enabled ones are
    // told.
    for (SortingOrderObserver* o : gameObject()->GetComponentsInChildren<SortingOrderObserver>(false))
        if (o->isActiveAndEnabled()) o->OnSortingOrderUpdate();
    m_IsOrderDirty = false;
}

void AbstractPanel::Start() {
    if (!IsRootPanel()) return;
    m_HasStart = true;
    // Carries the next SetSiblingIndexAndSortingOrder past its early return even if the order was
    // already given before Start.
    m_IsOrderDirty = true;
    if (UIMgr* mgr = UIMgr::Current()) mgr->SetPanelSortingOrderDirty();
}

void AbstractPanel::BeforDestroy() {
    if (!IsRootPanel()) return;
    if (UIMgr* mgr = UIMgr::Current()) mgr->OnPanelForceDestroy(this);
}

void AbstractPanel::OnViewEvent(ViewEvent e, const EventParams& args) {
    switch (e) {
        case ViewEvent::Action_ShowPanel:
        case ViewEvent::Action_HidePanel:
            // The event reaches each registered page under the root's id, nested panels included;
            // the root test lets only the stacked panel act. A nested page calling HideSelfPanel
            // therefore hides the whole root panel.
            if (IsRootPanel()) set_customVisibleFlag(e == ViewEvent::Action_ShowPanel);
            break;
        case ViewEvent::Action_ClosePanel:
            if (IsRootPanel())
                if (UIMgr* mgr = UIMgr::Current()) mgr->ClosePanel(this);
            break;
        default: AbstractPage::OnViewEvent(e, args); break;
    }
}

void AbstractPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPage::ReadProperties(props, ctx);
    // Starts from the current mask. The cast below keeps the low eight bits, so 258 would be
    // stored as 2.
    int mask = m_HideMask;
    uiprops::Read(props, "hideMask", mask);
    m_HideMask = static_cast<std::uint8_t>(mask);
}

void LuaPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    uiprops::Read(props, "luaScriptName", m_LuaSciptName);
}

void MyMaskPanel::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(props, ctx);
    uiprops::ReadRef(props, "bgImage", ctx, m_BgImage);
}

// The defaulted copy constructor copies the reference as it is, so a copy needs this step to have
// its image reference translated through the map.
void MyMaskPanel::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_BgImage); }

}  // namespace vantor
