#pragma once
// The panel registry: one descriptor per UI id telling the panel manager where the panel's
// template is, whether only one instance may be open, how many closed instances it keeps for
// reuse, and which panel class the template must carry. The game fills it once at start-up.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <optional>

#include "framework/ui/UIDefine.h"

namespace vantor {

class UIData {
public:
    // Asset-bundle descriptors keep only the asset name of `pName` (its last path segment
    // without suffix).
    UIData(int pID, std::optional<std::type_index> pType, std::string pName, bool abMode);
    UIData(int pID, std::optional<std::type_index> pType, std::string pName, bool singleton, int cacheCount,
           bool abMode);
    virtual ~UIData() = default;

    const std::string& name() const { return m_Name; }
    int uiID() const { return m_UIID; }
    // The panel class the template must carry; none means no check.
    const std::optional<std::type_index>& panelClassType() const { return m_PanelClassType; }
    bool isSingleton() const { return m_IsSingleton; }
    bool isABMode() const { return m_IsABMode; }
    // The allowance plus its temporary addition.
    int cacheCount() const { return m_CacheCount + m_ShortCacheCount; }
    int shortCacheCount() const { return m_ShortCacheCount; }
    void set_shortCacheCount(int v) { m_ShortCacheCount = v; }
    // The text after the last '/' of the name.
    std::string shortName() const;
    // The asset name in asset-bundle mode, else the prefix format applied to the name.
    virtual std::string fullPath() const;
    virtual std::string prefixPath() const { return ""; }

protected:
    void ProcessNameAsABMode();

private:
    std::string m_Name;
    int m_UIID;
    std::optional<std::type_index> m_PanelClassType;
    int m_CacheCount = 0;
    int m_ShortCacheCount = 0;
    bool m_IsSingleton = true;
    bool m_IsABMode = false;
};

class PanelData : public UIData {
public:
    using UIData::UIData;
    static inline std::string PREFIX_PATH;
    std::string prefixPath() const override { return PREFIX_PATH; }
};

// Pages are never singletons and keep nothing cached.
class PageData : public UIData {
public:
    PageData(int pID, std::optional<std::type_index> pType, std::string pName, bool abMode)
        : UIData(pID, pType, std::move(pName), false, -1, abMode) {}
    static inline std::string PREFIX_PATH;
    std::string prefixPath() const override { return PREFIX_PATH; }
};

class UIDataTable {
public:
    template <class E>
    static void AddPanelData(E uiID, std::optional<std::type_index> pType, const std::string& pName,
                             bool singleton, int cacheCount) {
        Add(std::make_shared<PanelData>(ToUIID(uiID), pType, pName, singleton, cacheCount, s_IsABMode));
    }
    template <class E>
    static void AddPageData(E uiID, std::optional<std::type_index> pType, const std::string& pName) {
        Add(std::make_shared<PageData>(ToUIID(uiID), pType, pName, s_IsABMode));
    }
    // A second descriptor of a UI id is refused with the warning "Already Add UIData:" + id.
    static void Add(std::shared_ptr<UIData> data);

    template <class E>
    static UIData* Get(E uiID) {
        return GetById(ToUIID(uiID));
    }
    static UIData* Get(const std::string& name);
    static UIData* Get(const char* name) { return Get(std::string(name)); }
    static int PanelName2UIID(const std::string& name);

    static void SetABMode(bool abMode) { s_IsABMode = abMode; }
    static bool abMode() { return s_IsABMode; }
    static size_t count() { return Map().size(); }
    // Tests: an empty registry in packaged-resource mode.
    static void ClearForTests();

private:
    static UIData* GetById(int id);
    static std::unordered_map<int, std::shared_ptr<UIData>>& Map();
    static std::unordered_map<std::string, UIData*>& NameMap();
    static inline bool s_IsABMode = false;
};

}  // namespace vantor
