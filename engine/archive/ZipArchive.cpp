/*
 * Opens a zip archive through libzip, indexes its entries once, and then serves lookups and
 * whole-entry reads from that index. Both open functions close the previous archive, obtain a
 * libzip handle and hand it to OpenLocked, which fills the entry list and two name maps. A
 * position in entries_ is also the libzip index, so a name resolves through a map to one number
 * that serves both. Public operations take the mutex and call the Locked helpers, which expect it
 * to be held already; the mutex is not recursive, so helpers must not call back into public
 * methods.
 */
#include "engine/archive/ZipArchive.h"

#include <zip.h>

#include <algorithm>

#include "engine/base/PlatformLog.h"

namespace engine {

namespace {

// Changes A to Z only and ignores the locale, so the bytes of a UTF-8 name outside ASCII pass
// through unchanged. Stored names and searched names must both go through it to match in folded_.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text is copied into a string first, since zip_error_fini may free the memory behind it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string Quote(std::string_view s) { return "'" + std::string(s.substr(0, 300)) + "'"; }

}  // namespace

ZipArchive::~ZipArchive() { Close(); }

bool ZipArchive::OpenFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseLocked();
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr) {
        PlatformLog::Error("ZipArchive: cannot open " + Quote(path) + ": " + ErrorText(code));
        return false;
    }
    return OpenLocked(archive, path);
}

bool ZipArchive::OpenMemory(std::vector<std::uint8_t> bytes, std::string name) {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseLocked();
    if (bytes.empty()) {  // libzip would take an empty buffer for a new, empty archive
        PlatformLog::Error("ZipArchive: cannot open " + Quote(name) + ": " + ErrorText(ZIP_ER_NOZIP));
        return false;
    }
    memory_ = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with memory_, which libzip reads from for as long as
    // the archive is open; memory_ must not be changed or resized before the handle is discarded.
    zip_source_t* source = zip_source_buffer_create(memory_.data(), memory_.size(), 0, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        PlatformLog::Error("ZipArchive: cannot open " + Quote(name) + ": " + zip_error_strerror(&error));
        zip_error_fini(&error);
        if (source != nullptr) zip_source_free(source);  // not taken over when the open failed
        memory_.clear();
        memory_.shrink_to_fit();
        return false;
    }
    zip_error_fini(&error);
    return OpenLocked(archive, std::move(name));
}

bool ZipArchive::OpenLocked(zip_t* archive, std::string name) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // The archive supplies the count, so the reserve stops at 1,048,576 entries; a larger archive
    // still loads, with the vector growing as it goes.
    entries_.reserve(count > 0 ? static_cast<std::size_t>(std::min<zip_int64_t>(count, 1 << 20)) : 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        ZipEntry entry;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, index, 0, &st) == 0 && (st.valid & ZIP_STAT_NAME) && st.name != nullptr) {
            entry.name = st.name;
            if (st.valid & ZIP_STAT_SIZE) entry.size = st.size;
            if (st.valid & ZIP_STAT_COMP_SIZE) entry.storedSize = st.comp_size;
            entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
            zip_uint8_t opsys = 0;
            zip_uint32_t attributes = 0;
            // The Unix file mode sits in the upper 16 bits of the attributes: a link with mode
            // 0120777 masks to 0120000, a regular file with 0100644 to 0100000. For entries made
            // on other systems isLink stays false.
            if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX)
                entry.isLink = ((attributes >> 16) & 0170000) == 0120000;  // S_IFMT, S_IFLNK
            exact_.emplace(entry.name, index);   // emplace keeps the first of equal names
            folded_.emplace(Fold(entry.name), index);
        }
        // Pushed even when the stat failed, leaving a nameless placeholder, because skipping one
        // would shift every later entry away from its libzip index.
        entries_.push_back(std::move(entry));
    }
    archive_ = archive;
    name_ = std::move(name);
    return true;
}

void ZipArchive::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseLocked();
}

void ZipArchive::CloseLocked() {
    // Discarded before memory_ is released, since the handle of a memory archive still refers to
    // those bytes.
    if (archive_ != nullptr) zip_discard(archive_);
    archive_ = nullptr;
    name_.clear();
    entries_.clear();
    exact_.clear();
    folded_.clear();
    memory_.clear();
    memory_.shrink_to_fit();
}

