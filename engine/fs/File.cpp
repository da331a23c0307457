/*
 * Wraps POSIX calls and std::filesystem for whole-file reads, atomic replacement, appending,
 * listing and removal, with failures told through return values and mostly a log line. WriteAtomic
 * is the core: it fills a temporary file beside the target, syncs it, then renames it over the
 * target, so readers see either the old or the new content. Names of temporaries in use are shared
 * in g_liveTemps, which keeps RemoveStaleTemporaries from deleting a file that another thread is
 * writing. A hook, shared under its own mutex, can interrupt a write at each step to imitate
 * failures and crashes.
 */
#include "engine/fs/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/base/PlatformLog.h"

namespace engine::fs {

namespace stdfs = std::filesystem;

namespace {

// Guards g_hook just while it is copied or replaced. The hook itself is called without the lock,
// so it may call SetWriteHook.
std::mutex g_hookMutex;
WriteHook g_hook;

void LogFailure(std::string_view op, const std::string& path, const std::string& reason) {
    std::string line = "File ";
    line += op;
    line += " failed for \"";
    line += path;
    line += "\": ";
    line += reason;
    PlatformLog::Error(line);
}

std::string Errno(int err) { return std::strerror(err); }

// write may accept fewer bytes than asked: if 4 of 10 go out, the loop goes on with the remaining
// 6. A signal that interrupts the call leads to a retry. On false, errno still holds the cause for
// the caller to report.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The folder part of a path ("." for a bare name), used for the temporary file and its sync.
std::string ParentOf(const std::string& path) {
    const stdfs::path p(path);
    const stdfs::path parent = p.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The temporaries of writes in progress, which a sweep must not remove.
std::mutex g_liveMutex;
// Holds full paths as Join(dir, name) spells them. The sweep compares strings, so both sides have
// to build the path the same way.
std::set<std::string> g_liveTemps;

// The umask is read from the process's status: setting it to read it back would race with other
// threads creating files.
mode_t NewFileMode() {
    // Worked out once, on the first call, and kept for the life of the process; a later umask
    // change has no effect here.
    const mode_t mode = [] {
        // Used when the status file cannot be opened or has no Umask line.
        mode_t mask = 022;
        if (FILE* f = std::fopen("/proc/self/status", "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, f) != nullptr) {
                unsigned int m = 0;
                if (std::sscanf(line, "Umask: %o", &m) == 1) {
                    mask = static_cast<mode_t>(m);
                    break;
                }
            }
            std::fclose(f);
        }
        // Clears the masked bits: 0666 with mask 022 gives 0644, with 077 it gives 0600.
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

// ".<name>.tmp-" followed by exactly the six characters mkstemp fills in.
bool IsTemporaryOf(const std::string& entry, const std::string& prefix) {
    // For "save.json" the prefix is ".save.json.tmp-" with 15 characters, so just names of 21
    // characters can match, and a file such as ".save.json.tmp-old" is left alone.
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

// Returns how many files were deleted. A folder that cannot be read yields 0 without a log line.
int RemoveStaleTemporaries(const std::string& path) {
    const stdfs::path target(path);
    const std::string dir = ParentOf(path);
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    std::error_code ec;
    int removed = 0;
    // Names are gathered first and deleted afterwards, so the folder is not changed while it is
    // being iterated.
    std::vector<std::string> stale;
    for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ec2;
        if (IsTemporaryOf(name, prefix) && it->is_regular_file(ec2)) stale.push_back(Join(dir, name));
    }
    // Taken after the scan. WriteAtomic creates and registers a temporary under this same lock, so
    // a live file found by the scan is already in g_liveTemps by now. If its write has since
    // finished, unlink finds nothing and it is not counted.
    std::lock_guard<std::mutex> lock(g_liveMutex);
    for (const auto& f : stale) {
        if (g_liveTemps.count(f) == 0 && ::unlink(f.c_str()) == 0) ++removed;
    }
    return removed;
}

// Copies are entries in the target's folder whose name is the file name, the marker and at least
// one more character. With path "save.json" and marker ".bak", "save.json.bak1" counts but
// "save.json.bak" does not. A keep of 0 removes all copies.
void KeepNewestCopies(const std::string& path, std::string_view marker, size_t keep) {
    const std::string dir = ParentOf(path);
    const std::string prefix = stdfs::path(path).filename().string() + std::string(marker);
    struct Copy { stdfs::file_time_type time; std::string path; };
    std::vector<Copy> copies;
    std::error_code ec;
    for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code ec2;
        const auto time = stdfs::last_write_time(it->path(), ec2);
        // A copy whose time cannot be read counts as the oldest, so it is among the first to go.
        copies.push_back({ec2 ? stdfs::file_time_type::min() : time, it->path().string()});
    }
    if (copies.size() <= keep) return;
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // Newest first, with equal times settled by the path in descending order so that the
        // result does not depend on directory order. For times 5, 3, 9 and keep 2, the order is 9,
        // 5, 3 and the copy with time 3 is removed.
        return a.time != b.time ? a.time > b.time : a.path > b.path;
    });
    for (size_t i = keep; i < copies.size(); ++i) Remove(copies[i].path);
}

// An error while checking, such as a folder that may not be entered, gives the same false as a
// missing file.
bool Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::is_directory(path, ec);
}

// On false, out is empty. A partly read file is never handed back.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // A missing file is an ordinary answer for callers that probe for one, so it is not
        // logged.
        if (err != ENOENT) LogFailure("read", path, Errno(err));
        return false;
    }
    struct stat st {};
    // Opening a folder read-only succeeds, so the file type has to be checked separately.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        LogFailure("read", path, S_ISDIR(st.st_mode) ? std::string("is a directory") : Errno(err));
        return false;
    }
    // The size is just a hint to avoid reallocations. The loop reads until end of file, so a file
    // that grows or shrinks meanwhile is still handled.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may overwrite errno.
            const int err = errno;
            ::close(fd);
            out.clear();
            LogFailure("read", path, Errno(err));
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

