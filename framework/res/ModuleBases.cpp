/*
 * Connects modules, start-up nodes and table reads to the life of the actor that owns them. The
 * manager indexes components that are also modules by short type name. The start process ticks its
 * node container until the end event, then drops it and leaves its actor. The table module runs
 * its reads as coroutines of its actor, once on awake and again after each language change event,
 * and their callbacks do nothing once the module is destroyed.
 */
#include "framework/res/ModuleBases.h"

#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/core/text/TypeName.h"
#include "framework/res/AutoTranslation.h"
#include "framework/res/LanguageTable.h"
#include "framework/res/TableMgr.h"

namespace vantor {

// ---- AbstractModuleMgr ------------------------------------------------------------------------

void AbstractModuleMgr::OnAddCom(ICom* com) {
    auto* module = dynamic_cast<IModule*>(com);
    if (!module) return;
    // typeid on a reference to a polymorphic object gives its real class, so the name is that of
    // the derived module and not "IModule".
    const IModule& ref = *module;
    const std::string name = ShortTypeName(typeid(ref));
    if (m_ModuleMgrMap.count(name) != 0) {
        Log::e("ModuleMgr Already Add Module:" + name);
        return;
    }
    m_ModuleMgrMap.emplace(name, module);
    OnModuleRegister(module);
}

void AbstractModuleMgr::OnRemoveCom(ICom* com) {
    auto* module = dynamic_cast<IModule*>(com);
    if (!module) return;
    // Searched by pointer and not by name: a module refused as a duplicate is not in the map, and
    // removing it must leave the entry of the module that holds the name.
    for (auto it = m_ModuleMgrMap.begin(); it != m_ModuleMgrMap.end(); ++it) {
        if (it->second == module) {
            m_ModuleMgrMap.erase(it);
            return;
        }
    }
}

IModule* AbstractModuleMgr::GetModule(const std::string& name) const {
    auto it = m_ModuleMgrMap.find(name);
    return it == m_ModuleMgrMap.end() ? nullptr : it->second;
}

// ---- AbstractStartProcess -----------------------------------------------------------------------

void AbstractStartProcess::Append(std::shared_ptr<ExecuteNode> node) {
    if (!node) return;
    if (!m_ExecuteContainer) m_ExecuteContainer = std::make_unique<ExecuteNodeContainer>();
    m_ExecuteContainer->Append(std::move(node));
}

void AbstractStartProcess::OnComStart() {
    if (!m_ExecuteContainer) return;
    // Subscribed before Start, so an end raised during Start is heard as well.
    m_ExecuteContainer->On_ExecuteContainerEndEvent += Run<>::Handler(this, &AbstractStartProcess::OnAllExecuteNodeEnd);
    m_ExecuteContainer->Start();
}

void AbstractStartProcess::Update() {
    if (!m_ExecuteContainer) return;
    m_ExecuteContainer->Update();
    if (!m_Ended) return;
    // The container is dropped only once its own tick is over.
    m_ExecuteContainer.reset();
    // The last step, so nothing here relies on the component once its actor has let it go.
    if (AbstractActor* owner = actor()) owner->RemoveCom(static_cast<ICom*>(this));
}

void AbstractStartProcess::OnAllExecuteNodeEnd() {
    if (m_Ended) return;
    Log::i("#BaseStartProcess: OnAllExecuteNodeEnd");
    if (m_ExecuteContainer)
        m_ExecuteContainer->On_ExecuteContainerEndEvent -= Run<>::Handler(this, &AbstractStartProcess::OnAllExecuteNodeEnd);
    // Set before the listener is called, so an end raised again from inside it returns at the top
    // and the listener runs once.
    m_Ended = true;
    if (m_OnProcessFinish) m_OnProcessFinish();
}

// ---- AbstractTableModule ------------------------------------------------------------------------

void AbstractTableModule::OnComAwake() {
    // Runs first so that the derived module has filled its pre-load list before PreReadAll is
    // called.
    InitPreLoadTableMetaData();
    m_IsTableLoadFinish = false;
    // The read can finish after the module is gone. OnComDestroy resets m_Alive, lock() then gives
    // null, and the callback returns without touching `this`.
    std::weak_ptr<bool> alive = m_Alive;
    if (AbstractActor* owner = actor()) {
        owner->StartCoroutine(TableMgr::S().PreReadAll([this, alive] {
            if (alive.lock()) HandleTableLoadFinish();
        }));
    }
    EventSystem::S().Register(EngineEventID::OnLanguageChange, OnEvent(this, &AbstractTableModule::OnLanguageSwitch));
}

void AbstractTableModule::OnComDestroy() {
    EventSystem::S().UnRegister(EngineEventID::OnLanguageChange, OnEvent(this, &AbstractTableModule::OnLanguageSwitch));
    m_Alive.reset();
}

void AbstractTableModule::HandleTableLoadFinish() {
    // The hook runs before the flag is set, so isTableLoadFinish() is still false inside it. After
    // a language switch the flag is set first, and listeners of the finish event see true.
    OnTableLoadFinish();
    m_IsTableLoadFinish = true;
}

void AbstractTableModule::OnLanguageSwitch(int key, const EventParams&) { SwitchLanguage(key); }

// The number is ignored: the file follows from the prefix held by TDLanguageTable, which must
// therefore be set before this call.
void AbstractTableModule::SwitchLanguage(int) {
    std::vector<TDTableMetaData> list{TDLanguageTable::GetLanguageMetaData()};
    m_IsTableLoadFinish = false;
    std::weak_ptr<bool> alive = m_Alive;
    if (AbstractActor* owner = actor()) {
        owner->StartCoroutine(TableMgr::S().ReadAll(std::move(list), [this, alive] {
            if (alive.lock()) OnLanguageSwitchLoadFinish();
        }));
    }
}

void AbstractTableModule::OnLanguageSwitchLoadFinish() {
    m_IsTableLoadFinish = true;
    Log::i("OnLanguageSwitchLoadFinish.");
    // The new table is published by now (the read commits before its callback), so open panels
    // can take their texts from it.
    AutoTranslation::ReTranslationAll();
    EventSystem::S().Send(EngineEventID::OnLanguageTableSwitchFinish);
}

void AbstractTableModule::ReloadTable(std::vector<TDTableMetaData> tables, std::function<void()> callback) {
    // The callback is passed on without the m_Alive check, so what it captures must stay valid
    // until the read ends. Without an actor there is neither a read nor a callback.
    if (AbstractActor* owner = actor()) owner->StartCoroutine(TableMgr::S().ReadAll(std::move(tables), std::move(callback)));
}

}  // namespace vantor
