/*
 * Cuts names and folders out of path strings, and lists a folder tree by wildcard. The two name
 * functions work on the text alone, while GetFolderPath and GetFiles also ask the file system.
 */
#include "framework/res/PathHelper.h"

#include <algorithm>
#include <filesystem>

#include "framework/res/ResLog.h"

namespace vantor::PathHelper {
namespace {

namespace stdfs = std::filesystem;

// The pattern must cover the whole name, and case counts. A "*" either ends here or takes one more
// character and stays: for "*.txt" and "a.txt" it takes "a", then ".txt" matches literally.
bool Match(const char* p, const char* s) {
    if (*p == '\0') return *s == '\0';
    if (*p == '*') return Match(p + 1, s) || (*s != '\0' && Match(p, s + 1));
    if (*s == '\0') return false;
    return (*p == '?' || *p == *s) && Match(p + 1, s + 1);
}

void Collect(const stdfs::path& dir, const std::string& pattern, std::vector<std::string>& out) {
    std::vector<std::string> files;
    std::vector<stdfs::path> subs;
    std::error_code ec;
    // The error_code forms keep an unreadable folder from throwing; its listing just stops there.
    for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        // Folders are entered whatever their names are; the pattern applies to files only.
        if (it->is_directory(e2)) subs.push_back(it->path());
        else if (Match(pattern.c_str(), it->path().filename().string().c_str())) files.push_back(it->path().string());
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    std::sort(subs.begin(), subs.end());
    out.insert(out.end(), files.begin(), files.end());
    for (const auto& s : subs) Collect(s, pattern, out);
}

}  // namespace

std::string FileNameWithoutSuffix(const std::string& name) {
    auto pos = name.rfind('.');
    if (pos == std::string::npos || pos == 0) return name;
    return name.substr(0, pos);
}

std::string FullAssetPath2Name(const std::string& path) {
    std::string name = FileNameWithoutSuffix(path);
    auto pos = name.rfind('/');
    if (pos == std::string::npos || pos == 0) return name;
    return name.substr(pos + 1);
}

std::string GetFolderPath(const std::string& filePath) {
    std::error_code ec;
    stdfs::path p = stdfs::absolute(stdfs::path(filePath), ec);
    if (ec) p = stdfs::path(filePath);
    std::string folder = p.parent_path().string();
    // The parent of "/x" is "/" and gets no second slash; "/a/b.txt" gives "/a" and then "/a/".
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

std::vector<std::string> GetFiles(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!stdfs::is_directory(dir, ec)) {
        reslog::Error(">>>>>>>>>>>>>>>>>>> not a dir:" + dir);
        return out;
    }
    Collect(dir, pattern.empty() ? "*" : pattern, out);
    return out;
}

}  // namespace vantor::PathHelper
