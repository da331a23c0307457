#include "framework/core/serialization/DataRecord.h"

#include "engine/fs/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/extensions/CustomExtensions.h"
#include "framework/core/text/Log.h"
#include "framework/core/numbers/NumberParse.h"

namespace vantor {

void to_json(nlohmann::json& j, const ItemPair& p) { j = {{"a", p.a}, {"b", p.b}}; }
void from_json(const nlohmann::json& j, ItemPair& p) {
    p.a = j.value("a", 0);
    p.b = j.value("b", 0);
}

void to_json(nlohmann::json& j, const ItemPairHandler& h) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : h.a)
        if (p) list.push_back(*p);
    j = {{"a", list}};
}
void from_json(const nlohmann::json& j, ItemPairHandler& h) {
    h.a.clear();
    if (auto it = j.find("a"); it != j.end() && it->is_array())
        for (const auto& e : *it) {
            auto p = std::make_shared<ItemPair>();
            from_json(e, *p);
            h.a.push_back(std::move(p));
        }
}

const std::map<int, std::shared_ptr<ItemPair>>& ItemPairHandler::GetItemMap() {
    if (!m_MapBuilt) {
        m_MapBuilt = true;
        for (auto it = a.rbegin(); it != a.rend(); ++it) {
            if (!*it) continue;
            (*it)->SetDirtyRecorder(m_Recorder);
            if (!m_ItemMap.emplace((*it)->a, *it).second)
                Log::e("[ItemPairHandler] duplicate item id {0} in the saved list", (*it)->a);
        }
    }
    return m_ItemMap;
}

ItemPair* ItemPairHandler::GetItemPair(int id) {
    const auto& map = GetItemMap();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.get();
}

int ItemPairHandler::GetItemCount(int id) {
    ItemPair* p = GetItemPair(id);
    return p ? p->GetItemCount() : 0;
}

void ItemPairHandler::AddItemCount(int id, int delta) {
    ItemPair* p = GetItemPair(id);
    if (!p) p = AddItemPair(id);
    p->AddItemCount(delta);
}

ItemPair* ItemPairHandler::AddItemPair(int id) {
    GetItemMap();
    auto p = std::make_shared<ItemPair>();
    p->SetDirtyRecorder(m_Recorder);
    p->a = id;
    a.push_back(p);
    m_ItemMap[id] = p;
    SetDataDirty();
    return p.get();
}

// ---- the key-value store ----

namespace {
void AppendEscaped(std::string& out, std::string_view text, bool escapeColon) {
    for (char c : text) {
        if (c == '\\' || c == '|' || (escapeColon && c == ':')) out.push_back('\\');
        out.push_back(c);
    }
}
}  // namespace

std::string DataRecord_Default::Serialize() const {
    std::string out;
    for (const auto& [key, cell] : m_DataMap) {
        out.push_back('|');
        AppendEscaped(out, cell.m_Key, true);
        out.push_back(':');
        AppendEscaped(out, cell.m_Value, false);
    }
    return out;
}

bool DataRecord_Default::LoadFromFile() {
    m_DataMap.clear();
    const std::string text = engine::PlayerPrefs::GetString(kPrefsKey, "");
    // Split at unescaped "|"; in each piece the key ends at the first unescaped ":".
    std::string key, value;
    bool inValue = false, escaped = false, any = false;
    auto finish = [&]() -> bool {
        if (!any) return true;
        if (!inValue) {
            Log::e("[DataRecord] stored piece without ':' ({0}); the store starts empty", key);
            return false;
        }
        if (m_DataMap.count(key)) {
            Log::e("[DataRecord] duplicate key {0}; the store starts empty", key);
            return false;
        }
        m_DataMap[key] = RecordCell{key, value};
        return true;
    };
    for (char c : text) {
        if (escaped) {
            (inValue ? value : key).push_back(c);
            escaped = false;
            any = true;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '|') {
            if (!finish()) { m_DataMap.clear(); return false; }
            key.clear(); value.clear(); inValue = false; any = false;
        } else if (c == ':' && !inValue) {
            inValue = true;
            any = true;
        } else {
            (inValue ? value : key).push_back(c);
            any = true;
        }
    }
    if (!finish()) { m_DataMap.clear(); return false; }
    return true;
}

void DataRecord_Default::Save() {
    if (!m_IsMapDirty) return;
    engine::PlayerPrefs::SetString(kPrefsKey, Serialize());
    engine::PlayerPrefs::Save();
    m_IsMapDirty = false;
}

void DataRecord_Default::Reset() {
    m_DataMap.clear();
    m_IsMapDirty = true;
}

const DataRecord_Default::RecordCell* DataRecord_Default::Find(const std::string& key) const {
    auto it = m_DataMap.find(key);
    return it == m_DataMap.end() ? nullptr : &it->second;
}

bool DataRecord_Default::GetBool(const std::string& key, bool defaultValue) const {
    const RecordCell* c = Find(key);
    return c ? c->m_Value == "1" : defaultValue;
}

std::string DataRecord_Default::GetString(const std::string& key, const std::string& defaultValue) const {
    const RecordCell* c = Find(key);
    return c ? c->m_Value : defaultValue;
}

float DataRecord_Default::GetFloat(const std::string& key, float defaultValue) const {
    const RecordCell* c = Find(key);
    if (!c) return defaultValue;
    return c->m_Value.empty() ? 0.0f : CustomExtensions::Parse2Float(c->m_Value);
}

int DataRecord_Default::GetInt(const std::string& key, int defaultValue) const {
    const RecordCell* c = Find(key);
    if (!c) return defaultValue;
    if (c->m_Value.empty()) return 0;
    int32_t v = 0;
    if (!TryParseInt32(c->m_Value, v)) {
        Log::e("[DataRecord] the value of {0} is not an integer: {1}", key, c->m_Value);
        return defaultValue;
    }
    return v;
}

void DataRecord_Default::SetString(const std::string& key, const std::string& value) {
    auto& cell = m_DataMap[key];
    cell.m_Key = key;
    cell.m_Value = value;
    m_IsMapDirty = true;
}

void DataRecord_Default::SetBool(const std::string& key, bool value) { SetString(key, value ? "1" : "0"); }
void DataRecord_Default::SetFloat(const std::string& key, float value) { SetString(key, GeneralText(value)); }
void DataRecord_Default::SetInt(const std::string& key, int value) { SetString(key, std::to_string(value)); }

void DataRecord_Default::AddInt(const std::string& key, int offset) {
    const RecordCell* c = Find(key);
    int current = 0;
    if (c && !c->m_Value.empty() && !TryParseInt32(c->m_Value, current)) {
        Log::e("[DataRecord] the value of {0} is not an integer: {1}", key, c->m_Value);
        return;
    }
    SetInt(key, current + offset);
}

std::string DataRecord_Default::GetLocalFilePath() { return engine::Paths::PersistentDataPath() + "/Record/dataRecord.bin"; }

std::shared_ptr<IDataRecord>& DataRecord::Slot() {
    static auto* slot = new std::shared_ptr<IDataRecord>();
    return *slot;
}

IDataRecord& DataRecord::S() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_shared<DataRecord_Default>();
        slot->Init();
    }
    return *slot;
}

void DataRecord::SetInstance(std::shared_ptr<IDataRecord> record) {
    if (record) Slot() = std::move(record);
}

}  // namespace vantor
