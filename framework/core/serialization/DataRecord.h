#pragma once
// Two small persistence facilities the game does not use at present: an item-count map that
// takes part in the saved data's change tracking (ItemPair, ItemPairHandler), and a string
// key-value store kept in one player-preference entry (DataRecord, DataRecord_Default).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/serialization/DataClass.h"

namespace vantor {

// One item count; serialised as {"a": id, "b": count}.
class ItemPair : public DataDirtyHandler {
public:
    int a = 0;  // item id
    int b = 0;  // count

    int GetItemID() const { return a; }
    void SetItemID(int id) { a = id; SetDataDirty(); }
    int GetItemCount() const { return b; }
    void SetItemCount(int count) { b = count; SetDataDirty(); }
    void AddItemCount(int delta) { b += delta; SetDataDirty(); }
    bool GetIsEmpty() const { return b <= 0; }
};
void to_json(nlohmann::json& j, const ItemPair& p);
void from_json(const nlohmann::json& j, ItemPair& p);

// A list of item counts with a lookup map built on first access; serialised as {"a": [...]}.
class ItemPairHandler : public DataDirtyHandler {
public:
    std::vector<std::shared_ptr<ItemPair>> a;

    // Builds the map on first call (the list walked from the last element to the first; a
    // duplicate id is logged and the later entry of the list wins).
    const std::map<int, std::shared_ptr<ItemPair>>& GetItemMap();
    ItemPair* GetItemPair(int id);
    int GetItemCount(int id);  // 0 for an unknown id; creates nothing
    void AddItemCount(int id, int delta);
    ItemPair* AddItemPair(int id);

private:
    bool m_MapBuilt = false;
    std::map<int, std::shared_ptr<ItemPair>> m_ItemMap;
};
void to_json(nlohmann::json& j, const ItemPairHandler& h);
void from_json(const nlohmann::json& j, ItemPairHandler& h);

class IDataRecord {
public:
    virtual ~IDataRecord() = default;
    virtual void Init() = 0;
    virtual void Reset() = 0;
    virtual void Save() = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) const = 0;
    virtual int GetInt(const std::string& key, int defaultValue) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void AddInt(const std::string& key, int offset) = 0;
};

// The store in the player preference "DataRecord": "|key:value" per cell. Separators inside
// keys and values are escaped with a backslash, so a value can never create or overwrite other
// keys; texts without "|", ":" or "\" keep their plain stored form.
class DataRecord_Default : public IDataRecord {
public:
    static constexpr const char* kPrefsKey = "DataRecord";

    struct RecordCell {
        std::string m_Key;
        std::string m_Value;
    };

    void Init() override { LoadFromFile(); }
    // Clears the map and reads the preference; false (one error line, empty map) for a piece
    // without ":" or a duplicate key.
    bool LoadFromFile();
    void Save() override;
    void Reset() override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    // A cell whose text is not a number is logged and reads as the default.
    int GetInt(const std::string& key, int defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetInt(const std::string& key, int value) override;
    void AddInt(const std::string& key, int offset) override;
    void OnApplicationQuit() { Save(); }
    static std::string GetLocalFilePath();

    // The stored text of the map (map order).
    std::string Serialize() const;
    bool isDirty() const { return m_IsMapDirty; }

private:
    const RecordCell* Find(const std::string& key) const;
    std::map<std::string, RecordCell> m_DataMap;
    bool m_IsMapDirty = false;
};

class DataRecord {
public:
    // The current store; on first use a DataRecord_Default, initialised.
    static IDataRecord& S();
    // Replaces the store; null is ignored.
    static void SetInstance(std::shared_ptr<IDataRecord> record);

private:
    static std::shared_ptr<IDataRecord>& Slot();
};

}  // namespace vantor
