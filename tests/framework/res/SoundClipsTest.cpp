// Sounds by their bare names: the game's packaged data, packed the way the build packs it, lists
// every clip the game plays, and a bare name loads through the resource loader as an audio clip
// whose samples are a WAV file at the clip's resource path, as the mixer reads them. The audio
// manager's voices play them; an unknown name fails without playing anything.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ResWorld.h"
#include "engine/media/AudioSource.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "framework/core/base/ResLoaderService.h"
#include "framework/core/device/AudioMgr.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/ResKinds.h"

using namespace vantor;
using restest::ResWorld;

namespace {

std::string SourceAssets() {
    const char* dir = std::getenv("GIN_SOURCE_DIR");
    return std::string(dir ? dir : GIN_SOURCE_DIR) + "/assets";
}

// Every name the game's code plays (the table, the round panels, the buttons' default click,
// the match's end) and the level-up sound.
const char* const kPlayedNames[] = {
    "card-take", "card-pass", "card-wrong", "card-fa", "din",     "dinlinlin", "RoundAddScore",
    "GameWin",   "GameLose",  "Button_Click", "lvUp",  "gin",     "biggin",
};

// The seconds of samples in a 16-bit PCM WAV file; negative when it is not one.
double WavSeconds(const std::string& file) {
    std::vector<uint8_t> b;
    if (!engine::fs::ReadBytes(file, b) || b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return -1;
    auto u32 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
    auto u16 = [&](size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; };
    uint32_t rate = 0, frameBytes = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = u32(at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16 && at + 24 <= b.size()) {
            if (u16(at + 8) != 1 || u16(at + 22) != 16) return -1;
            rate = u32(at + 12);
            frameBytes = u16(at + 10) * 2;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            if (!rate || !frameBytes || at + 8 + size > b.size()) return -1;
            return double(size / frameBytes) / double(rate);
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

// A packaged folder as the build stages it, for the sounds: the project configuration and the
// packaged sounds copied, and the bundles and lists packed from the repository's assets.
class SoundClipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string src = SourceAssets();
        for (const char* folder : {"Resources/Config", "Resources/Sounds"}) {
            for (const auto& full : engine::fs::ListFiles(src + "/" + folder, true)) {
                std::vector<uint8_t> bytes;
                ASSERT_TRUE(engine::fs::ReadBytes(full, bytes)) << full;
                const std::string rel = full.substr(src.size() + 1);
                ASSERT_TRUE(engine::fs::WriteAtomic(world.folders().packaged() + "/" + rel,
                                                    std::string(bytes.begin(), bytes.end())))
                    << rel;
            }
        }
        ProjectPathConfig::Reset();
        std::string error;
        ASSERT_TRUE(BundlePacker::Pack(BundlePacker::PackagedDataSources(src), world.folders().packaged() + "/Assets/", 1000, &error))
            << error;
        world.Reload();
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        ResLoaderService::SetFactory(nullptr);
        ResLoaderService::SetCounters(nullptr);
    }

    ResWorld world;
};

}  // namespace

TEST_F(SoundClipsTest, EveryNameTheGamePlaysLoadsAsAClipWithItsSamples) {
    restest::LogCapture log;
    for (const char* name : kPlayedNames) {
        SCOPED_TRACE(name);
        const AssetData* entry = AssetDataTable::S().GetAssetData(name);
        ASSERT_NE(entry, nullptr) << "listed";
        EXPECT_EQ(entry->assetType(), eResType::kABAsset);

        ResLoader* loader = ResLoader::Allocate("AudioUnit");
        const auto clip = loader->LoadSync(name).As<engine::AudioClip>();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->path, std::string("Sounds/") + name) << "the resource path of its packaged copy";
        const double seconds = WavSeconds(engine::Resources::RootFolder() + "/" + clip->path + ".wav");
        ASSERT_GT(seconds, 0) << "the mixer finds a WAV file beside the description";
        EXPECT_NEAR(clip->length, seconds, 0.001) << "the description tells the samples' length";
        loader->Recycle2Cache();
    }
    EXPECT_TRUE(log.texts(engine::LogType::Error).empty()) << ::testing::PrintToString(log.texts(engine::LogType::Error));
}

TEST_F(SoundClipsTest, TheAudioManagerPlaysABareNameAndRefusesAnUnknownOne) {
    world.mgr().InitResMgr();
    engine::AudioOutput::Clear();
    AudioMgr* audio = AudioMgr::S();
    ASSERT_NE(audio, nullptr);
    restest::LogCapture log;

    const int played = audio->PlaySound("card-take");
    const int unknown = audio->PlaySound("no-such-sound");
    ASSERT_GT(played, 0);
    ASSERT_TRUE(ResWorld::FramesUntil([] { return !engine::AudioOutput::Events().empty(); }, 30));
    EXPECT_EQ(engine::AudioOutput::Events().front().clip, "card-take");
    ASSERT_NE(AudioMgr::AudioUnit::GetAudioUnitByID(played), nullptr);
    EXPECT_EQ(AudioMgr::AudioUnit::GetAudioUnitByID(played)->audioSource()->clip->path, "Sounds/card-take");
    EXPECT_TRUE(log.has("Not Find ResCreate For Res:no-such-sound", engine::LogType::Error));
    EXPECT_FALSE(log.has("card-take", engine::LogType::Error));

    // The known clip ends after its length; the unknown name's voice after the load time-out,
    // having played nothing.
    engine::Engine::StepSeconds(AudioMgr::kLoadTimeout + 0.5f, 0.05f);
    EXPECT_EQ(AudioMgr::AudioUnit::GetAudioUnitByID(played), nullptr);
    EXPECT_EQ(AudioMgr::AudioUnit::GetAudioUnitByID(unknown), nullptr);
    for (const auto& e : engine::AudioOutput::Events()) EXPECT_EQ(e.clip, "card-take");
}

TEST(BundlePacker, AnEntryFolderKeepsTheResourcePathOfThePackagedCopies) {
    restest::DataFolders folders;
    restest::LogCapture log;
    const std::string src = folders.root() + "/src";
    for (const auto& [path, content] : restest::Files{
             {"Sounds/knock.clip.json", R"({"name": "knock", "length": 0.45})"},
             {"Sounds/knock.wav", "samples stay packaged"},
             {"Voice/Calls/Chime.clip.json", R"({"length": 0.2})"},  // only in a folder below the source
         })
        engine::fs::WriteAtomic(src + "/" + path, content);
    const std::string out = folders.root() + "/out/";
    std::string error;
    ASSERT_TRUE(BundlePacker::Pack({{src + "/Sounds", "audio/sounds", ".clip.json", "Sounds"},
                                    {src + "/Voice", "audio/voice", ".clip.json", "Voice"}},
                                   out, 3, &error))
        << error;

    struct Want { const char* bundle; const char* asset; const char* path; };
    for (const Want& w : {Want{"audio/sounds", "knock", "Sounds/knock"}, Want{"audio/voice/calls", "chime", "Voice/Calls/Chime"}}) {
        SCOPED_TRACE(w.asset);
        auto bundle = AssetBundle::LoadFromFile(out + w.bundle);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{w.path}) << "the samples are not packed";
        const auto clip = bundle->LoadAsset(w.asset).As<engine::AudioClip>();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->path, w.path);
    }

    for (const char* bad : {"../Sounds", "/Sounds", "So unds"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BundlePacker::Pack({{src + "/Sounds", "audio/sounds", ".clip.json", bad}}, folders.root() + "/bad/", 3, &error));
        EXPECT_NE(error.find("is not a safe relative name"), std::string::npos) << error;
    }
}
