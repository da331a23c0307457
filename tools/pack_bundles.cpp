// Packs the bundle sources of the game's packaged data into asset bundles and resource lists:
//   gin_pack_bundles <packaged data folder> <output folder>
// The sources are the folders below "Bundles/" and the templates of the panels loaded in bundle
// mode (BundlePacker::PackagedDataSources); nothing in the data folder is moved or changed.
// The output folder is emptied first (it belongs to the build), then holds one file per bundle
// and one "asset_bundle_config.txt" per group of bundles. The build time written into the lists
// is the time of packing, so an installed game tells a newly built set of bundles from an older
// one. Exits with 1 (and the reasons on standard error) when the sources cannot be packed.
#include <cstdio>
#include <string>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/base/PlatformLog.h"
#include "engine/time/WallClock.h"
#include "framework/res/BundlePacker.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gin_pack_bundles <packaged data folder> <output folder>\n");
        return 2;
    }
    // The lists are written under the names the project's own configuration gives them.
    engine::Paths::SetPackagedDataPath(argv[1]);
    std::string out = argv[2];
    if (out.empty() || out.back() != '/') out.push_back('/');
    engine::fs::Remove(out);
    engine::fs::CreateDirectories(out);
    std::string error;
    if (!vantor::BundlePacker::Pack(vantor::BundlePacker::PackagedDataSources(argv[1]), out, engine::WallClock::Now().Ticks(), &error)) {
        std::fprintf(stderr, "gin_pack_bundles: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
