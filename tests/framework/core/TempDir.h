#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <atomic>
#include <string>
#include <unistd.h>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"

namespace vantor::test {

class TempDir {
public:
    TempDir() {
        static std::atomic<int> n{0};
        path_ = engine::fs::Join(engine::Paths::TemporaryPath(),
                                 "fwa-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        engine::fs::Remove(path_);
        engine::fs::CreateDirectories(path_);
    }
    ~TempDir() { engine::fs::Remove(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return engine::fs::Join(path_, rel); }

private:
    std::string path_;
};

}  // namespace vantor::test
