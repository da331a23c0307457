#pragma once
// Creates the resource object of the right kind for a name: the kind of its entry in the
// packaged resource lists when it has one (bundle, bundle asset, bundle scene), otherwise the
// kind whose prefix begins the name (tried from the last registered), otherwise none with the
// error "Not Find ResCreate For Res:" + name. Objects come from each kind's pool.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/res/AbstractRes.h"

namespace vantor {

class ResFactory {
public:
    using Creator = std::function<IRes*(const std::string& name)>;
    struct ResCreatorWrap {
        std::string m_Key;
        Creator m_Creator;
    };

    static IRes* Create(const std::string& name);
    // Only the listed kinds: for names that came from a resource list, which must never turn
    // into a network or file fetch through a prefix.
    static IRes* CreateListed(const std::string& name);
    // By eResType 0 to 5; any other value logs "Invalid assetType :" + value.
    static IRes* Create(const std::string& name, int16_t assetType);

    static void RegisterResCreate(const std::string& key, Creator creator);
    static void RegisterResCreateWarp(const ResCreatorWrap* wrap);

private:
    static std::vector<ResCreatorWrap>& CreatorList();
    static void EnsureInit();
};

}  // namespace vantor
