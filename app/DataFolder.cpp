/*
 * Makes sure the folder exists, then tests writing with a real temporary file, and reports the
 * first step that fails through `problem`.
 */
#include "app/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace gin {

bool CheckDataFolder(const std::string& folder, std::string& problem) {
    namespace stdfs = std::filesystem;
    std::error_code ec;
    if (!stdfs::is_directory(folder, ec)) {
        if (stdfs::exists(folder, ec)) {
            problem = "\"" + folder + "\" is not a folder";
            return false;
        }
        stdfs::create_directories(folder, ec);
        if (ec || !stdfs::is_directory(folder)) {
            problem = "cannot create \"" + folder + "\": " + (ec ? ec.message() : std::string("not a folder"));
            return false;
        }
    }
    std::string probe = (stdfs::path(folder) / ".write-check-XXXXXX").string();
    // mkstemp replaces the X's in place, so it needs a writable, null-terminated buffer; the
    // unlink then uses the name it chose. The file is newly created, so no saved file is
    // overwritten.
    std::vector<char> name(probe.begin(), probe.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        problem = "cannot write in \"" + folder + "\": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(name.data());
    return true;
}

}  // namespace gin
