#pragma once
// A fresh, empty folder for one test under the system's temporary folder, removed with
// everything in it afterwards. The one temporary-folder helper of the tests.
#include <string>

#include "engine/base/Guid.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"

namespace testsupport {

class TempFolder {
public:
    TempFolder() : path_(engine::fs::Join(engine::Paths::TemporaryPath(), "test-" + engine::NewGuid())) {
        engine::fs::CreateDirectories(path_);
    }
    ~TempFolder() { engine::fs::Remove(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return engine::fs::Join(path_, rel); }

private:
    std::string path_;
};

}  // namespace testsupport
