#pragma once
// Shared pieces of the game-data tests: reading the packaged tables of the repository, and a
// log recorder.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "engine/fs/Paths.h"
#include "framework/core/text/Log.h"
#include "framework/res/FileMgr.h"
#include "support/LogCapture.h"

namespace datatest {

// Makes the repository's assets/ folder the packaged data folder while it lives.
class RepoAssets {
public:
    RepoAssets() {
        engine::Paths::SetPackagedDataPath(std::string(GIN_SOURCE_DIR) + "/assets");
        vantor::FileMgr::S().ResetForTests();
    }
    ~RepoAssets() {
        engine::Paths::SetPackagedDataPath("");
        vantor::FileMgr::S().ResetForTests();
    }
    // The packaged file's bytes; fails the test when it is missing.
    static vantor::Bytes Table(const std::string& name) {
        auto bytes = vantor::FileMgr::S().ReadSync("config/" + name + ".txt");
        EXPECT_TRUE(bytes.has_value()) << name;
        return bytes ? *bytes : vantor::Bytes();
    }
};

using LogCapture = testsupport::LogCapture;

}  // namespace datatest
