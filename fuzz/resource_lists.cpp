// Fuzz target: the files of the resource layer that may come from a server, the packaged
// resource list (a binary object graph) and the hot-update record file (text). The first byte
// chooses the parser. A list must end in a refusal or in names that are all safe relative
// names, and a list that was read must write back and read again to the same content.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/PlatformLog.h"
#include "framework/core/text/Log.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/ResUpdate.h"
#include "framework/res/SafePath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::PlatformLog::SetEchoToStderr(false);
        vantor::Log::SetLogLevel(vantor::LogLevel::None);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const auto list = vantor::AssetDataPackage::ReadList(rest);
        if (!list) return 0;
        if (list->m_ABUnitArray)
            for (const auto& unit : *list->m_ABUnitArray) {
                if (!vantor::SafePath::IsSafeRelativeName(unit.abName)) __builtin_trap();
                if (unit.abDepends)
                    for (const auto& d : *unit.abDepends)
                        if (!vantor::SafePath::IsSafeRelativeName(d)) __builtin_trap();
            }
        const auto bytes = vantor::AssetDataPackage::WriteList(*list);
        if (!bytes) __builtin_trap();
        const auto again = vantor::AssetDataPackage::ReadList(*bytes);
        if (!again || !(*again == *list)) __builtin_trap();
        // Loading it into a package must not trip over indexes or duplicate names either.
        vantor::AssetDataPackage package;
        package.SetSerizlizeData(&*list);
        for (const auto& unit : package.GetAllABUnit()) package.GetAssetBundleIndex(unit.abName);
    } else {
        std::string error;
        const auto records = vantor::ResUpdateRecord::Parse(
            std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()), &error);
        for (const auto& r : records)
            if (r.name.find('\n') != std::string::npos || r.md5.find(':') != std::string::npos) __builtin_trap();
    }
    return 0;
}
