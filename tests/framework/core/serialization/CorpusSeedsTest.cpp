// Seeds of the fuzz targets' corpora, made here so that they stay valid inputs.
// GIN_WRITE_FUZZ_CORPUS=1 writes them into fuzz/corpus/<target>/; every run checks the committed
// seeds still decode.
#include <gtest/gtest.h>

#include <cstdlib>

#include "NrbfSamples.h"
#include "engine/fs/File.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/crypto/EncryptUtil.h"
#include "framework/core/serialization/SerializeHelper.h"

namespace {

// The seeds are encrypted with this pair and decoded with it again through AppConfig. After
// changing either, the committed seeds no longer decode until they are written anew.
const char* kKey = "pbmtulqrvah";
const char* kIv = "hgfoytnmlrp";

// Encrypts a few JSON texts the way save files are stored. All of them are well-formed JSON, but
// some have wrong field types or an array at the top, so the corpus also leads into the paths that
// handle unexpected content.
std::vector<std::string> SaveFileSeeds() {
    const char* docs[] = {
        "{}",
        R"({"level":3,"exp":12.5,"name":"Ann","sound":false})",
        R"({"level":7,"items":[{"a":1,"b":2},{"a":5,"b":0}],"tags":["x","y"],"name":"värde ✓"})",
        R"({"level":"wrong type","items":"also wrong"})",
        R"([1,2,3])",
    };
    std::vector<std::string> out;
    for (const char* d : docs) out.push_back(*vantor::EncryptUtil::AesStr(d, kKey, kIv));
    return out;
}

// One stream is assembled by hand and one comes from the writer, so the corpus does not depend on
// the writer's layout alone.
std::vector<std::vector<uint8_t>> BinarySeeds() {
    return {vantor::test::HandMadePackageStream(),
            *vantor::nrbf::Write(vantor::test::SamplePackage(), vantor::test::PackageSchema())};
}

std::string Corpus(const std::string& target) { return std::string(GIN_SOURCE_DIR) + "/fuzz/corpus/" + target; }

}  // namespace

TEST(FuzzCorpus, SeedsAreValidInputs) {
    vantor::AppConfig c;
    c.set_savePhrases(kKey, kIv);
    // DecodeJsonContent is given no key, so the phrases must be installed before the checks below.
    vantor::AppConfig::SetInstance(c);
    const bool write = std::getenv("GIN_WRITE_FUZZ_CORPUS") != nullptr;
    // Writing comes before checking, so newly written seeds are decoded in the same run.
    if (write) {
        const auto save = SaveFileSeeds();
        for (size_t i = 0; i < save.size(); ++i)
            ASSERT_TRUE(engine::fs::WriteAtomic(Corpus("save_file_decoder") + "/seed-" + std::to_string(i), save[i]));
        const auto bin = BinarySeeds();
        for (size_t i = 0; i < bin.size(); ++i)
            ASSERT_TRUE(engine::fs::WriteAtomic(Corpus("binary_object_reader") + "/seed-" + std::to_string(i),
                                                std::string(bin[i].begin(), bin[i].end())));
    }
    // Every file in the folder is checked, so anything added there by hand must decode too.
    for (const auto& f : engine::fs::ListFiles(Corpus("save_file_decoder"), false)) {
        std::string text;
        ASSERT_TRUE(engine::fs::ReadText(f, text));
        EXPECT_TRUE(vantor::SerializeHelper::DecodeJsonContent(text, true)) << f;
    }
    for (const auto& f : engine::fs::ListFiles(Corpus("binary_object_reader"), false)) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(engine::fs::ReadBytes(f, bytes));
        EXPECT_TRUE(vantor::nrbf::Read(bytes, vantor::test::PackageSchema())) << f;
    }
    // Puts a default configuration back, since the instance is shared with other tests in the
    // process.
    vantor::AppConfig::SetInstance(vantor::AppConfig());
}
