#pragma once
// Device identity and capabilities, and the framework's fixed device keys and permission names.
//
// Identity is app-scoped: the device id is a random id made once per installation and kept in
// the player preferences. No hardware identifier is read, on any platform.
#include <string>

namespace vantor {

class EngineDefine {
public:
    // Player-preference int of the vibration switch; 1 (on) when absent.
    static constexpr const char* BUZZ_STATE = "BuzzState";
};

// Android permission names, as the platform spells them.
class AndroidPermissionDefine {
public:
    // Holds the network-state permission, not a storage permission; kept under this name for
    // the callers that use it.
    static constexpr const char* STORAGE_PERMISSION = "android.permission.ACCESS_NETWORK_STATE";
    static constexpr const char* INTERNET = "android.permission.INTERNET";
    static constexpr const char* ACCESS_WIFI_STATE = "android.permission.ACCESS_WIFI_STATE";
    static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr const char* READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* WAKE_LOCK = "android.permission.WAKE_LOCK";
    static constexpr const char* REQUEST_INSTALL_PACKAGES = "android.permission.REQUEST_INSTALL_PACKAGES";
    static constexpr const char* POST_NOTIFICATIONS = "android.permission.POST_NOTIFICATIONS";
};

class DeviceInfoHelper {
public:
    // Player-preference text holding the installation's random id.
    static constexpr const char* kInstallIdKey = "device_install_id";

    // A short text naming the kind of machine (operating system and processor, e.g.
    // "Linux x86_64"); nothing that tells one machine from another.
    static std::string GetDeviceModel();
    // The installation's id: a random GUID made on first use and kept under kInstallIdKey.
    static std::string GetUUID();
    // Advertising ids are never read.
    static std::string GetIDFA() { return ""; }
    static bool HasIDFA() { return false; }
};

class DeviceInfo {
public:
    // "<platform id>_<installation id>". There is no platform id to read here, so the first
    // part is the fallback "android", as on a device whose id is empty.
    static std::string GetDeviceID();
    // The OpenGL ES version as hexadecimal text, "0" when it cannot be told (always here: the
    // renderer, when there is one, reports its own capabilities).
    static std::string GetOpenGL();
};

class AndroidDeviceID {
public:
    // The shared open id; here the installation's id.
    static std::string GetOpenUdid();
};

}  // namespace vantor
