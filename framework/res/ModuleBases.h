#pragma once
// The bases long-lived services are built from: a module manager (an actor that registers its
// modules by short type name), plain and engine-component modules, the start process (a module
// that runs an ordered list of execute nodes once and then removes itself) and the table module
// (reads the pre-load tables when it is added and re-reads the language table after a language
// switch).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/app/AbstractActor.h"
#include "framework/core/app/ExecuteNode.h"
#include "framework/res/TableMetaData.h"

namespace vantor {

// Marks a component as a module.
class IModule {
public:
    virtual ~IModule() = default;
};

class AbstractModuleMgr : public AbstractActor {
public:
    // The module registered under that short type name, or none.
    IModule* GetModule(const std::string& name) const;
    template <class T>
    T* GetModule(const std::string& name) const { return dynamic_cast<T*>(GetModule(name)); }

protected:
    // A module whose short type name is taken is refused with an error (it stays a component).
    void OnAddCom(ICom* com) override;
    void OnRemoveCom(ICom* com) override;
    virtual void OnModuleRegister(IModule*) {}

    std::map<std::string, IModule*> m_ModuleMgrMap;
};

class AbstractModule : public AbstractCom, public IModule {};
class AbstractMonoModule : public AbstractMonoCom, public IModule {};

class AbstractStartProcess : public AbstractMonoModule {
public:
    AbstractStartProcess() = default;
    // A copy of the component (scene cloning) starts without nodes of its own.
    AbstractStartProcess(const AbstractStartProcess& other) : AbstractMonoModule(other), m_OnProcessFinish(other.m_OnProcessFinish) {}
    AbstractStartProcess& operator=(const AbstractStartProcess&) = delete;

    void SetFinishListener(std::function<void()> listener) { m_OnProcessFinish = std::move(listener); }
    ExecuteNodeContainer* executeContainer() const { return m_ExecuteContainer.get(); }
    // 0 while there is no container.
    float totalSchedule() const { return m_ExecuteContainer ? m_ExecuteContainer->totalSchedule() : 0.0f; }
    // Appends a node (a missing one is ignored), creating the container on the first.
    void Append(std::shared_ptr<ExecuteNode> node);

protected:
    // The derived process appends its nodes here.
    virtual void InitExechuteContainer() {}
    // Logs, calls the finish listener once, then the process drops its nodes and removes
    // itself from its actor (right after the container's tick that ended it).
    virtual void OnAllExecuteNodeEnd();

    void OnComAwake() override { InitExechuteContainer(); }
    void OnComStart() override;
    void Update() override;

private:
    std::unique_ptr<ExecuteNodeContainer> m_ExecuteContainer;
    std::function<void()> m_OnProcessFinish;
    bool m_Ended = false;
};

class AbstractTableModule : public AbstractModule {
public:
    bool isTableLoadFinish() const { return m_IsTableLoadFinish; }
    // Reads the tables as one batch (a routine of the actor's object).
    void ReloadTable(std::vector<TDTableMetaData> tables, std::function<void()> callback);
    static std::string FormatTableName(const std::string& rawName, const std::string& key) { return rawName + "_" + key; }
    // Re-reads the current language's table; once it is published, re-translates the texts
    // under the UI root (AutoTranslation::ReTranslationAll) and sends
    // EngineEventID::OnLanguageTableSwitchFinish.
    void SwitchLanguage(int key);

protected:
    virtual void OnTableLoadFinish() {}
    // Fills TableConfig::preLoadTableArray.
    virtual void InitPreLoadTableMetaData() {}

    void OnComAwake() override;
    void OnComDestroy() override;

    bool m_IsTableLoadFinish = false;
    std::string m_CurrentLanguage;

private:
    void HandleTableLoadFinish();
    void OnLanguageSwitch(int key, const EventParams& args);
    void OnLanguageSwitchLoadFinish();

    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace vantor
