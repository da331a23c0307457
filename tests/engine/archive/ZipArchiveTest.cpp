/*
 * Builds small zip archives with libzip in a private temp folder and reads them back through
 * ZipArchive, both from disk and from memory. The fixture subscribes to the platform log for the
 * length of a test, so the tests can check how many lines a failure writes as well as what a call
 * returns. Later tests damage bytes, read from two threads at once and store an entry that
 * inflates hugely. Where log lines are counted, a test compares the count before and after a step,
 * or expects a total from an empty log.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/archive/ZipArchive.h"
#include "engine/base/PlatformLog.h"

using engine::ZipArchive;
using engine::ZipLookup;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Text that deflate cannot shrink much, so that its compressed data is long enough to damage.
std::string Noise(std::size_t n, std::uint32_t seed) {
    // The same n and seed give the same text, so a failure can be repeated. The unsigned multiply
    // wraps at 32 bits by design. The letter comes from the top byte because the low bits of such
    // a generator repeat after short cycles.
    std::string s(n, ' ');
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>('a' + (seed >> 24) % 26);
    }
    return s;
}

// Gives each test its own folder and its own record of log messages. The log settings are
// process-wide, so whatever SetUp changes must be put back by TearDown.
class ZipArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter does the
        // same for fixtures within one process.
        dir_ = std::filesystem::temp_directory_path() /
               ("gin_zip_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        engine::PlatformLog::SetEchoToStderr(false);
        // The handler captures this, so it must be unsubscribed before the fixture is destroyed.
        logId_ = engine::PlatformLog::Subscribe([this](const std::string& m, const std::string&, engine::LogType) {
            // Messages may arrive from the worker thread of the concurrent test while the main
            // thread logs or counts.
            std::lock_guard<std::mutex> lock(logMutex_);
            log_.push_back(m);
        });
    }
    void TearDown() override {
        engine::PlatformLog::Unsubscribe(logId_);
        engine::PlatformLog::SetEchoToStderr(true);
        // The overload taking an error code does not throw, so a failed clean-up cannot fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes an archive with libzip itself; names ending in "/" become folders.
    std::string MakeZip(const std::string& file, const std::vector<std::pair<std::string, std::string>>& entries) {
        const std::string path = (dir_ / file).string();
        int error = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(z, nullptr);
        for (const auto& [name, content] : entries) {
            if (!name.empty() && name.back() == '/') {
                EXPECT_GE(zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
                continue;
            }
            // The source only points at content, and the last argument 0 tells libzip not to free
            // it. The strings in entries must therefore stay alive and unchanged until zip_close
            // below.
            zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);  // read at zip_close
            EXPECT_GE(zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8), 0) << name;
        }
        // libzip writes the archive only here; until then the entries are just queued.
        EXPECT_EQ(zip_close(z), 0);
        return path;
    }

    std::string WriteFile(const std::string& file, const Bytes& bytes) {
        const std::string path = (dir_ / file).string();
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before the caller opens it. An existing file of that name is
        // overwritten.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    static Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    std::size_t LogLines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return log_.size();
    }

    std::filesystem::path dir_;
    int logId_ = 0;
    // Guards log_, which the subscribed handler fills on whichever thread logs.
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

}  // namespace

TEST_F(ZipArchiveTest, ListsAndReadsEntriesFromFileAndMemory) {
    const std::string big = Noise(300000, 7);
    const std::string path = MakeZip("a.zip", {{"assets/", ""},
                                               {"assets/config/Table.txt", "id\tname\n1\tace\n"},
                                               {"assets/big.bin", big},
                                               {"assets/empty.txt", ""}});
    ZipArchive fromFile, fromMemory;
    ASSERT_TRUE(fromFile.OpenFile(path));
    ASSERT_TRUE(fromMemory.OpenMemory(ReadFile(path), "package"));
    EXPECT_EQ(fromFile.Name(), path);
    EXPECT_EQ(fromMemory.Name(), "package");
    // Both ways of opening must give the same listing, in the order the entries were added, and
    // the same contents.
    for (ZipArchive* z : {&fromFile, &fromMemory}) {
        const auto entries = z->Entries();
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_EQ(entries[0].name, "assets/");
        EXPECT_TRUE(entries[0].isDirectory);
        EXPECT_EQ(entries[2].name, "assets/big.bin");
        // The size is that of the uncompressed data, here 300000 bytes.
        EXPECT_EQ(entries[2].size, big.size());
        EXPECT_FALSE(entries[2].isDirectory);

        EXPECT_EQ(z->Read("assets/config/Table.txt"), ToBytes("id\tname\n1\tace\n"));
        EXPECT_EQ(z->Read("assets/big.bin"), ToBytes(big));
        // An empty entry is a successful read of zero bytes. A failed read would be an empty
        // optional, which does not equal Bytes{}.
        EXPECT_EQ(z->Read("assets/empty.txt"), Bytes{});
    }
    EXPECT_EQ(LogLines(), 0u);
}

TEST_F(ZipArchiveTest, CaseInsensitiveLookupFindsTheStoredNameAndExactLookupDoesNot) {
    // The order of the last two entries matters: a.txt is stored before A.txt, and the folded
    // lookup further down must pick the earlier one.
    const std::string path = MakeZip("case.zip", {{"assets/Config/Language.TXT", "hello"},
                                                  {"assets/a.txt", "lower"},
                                                  {"assets/A.txt", "upper"}});
    ZipArchive z;
    ASSERT_TRUE(z.OpenFile(path));
    EXPECT_FALSE(z.Contains("assets/config/language.txt"));
    EXPECT_TRUE(z.Contains("assets/config/language.txt", ZipLookup::IgnoreCase));
    // Find returns the spelling stored in the archive, not the one asked for.
    EXPECT_EQ(z.Find("ASSETS/CONFIG/LANGUAGE.txt", ZipLookup::IgnoreCase), "assets/Config/Language.TXT");
    EXPECT_EQ(z.Read("assets/config/language.txt", ZipLookup::IgnoreCase), ToBytes("hello"));
    // Names that differ only by case stay apart for exact lookups; folding finds the first.
    EXPECT_EQ(z.Read("assets/A.txt"), ToBytes("upper"));
    EXPECT_EQ(z.Read("assets/a.txt"), ToBytes("lower"));
    EXPECT_EQ(z.Find("ASSETS/A.TXT", ZipLookup::IgnoreCase), "assets/a.txt");
    // Existence checks log nothing; only the failed read below does.
    EXPECT_EQ(LogLines(), 0u);
    EXPECT_FALSE(z.Read("assets/config/language.txt").has_value());
    EXPECT_EQ(LogLines(), 1u);
}

TEST_F(ZipArchiveTest, BadArchivesFailToOpenWithOneLogLine) {
    const Bytes valid = ReadFile(MakeZip("valid.zip", {{"x.txt", Noise(5000, 1)}}));
    // The last two cases cut a valid archive. A zip's directory is located from a record at the
    // very end, so losing half the file or just the final byte breaks opening.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"text", ToBytes("this is not a zip archive")},
        {"first half of an archive", Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(valid.size() / 2))},
        {"archive without its last byte", Bytes(valid.begin(), valid.end() - 1)},
    };
    for (const auto& [what, bytes] : cases) {
        const std::size_t before = LogLines();
        ZipArchive fromFile, fromMemory;
        EXPECT_FALSE(fromFile.OpenFile(WriteFile("bad.zip", bytes))) << what;
        EXPECT_FALSE(fromMemory.OpenMemory(bytes)) << what;
        EXPECT_FALSE(fromFile.IsOpen()) << what;
        EXPECT_TRUE(fromMemory.Entries().empty()) << what;
        // One line from the file and one from the memory buffer make two. IsOpen and Entries on
        // the failed archives must add none.
        EXPECT_EQ(LogLines() - before, 2u) << what;
    }
    ZipArchive missing;
    EXPECT_FALSE(missing.OpenFile((dir_ / "no-such.zip").string()));
    EXPECT_FALSE(missing.OpenFile(dir_.string()));  // a folder
}

TEST_F(ZipArchiveTest, MissingFolderAndDamagedEntriesReadAsNothingWithOneLogLine) {
    const std::string content = Noise(20000, 3);
    Bytes bytes = ReadFile(MakeZip("d.zip", {{"dir/", ""}, {"data.txt", content}, {"ok.txt", "fine"}}));
    ZipArchive z;
    ASSERT_TRUE(z.OpenMemory(bytes));

    // Three failing reads follow: an unknown name, an empty name and a folder. Each must log one
    // line, hence 3.
    std::size_t before = LogLines();
    EXPECT_FALSE(z.Read("nope.txt").has_value());
    EXPECT_FALSE(z.Read("").has_value());
    EXPECT_FALSE(z.Read("dir/").has_value());
    EXPECT_EQ(LogLines() - before, 3u);

    // Damage the middle of data.txt's compressed data; the central directory stays intact.
    std::size_t header = 0;
    // Looks for the local header of data.txt: the signature PK 3 4, with the name starting 30
    // bytes in. The name has 8 characters, hence the range from 30 to 38. Checking it skips the
    // header of dir/, which comes first.
    for (; header + 30 < bytes.size(); ++header) {
        if (bytes[header] == 'P' && bytes[header + 1] == 'K' && bytes[header + 2] == 3 && bytes[header + 3] == 4 &&
            std::string(bytes.begin() + static_cast<std::ptrdiff_t>(header) + 30, bytes.begin() + static_cast<std::ptrdiff_t>(header) + 38) == "data.txt")
            break;
    }
    // The compressed data follows the 30 fixed bytes, the name and an extra field. Their lengths
    // are little-endian 16-bit numbers at offsets 26 and 28. With a name of 8 bytes and no extra
    // field the data would start at header + 38.
    const std::size_t data = header + 30 + (bytes[header + 26] | bytes[header + 27] << 8) + (bytes[header + 28] | bytes[header + 29] << 8);
    // XOR with a nonzero value is certain to change each of the 20 bytes. The 20000 noisy letters
    // compress to far more than 520 bytes, so the range lies inside this entry's data.
    for (std::size_t i = data + 500; i < data + 520; ++i) bytes[i] ^= 0x5A;
    // Opening succeeds because the directory is untouched; the damage shows only when the entry is
    // read.
    ASSERT_TRUE(z.OpenMemory(bytes));
    before = LogLines();
    EXPECT_FALSE(z.Read("data.txt").has_value());
    EXPECT_EQ(LogLines() - before, 1u);
    // The damage to one entry must not spoil its neighbour or leave the archive unusable after the
    // failed read.
    EXPECT_EQ(z.Read("ok.txt"), ToBytes("fine"));

    z.Close();
    EXPECT_FALSE(z.IsOpen());
    EXPECT_EQ(z.Name(), "");
    EXPECT_FALSE(z.Contains("ok.txt"));
    before = LogLines();
    EXPECT_FALSE(z.Read("ok.txt").has_value());
    EXPECT_EQ(LogLines() - before, 1u);
}

TEST_F(ZipArchiveTest, WorkerAndMainThreadReadOneArchiveAtOnce) {
    std::vector<std::pair<std::string, std::string>> entries;
    // Each entry has its own seed and length, from 4000 to 7500 bytes, so data mixed up between
    // entries or threads cannot pass unnoticed.
    for (int i = 0; i < 8; ++i) entries.emplace_back("assets/t" + std::to_string(i) + ".txt", Noise(4000 + 500 * i, static_cast<std::uint32_t>(i)));
    ZipArchive z;
    ASSERT_TRUE(z.OpenFile(MakeZip("mt.zip", entries)));

    // Both threads count mismatches here, and the total is checked once the worker has been
    // joined.
    std::atomic<int> wrong{0};
    auto reader = [&](int offset, ZipLookup lookup) {
        for (int round = 0; round < 100; ++round) {
            // The offset keeps the threads on different entries in the same round: in round 0 the
            // main thread asks for t0 and the worker for t3. In round 5 the worker wraps round to
            // t0.
            const auto& [name, content] = entries[static_cast<std::size_t>((round + offset) % 8)];
            std::string asked = name;
            // Turns assets/ into Assets/, a name found only by the folded lookup.
            if (lookup == ZipLookup::IgnoreCase) asked[0] = 'A';
            if (z.Read(asked, lookup) != ToBytes(content)) ++wrong;
            if (z.Entries().size() != 8u || !z.Contains(asked, lookup)) ++wrong;
        }
    };
    std::thread worker(reader, 3, ZipLookup::IgnoreCase);
    reader(0, ZipLookup::ExactCase);
    worker.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(LogLines(), 0u);
}

TEST_F(ZipArchiveTest, AnEntryThatInflatesFarBeyondItsStoredSizeIsRefused) {
    // 8 MiB of one byte deflate to a few KiB: a small archive that would fill memory.
    const std::string bomb(8u << 20, 'a');
    // 3 MiB of noise shows that a large size alone does not cause the refusal.
    const std::string noise = Noise(3u << 20, 3);  // real data: compresses little, read in full
    const std::string small(64u << 10, 'b');       // a small entry may compress as well as it likes
    ZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(MakeZip("bomb.zip", {{"bomb.txt", bomb}, {"noise.txt", noise}, {"small.txt", small}})));
    for (const auto& e : zip.Entries()) {
        if (e.name == "bomb.txt") {
            // Stored size times 100 must stay below 8388608, so the entry has to be packed into
            // fewer than 83887 bytes.
            EXPECT_LT(e.storedSize * 100, e.size) << "the archive really is a bomb";
        }
    }
    EXPECT_FALSE(zip.Read("bomb.txt").has_value());
    EXPECT_EQ(LogLines(), 1u);
    EXPECT_NE(log_.back().find("too large"), std::string::npos) << log_.back();
    const auto n = zip.Read("noise.txt");
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->size(), noise.size());
    // 64 KiB of one letter also shrinks enormously, so a high ratio alone must not refuse an entry
    // this small.
    ASSERT_TRUE(zip.Read("small.txt").has_value());
}
