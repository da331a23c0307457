/*
 * Builds the panel descriptors and keeps the process-wide registry of them in two function-local
 * static maps. The id map owns the descriptors and the name map only points at them, so a
 * descriptor is entered in both and the two are cleared together. Lookups return plain pointers
 * that stay valid until ClearForTests.
 */
#include "framework/ui/UIData.h"

#include "framework/core/text/Format.h"
#include "framework/core/text/Log.h"
#include "framework/res/PathHelper.h"

namespace vantor {

UIData::UIData(int pID, std::optional<std::type_index> pType, std::string pName, bool abMode)
    : UIData(pID, pType, std::move(pName), true, 0, abMode) {}

UIData::UIData(int pID, std::optional<std::type_index> pType, std::string pName, bool singleton, int cacheCount,
               bool abMode)
    : m_Name(std::move(pName)),
      m_UIID(pID),
      m_PanelClassType(pType),
      m_CacheCount(cacheCount),
      m_IsSingleton(singleton),
      m_IsABMode(abMode) {
    // Runs once, at construction, so name(), shortName() and fullPath() all see the reduced name.
    ProcessNameAsABMode();
}

void UIData::ProcessNameAsABMode() {
    if (m_IsABMode) m_Name = PathHelper::FullAssetPath2Name(m_Name);
}

std::string UIData::shortName() const {
    const auto slash = m_Name.rfind('/');
    // A name without a slash is returned whole; "UI/Bag/BagPanel" gives "BagPanel".
    return slash == std::string::npos ? m_Name : m_Name.substr(slash + 1);
}

std::string UIData::fullPath() const {
    if (m_IsABMode) return m_Name;
    const std::string prefix = prefixPath();
    return prefix.empty() ? m_Name : Format(prefix, m_Name);
}

std::unordered_map<int, std::shared_ptr<UIData>>& UIDataTable::Map() {
    static std::unordered_map<int, std::shared_ptr<UIData>> map;
    return map;
}

std::unordered_map<std::string, UIData*>& UIDataTable::NameMap() {
    static std::unordered_map<std::string, UIData*> map;
    return map;
}

void UIDataTable::Add(std::shared_ptr<UIData> data) {
    if (!data) return;
    if (Map().count(data->uiID())) {
        Log::w("Already Add UIData:" + std::to_string(data->uiID()));
        return;
    }
    // The registry's panels have distinct short names; a repeated one keeps the first in the
    // name index.
    NameMap().emplace(data->shortName(), data.get());
    // Has to come after the name index is filled, because the move leaves data empty.
    Map().emplace(data->uiID(), std::move(data));
}

UIData* UIDataTable::GetById(int id) {
    auto it = Map().find(id);
    return it == Map().end() ? nullptr : it->second.get();
}

UIData* UIDataTable::Get(const std::string& name) {
    auto it = NameMap().find(name);
    return it == NameMap().end() ? nullptr : it->second;
}

int UIDataTable::PanelName2UIID(const std::string& name) {
    const UIData* d = Get(name);
    // -1 stands for a name that is not registered.
    return d ? d->uiID() : -1;
}

void UIDataTable::ClearForTests() {
    // The pointers go before the descriptors they point at.
    NameMap().clear();
    Map().clear();
    s_IsABMode = false;
}

}  // namespace vantor
