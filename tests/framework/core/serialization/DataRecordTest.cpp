/*
 * Checks a key-value store kept as one string in the player preferences, and a handler that counts
 * items by id. Store tests write through one object and read through a second, so values have to
 * pass through the stored text. The preferences outlast each object, so the fixture empties them
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/PlatformLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/serialization/DataRecord.h"

using namespace vantor;

class DataRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetFolder(::testing::TempDir() + "/datarecord-prefs");
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_F(DataRecordTest, StoredFormRoundTripsAndSaveWritesOnlyChanges) {
    DataRecord_Default store;
    store.Init();
    store.Save();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("DataRecord")) << "nothing changed, nothing written";

    store.SetBool("k", true);
    // Adding to an absent key starts from zero, so n becomes 3.
    store.AddInt("n", 3);
    store.SetFloat("f", 1.5f);
    store.Save();
    // Each entry is a bar, the key, a colon and the value. Keys come out sorted, not in the order
    // they were set, and true is stored as 1.
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataRecord"), "|f:1.5|k:1|n:3");

    DataRecord_Default fresh;
    fresh.Init();
    EXPECT_TRUE(fresh.GetBool("k", false));
    EXPECT_EQ(fresh.GetInt("n", 0), 3);
    EXPECT_FLOAT_EQ(fresh.GetFloat("f", 0), 1.5f);
    EXPECT_EQ(fresh.GetString("absent", "dflt"), "dflt");
}

TEST_F(DataRecordTest, ValuesCannotCreateOrOverwriteOtherKeys) {
    DataRecord_Default store;
    // Written without escaping, this value would read back as a second entry that sets admin to 1.
    store.SetString("name", "x|admin:1");
    store.SetString("a:b", "c\\d");
    store.SetInt("admin", 0);
    store.Save();
    DataRecord_Default fresh;
    ASSERT_TRUE(fresh.LoadFromFile());
    EXPECT_EQ(fresh.GetString("name", ""), "x|admin:1");
    EXPECT_EQ(fresh.GetString("a:b", ""), "c\\d");
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(fresh.GetInt("admin", -1), 0);
}

TEST_F(DataRecordTest, DamagedStoreStartsEmptyAndBadNumbersReadAsDefault) {
    engine::PlatformLog::SetEchoToStderr(false);
    // One text has an entry without a colon, the other names a key twice. Either one rejects the
    // whole store, so not even the first k is kept.
    for (const char* bad : {"|novalue", "|k:1|k:2"}) {
        engine::PlayerPrefs::SetString("DataRecord", bad);
        DataRecord_Default store;
        EXPECT_FALSE(store.LoadFromFile()) << bad;
        EXPECT_EQ(store.GetString("k", "none"), "none");
    }
    // The text itself is well formed, so loading succeeds; the value is found not to be a number
    // only when GetInt asks for it.
    engine::PlayerPrefs::SetString("DataRecord", "|n:abc");
    DataRecord_Default store;
    ASSERT_TRUE(store.LoadFromFile());
    EXPECT_EQ(store.GetInt("n", 7), 7);
    engine::PlatformLog::SetEchoToStderr(true);
}

TEST(ItemPairHandlerTest, CountsAndTheChangedFlag) {
    DataDirtyRecorder recorder;
    ItemPairHandler h;
    // The handler is given a pointer to the recorder, which is declared first and so outlives it.
    h.SetDirtyRecorder(&recorder);
    EXPECT_EQ(h.GetItemCount(5), 0);
    EXPECT_TRUE(h.a.empty()) << "an unknown id creates nothing";
    EXPECT_FALSE(recorder.GetIsDirty());
    h.AddItemCount(5, 2);
    h.AddItemCount(5, 1);
    EXPECT_EQ(h.GetItemCount(5), 3);
    EXPECT_TRUE(recorder.GetIsDirty());
    nlohmann::json j = h;
    // The two additions for id 5 merge into one pair with 2 + 1 = 3.
    EXPECT_EQ(j.dump(), R"({"a":[{"a":5,"b":3}]})");
    ItemPairHandler back = j.get<ItemPairHandler>();
    EXPECT_EQ(back.GetItemCount(5), 3);
}