bool ReadText(const std::string& path, std::string& out) {
    out.clear();
    std::vector<uint8_t> bytes;
    if (!ReadBytes(path, bytes)) return false;
    size_t start = 0;
    // Drops a leading UTF-8 byte order mark, so that parsers see the text itself: EF BB BF 41
    // yields "A".
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    out.assign(reinterpret_cast<const char*>(bytes.data()) + start, bytes.size() - start);
    return true;
}

// Until the rename, a failure leaves the target as it was. Missing parent folders are created
// first.
bool WriteAtomic(const std::string& path, std::string_view data) {
    if (path.empty()) {
        LogFailure("write", path, "empty path");
        return false;
    }
    const std::string dir = ParentOf(path);
    if (!CreateDirectories(dir)) return false;

    // One look at the hook for the whole write: without one the steps are not interrupted, and
    // the content goes out in a single write call.
    WriteHook hook;
    {
        std::lock_guard<std::mutex> lock(g_hookMutex);
        hook = g_hook;
    }
    // Without a hook each step continues. Any other answer ends the write with false.
    auto ask = [&](WriteStep step) { return hook ? hook(step, path) : WriteAction::Continue; };
    WriteAction act = ask(WriteStep::CreateTemp);
    if (act != WriteAction::Continue) {
        LogFailure("write", path, std::string("interrupted at ") + ToString(WriteStep::CreateTemp));
        return false;
    }

    // Clears what earlier interrupted writes to this same target left behind.
    RemoveStaleTemporaries(path);
    // A hidden, unique name in the same folder, so that the rename stays on one file system.
    std::string tmp = Join(dir, "." + stdfs::path(path).filename().string() + ".tmp-XXXXXX");
    // mkostemp overwrites the six X characters in place, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> tmpl(tmp.begin(), tmp.end());
    tmpl.push_back('\0');
    int fd = -1;
    {
        // Created and registered under one lock, so that a sweep never sees it unregistered.
        std::lock_guard<std::mutex> lock(g_liveMutex);
        fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd >= 0) g_liveTemps.insert(tmpl.data());
    }
    if (fd < 0) {
        LogFailure("write", path, "cannot create temporary file: " + Errno(errno));
        return false;
    }
    tmp.assign(tmpl.data());
    // Takes the name out of g_liveTemps on every return below, including a simulated crash, whose
    // leftover a later sweep may then delete. It refers to tmp, so tmp must keep its value from
    // here on.
    struct Unregister {
        const std::string& name;
        ~Unregister() {
            std::lock_guard<std::mutex> lock(g_liveMutex);
            g_liveTemps.erase(name);
        }
    } unregister{tmp};
    // mkstemp makes the file private (0600); the target gets what a newly created file would.
    ::fchmod(fd, NewFileMode());

    bool fdOpen = true;
    // Common exit for failures up to the rename. It closes the descriptor if still open and
    // deletes the temporary, except for Crash, where the file stays behind as it would after a
    // killed process. An empty reason is logged as an interruption at the step.
    auto abandon = [&](WriteStep step, WriteAction how, const std::string& reason) {
        if (fdOpen) ::close(fd);
        fdOpen = false;
        if (how != WriteAction::Crash) ::unlink(tmp.c_str());
        LogFailure("write", path, reason.empty() ? std::string("interrupted at ") + ToString(step) : reason);
        return false;
    };

    // With a hook the content is written in two halves, so that a test can stop between them.
    const size_t half = hook ? data.size() / 2 : data.size();
    if ((act = ask(WriteStep::WriteHalf)) != WriteAction::Continue) return abandon(WriteStep::WriteHalf, act, {});
    // The error text is built before abandon runs, so its close and unlink cannot change the errno
    // being reported.
    if (!WriteAll(fd, data.data(), half)) return abandon(WriteStep::WriteHalf, WriteAction::Fail, Errno(errno));
    if ((act = ask(WriteStep::WriteRest)) != WriteAction::Continue) return abandon(WriteStep::WriteRest, act, {});
    if (half < data.size() && !WriteAll(fd, data.data() + half, data.size() - half))
        return abandon(WriteStep::WriteRest, WriteAction::Fail, Errno(errno));
    if ((act = ask(WriteStep::Sync)) != WriteAction::Continue) return abandon(WriteStep::Sync, act, {});
    // Must come before the rename. Otherwise a power loss could leave the new name on disk
    // pointing to content that was not yet stored.
    if (::fsync(fd) != 0) return abandon(WriteStep::Sync, WriteAction::Fail, "fsync: " + Errno(errno));
    if (::close(fd) != 0) {
        // The descriptor must not be closed again after a failed close, since its number may
        // already belong to a file opened by another thread.
        fdOpen = false;
        return abandon(WriteStep::Sync, WriteAction::Fail, "close: " + Errno(errno));
    }
    fdOpen = false;
    if ((act = ask(WriteStep::Rename)) != WriteAction::Continue) return abandon(WriteStep::Rename, act, {});
    if (::rename(tmp.c_str(), path.c_str()) != 0)
        return abandon(WriteStep::Rename, WriteAction::Fail, "rename: " + Errno(errno));

    // The new content is in place; syncing the folder makes the rename itself durable.
    if ((act = ask(WriteStep::SyncDir)) != WriteAction::Continue) {
        LogFailure("write", path, std::string("interrupted at ") + ToString(WriteStep::SyncDir));
        return false;
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// Writes straight to the file, creating it if needed. O_APPEND puts each write at the current end,
// but a failure midway can leave part of the text in place.
bool AppendText(const std::string& path, std::string_view text) {
    if (path.empty()) {
        LogFailure("append", path, "empty path");
        return false;
    }
    if (!CreateDirectories(ParentOf(path))) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogFailure("append", path, Errno(errno));
        return false;
    }
    const bool ok = WriteAll(fd, text.data(), text.size());
    const int err = errno;
    ::close(fd);
    if (!ok) LogFailure("append", path, Errno(err));
    return ok;
}

