#include "framework/res/SafePath.h"

#include <filesystem>

namespace vantor::SafePath {

namespace {

namespace stdfs = std::filesystem;

bool SafeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/';
}

stdfs::path Resolved(const std::string& p) {
    std::error_code ec;
    stdfs::path out = stdfs::weakly_canonical(stdfs::path(p), ec);
    if (ec) return stdfs::path(p).lexically_normal();
    return out.lexically_normal();
}

}  // namespace

bool IsSafeRelativeName(std::string_view name) {
    if (name.empty()) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = name.find('/', start);
        const std::string_view seg = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!SafeChar(c)) return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool IsInside(const std::string& root, const std::string& path) {
    if (root.empty() || path.empty()) return false;
    const stdfs::path r = Resolved(root);
    const stdfs::path p = Resolved(path);
    auto ri = r.begin(), pi = p.begin();
    for (; ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // the trailing empty element of "dir/"
        if (pi == p.end() || *ri != *pi) return false;
    }
    for (; pi != p.end(); ++pi)
        if (!pi->empty()) return true;  // at least one element below the root
    return false;
}

std::optional<std::string> Under(const std::string& root, std::string_view name) {
    if (!IsSafeRelativeName(name) || root.empty()) return std::nullopt;
    std::string path = root;
    if (path.back() != '/') path.push_back('/');
    path.append(name);
    if (!IsInside(root, path)) return std::nullopt;
    return path;
}

}  // namespace vantor::SafePath
