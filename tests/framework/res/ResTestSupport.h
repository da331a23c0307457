#pragma once
// Shared pieces of the resource-layer tests: a log recorder and a pair of scratch folders that
// stand in for the persistent and the packaged data folders.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Guid.h"
#include "engine/base/PlatformLog.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/text/Log.h"
#include "framework/res/DataStreamReader.h"
#include "framework/res/FileMgr.h"
#include "framework/res/FilePath.h"
#include "support/LogCapture.h"

namespace restest {

using LogCapture = testsupport::LogCapture;

// A table row of two columns, "Id" (int) and "Name" (string), for table tests.
struct IdNameRow {
    int id = 0;
    std::string name;
    static const vantor::FieldHeadIndex& GetFieldHeadIndex() {
        static const vantor::FieldHeadIndex map{{"Id", 0}, {"Name", 1}};
        return map;
    }
    void ReadField(vantor::DataStreamReader& r, int field) {
        if (field == 0) id = r.ReadInt();
        else if (field == 1) name = r.ReadString();
        else r.SkipField();
    }
};

// Points the persistent and packaged folders at fresh scratch folders for one test.
class DataFolders {
public:
    DataFolders()
        : root_(engine::fs::Join(engine::Paths::TemporaryPath(), "res-test-" + engine::NewGuid())),
          persistent_(root_ + "/persistent"),
          packaged_(root_ + "/packaged") {
        engine::fs::CreateDirectories(persistent_);
        engine::fs::CreateDirectories(packaged_);
        engine::Paths::SetPersistentDataPath(persistent_);
        engine::Paths::SetPackagedDataPath(packaged_);
        vantor::FileMgr::S().ResetForTests();
    }
    ~DataFolders() {
        engine::fs::Remove(root_);
        engine::Paths::SetPersistentDataPath("");
        engine::Paths::SetPackagedDataPath("");
        vantor::FileMgr::S().ResetForTests();
    }
    DataFolders(const DataFolders&) = delete;
    DataFolders& operator=(const DataFolders&) = delete;

    const std::string& persistent() const { return persistent_; }
    const std::string& packaged() const { return packaged_; }
    const std::string& root() const { return root_; }
    // Writes a packaged file (relative to the packaged folder).
    void Packaged(const std::string& rel, const std::string& content) const {
        engine::fs::WriteAtomic(packaged_ + "/" + rel, content);
    }
    // Writes a file into the persistent "Res/" override folder.
    void Override(const std::string& rel, const std::string& content) const {
        engine::fs::WriteAtomic(persistent_ + "/Res/" + rel, content);
    }

private:
    std::string root_, persistent_, packaged_;
};

}  // namespace restest