// Deletes a file, or a folder with everything in it. True means that something was removed; an
// empty or missing path gives false without a log line.
bool Remove(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    // Looks at the link itself rather than its target, so a dangling symbolic link still counts as
    // present and can be removed.
    const auto status = stdfs::symlink_status(path, ec);
    if (ec || !stdfs::exists(status)) return false;
    const auto n = stdfs::remove_all(path, ec);
    if (ec) {
        LogFailure("remove", path, ec.message());
        return false;
    }
    return n > 0;
}

// An existing file at the new path is replaced. Parent folders are not created, and a move across
// file systems fails.
bool Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        LogFailure("rename", from, "to \"" + to + "\": " + Errno(errno));
        return false;
    }
    return true;
}

bool CreateDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (stdfs::is_directory(path, ec)) return true;
    stdfs::create_directories(path, ec);
    // Success is judged by the folder being there, so another thread creating it at the same
    // moment does no harm.
    if (stdfs::is_directory(path)) return true;
    LogFailure("create folder", path, ec ? ec.message() : std::string("a file is in the way"));
    return false;
}

// Returned paths begin with dir as it was passed in. If dir is not a folder, the list is empty and
// nothing is logged.
std::vector<std::string> ListFiles(const std::string& dir, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!stdfs::is_directory(dir, ec)) return out;
    // Shared by both iterations. Entries that are not regular files, or whose type cannot be read,
    // are left out.
    auto add = [&](const stdfs::directory_entry& e) {
        std::error_code ec2;
        if (!e.is_regular_file(ec2)) return;
        // Lexical, so that a symbolic link inside the folder keeps its name in the listing.
        out.push_back(Join(dir, e.path().lexically_relative(dir).generic_string()));
    };
    if (recursive) {
        stdfs::recursive_directory_iterator it(dir, stdfs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) add(*it);
    } else {
        stdfs::directory_iterator it(dir, stdfs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) add(*it);
    }
    // An error midway ends the iteration but keeps the entries found so far.
    if (ec) LogFailure("list", dir, ec.message());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Puts exactly one slash at the seam: "a//" and "/b" give "a/b", while "/" and "b" give "/b". If
// one side is empty the other comes back unchanged, so "" and "/b" stay "/b".
std::string Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    size_t skip = 0;
    while (skip < b.size() && b[skip] == '/') ++skip;
    if (out != "/") out += '/';
    out.append(b.substr(skip));
    return out;
}

// A write that is already running keeps the hook it copied at its start. An empty hook switches
// interruption off.
void SetWriteHook(WriteHook hook) {
    std::lock_guard<std::mutex> lock(g_hookMutex);
    g_hook = std::move(hook);
}

const char* ToString(WriteStep step) {
    switch (step) {
        case WriteStep::CreateTemp: return "create-temp";
        case WriteStep::WriteHalf: return "write-half";
        case WriteStep::WriteRest: return "write-rest";
        case WriteStep::Sync: return "sync";
        case WriteStep::Rename: return "rename";
        case WriteStep::SyncDir: return "sync-dir";
    }
    // Reached just for a value outside the listed steps.
    return "?";
}

}  // namespace engine::fs
