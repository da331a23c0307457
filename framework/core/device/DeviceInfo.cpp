#include "framework/core/device/DeviceInfo.h"

#include <sys/utsname.h>

#include "engine/base/Guid.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vantor {

std::string DeviceInfoHelper::GetDeviceModel() {
    struct utsname info {};
    if (::uname(&info) != 0) return "Desktop";
    return std::string(info.sysname) + " " + info.machine;
}

std::string DeviceInfoHelper::GetUUID() {
    std::string id = engine::PlayerPrefs::GetString(kInstallIdKey);
    if (id.empty()) {
        id = engine::NewGuid();
        engine::PlayerPrefs::SetString(kInstallIdKey, id);
        // Written at once: an id that changed after a crash would count as a new device.
        engine::PlayerPrefs::Save();
    }
    return id;
}

std::string DeviceInfo::GetDeviceID() { return std::string("android") + "_" + DeviceInfoHelper::GetUUID(); }

std::string DeviceInfo::GetOpenGL() { return "0"; }

std::string AndroidDeviceID::GetOpenUdid() { return DeviceInfoHelper::GetUUID(); }

}  // namespace vantor
