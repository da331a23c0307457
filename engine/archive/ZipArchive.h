#pragma once
// Read-only zip archive (the application package, downloaded packages).
//
// One archive object may be used from several threads at once (the table reader's worker and
// the main thread both read the package): every operation holds the archive's lock, so reads
// of one archive run one after the other. Failures never throw: a bad archive, a missing or
// damaged entry gives false / nullopt and one line in the platform log; asking whether an entry
// exists logs nothing.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;

namespace engine {

// Case-insensitive lookup folds ASCII letters only; when two entries differ only by case, the
// first in the archive's own order is found.
enum class ZipLookup { ExactCase, IgnoreCase };

struct ZipEntry {
    std::string name;          // as stored, "/" separated; folders end in "/"
    std::uint64_t size = 0;    // uncompressed size
    std::uint64_t storedSize = 0;  // compressed size, as stored in the archive
    bool isDirectory = false;
    // Stored as a symbolic link (Unix file mode in the entry's external attributes): an
    // extractor must not recreate it, since a link can point anywhere.
    bool isLink = false;
};

class ZipArchive {
public:
    // Entries that claim more than this are refused rather than read into memory.
    static constexpr std::uint64_t kMaxEntryBytes = std::uint64_t{1} << 30;
    // What one read may inflate in all, whatever the entry claims: the packaged data holds
    // nothing near it, and an archive that does is refused rather than filling memory.
    static constexpr std::uint64_t kMaxInflatedBytes = std::uint64_t{256} << 20;
    // Past the first kRatioFreeBytes of an entry, at most this many inflated bytes per stored
    // byte: deflate reaches about 1000 only on runs of one byte, real data stays far below.
    static constexpr std::uint64_t kMaxInflateRatio = 200;
    static constexpr std::uint64_t kRatioFreeBytes = std::uint64_t{1} << 20;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens an archive file for reading (closing any archive opened before). False and one log
    // line when the file is missing or not a readable zip archive.
    bool OpenFile(const std::string& path);
    // As OpenFile, from bytes in memory (the archive keeps its own copy). `name` is used in log
    // lines and returned by Name().
    bool OpenMemory(std::vector<std::uint8_t> bytes, std::string name = "<memory>");
    void Close();

    bool IsOpen() const;
    // The path (or memory name) of the open archive; empty when none is open.
    std::string Name() const;

    // Every entry (files and folders) in the archive's order. Empty when none is open.
    std::vector<ZipEntry> Entries() const;

    // The stored name of the entry that `name` finds, or nullopt.
    std::optional<std::string> Find(std::string_view name, ZipLookup lookup = ZipLookup::ExactCase) const;
    bool Contains(std::string_view name, ZipLookup lookup = ZipLookup::ExactCase) const { return Find(name, lookup).has_value(); }

    // The whole uncompressed content of a file entry. nullopt (and one log line) when no archive
    // is open, the entry is missing, is a folder, is encrypted, too large (its size, or what it
    // inflates to beyond kMaxInflatedBytes or kMaxInflateRatio), or its data is damaged (checked
    // against its stored checksum).
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name, ZipLookup lookup = ZipLookup::ExactCase) const;

private:
    bool OpenLocked(zip* archive, std::string name);
    void CloseLocked();
    std::optional<std::uint64_t> IndexLocked(std::string_view name, ZipLookup lookup) const;

    mutable std::mutex mutex_;  // libzip handles are not thread-safe
    zip* archive_ = nullptr;
    std::string name_;
    std::vector<std::uint8_t> memory_;  // backing store of a memory archive
    std::vector<ZipEntry> entries_;
    std::unordered_map<std::string, std::uint64_t> exact_;
    std::unordered_map<std::string, std::uint64_t> folded_;
};

}  // namespace engine