bool ZipArchive::IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return archive_ != nullptr;
}

std::string ZipArchive::Name() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return name_;
}

std::vector<ZipEntry> ZipArchive::Entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ZipEntry> out;
    out.reserve(entries_.size());
    // Nameless placeholders are left out, so a position in the returned list is not necessarily an
    // archive index.
    for (const auto& e : entries_)
        if (!e.name.empty()) out.push_back(e);
    return out;
}

std::optional<std::uint64_t> ZipArchive::IndexLocked(std::string_view name, ZipLookup lookup) const {
    if (archive_ == nullptr || name.empty()) return std::nullopt;
    const auto& map = lookup == ZipLookup::IgnoreCase ? folded_ : exact_;
    const auto it = map.find(lookup == ZipLookup::IgnoreCase ? Fold(name) : std::string(name));
    if (it == map.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ZipArchive::Find(std::string_view name, ZipLookup lookup) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto index = IndexLocked(name, lookup);
    if (!index) return std::nullopt;
    // Gives the spelling in the archive, which under IgnoreCase can differ from the one asked for.
    return entries_[*index].name;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::Read(std::string_view name, ZipLookup lookup) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (archive_ == nullptr) {
        PlatformLog::Warning("ZipArchive: no archive open to read " + Quote(name));
        return std::nullopt;
    }
    const auto index = IndexLocked(name, lookup);
    if (!index) {
        PlatformLog::Warning("ZipArchive: no entry " + Quote(name) + " in " + Quote(name_));
        return std::nullopt;
    }
    const ZipEntry& entry = entries_[*index];
    if (entry.isDirectory) {
        PlatformLog::Warning("ZipArchive: " + Quote(entry.name) + " in " + Quote(name_) + " is a folder");
        return std::nullopt;
    }
    // The limit on what this entry may inflate to: its claim is checked first, and the data as
    // it comes, since the sizes in the archive are only claims.
    const std::uint64_t ratioLimit =
        entry.storedSize > (kMaxInflatedBytes - kRatioFreeBytes) / kMaxInflateRatio
            ? kMaxInflatedBytes
            : kRatioFreeBytes + entry.storedSize * kMaxInflateRatio;
    // For 10,000 stored bytes the limit is 1,048,576 + 10,000 * 200 = 3,048,576. Above 1,336,934
    // stored bytes the flat 268,435,456 applies; comparing by division first keeps the
    // multiplication from overflowing.
    const std::uint64_t limit = std::min(kMaxInflatedBytes, ratioLimit);
    if (entry.size > kMaxEntryBytes || entry.size > limit) {
        PlatformLog::Error("ZipArchive: entry " + Quote(entry.name) + " in " + Quote(name_) + " is too large (" +
                           std::to_string(entry.size) + " bytes from " + std::to_string(entry.storedSize) +
                           " stored; at most " + std::to_string(limit) + ")");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_, *index, 0);
    if (file == nullptr) {
        PlatformLog::Error("ZipArchive: cannot open entry " + Quote(entry.name) + " in " + Quote(name_) + ": " +
                           zip_strerror(archive_));
        return std::nullopt;
    }
    // The stored size is the expected length; reading on to the end lets libzip verify the
    // checksum, and the reserve is capped so that a lying header cannot reserve much at once.
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(entry.size, 64u << 20)));
    std::uint8_t buffer[64 * 1024];
    std::string failure;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            failure = zip_file_strerror(file);
            break;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
        // Tested after each block, so out can pass the limit by at most one 64 KiB buffer before
        // the read stops.
        if (out.size() > limit) {
            failure = "it inflates to more than " + std::to_string(limit) + " bytes";
            break;
        }
        if (out.size() > entry.size) {
            failure = "more data than its stored size";
            break;
        }
    }
    // Runs however the loop ended, so the handle is closed on failure too; an earlier failure text
    // is kept, as it names the first cause.
    if (zip_fclose(file) != 0 && failure.empty()) failure = "checksum or read error";
    if (failure.empty() && out.size() != entry.size) failure = "less data than its stored size";
    if (!failure.empty()) {
        PlatformLog::Error("ZipArchive: entry " + Quote(entry.name) + " in " + Quote(name_) + " is damaged: " + failure);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
