#pragma once
// Runtime permissions. The game asks through AndroidPermissionsManager and hears back through an
// AndroidPermissionCallback, one of whose three results is called per permission name. The
// service behind it is an IPermissionService; the desktop one grants every permission at once,
// through the same callback, before RequestPermission returns.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base/Run.h"

namespace vantor {

class AndroidPermissionCallback {
public:
    AndroidPermissionCallback(Run<std::string> onGranted, Run<std::string> onDenied,
                              Run<std::string> onDeniedAndDontAskAgain);
    virtual ~AndroidPermissionCallback() = default;

    // Called by the service with the permission's name; a missing callback is skipped.
    virtual void OnPermissionGranted(const std::string& permissionName);
    virtual void OnPermissionDenied(const std::string& permissionName);
    virtual void OnPermissionDeniedAndDontAskAgain(const std::string& permissionName);

    Run<std::string> OnPermissionGrantedAction;
    Run<std::string> OnPermissionDeniedAction;
    Run<std::string> OnPermissionDeniedAndDontAskAgainAction;
};

class IPermissionService {
public:
    virtual ~IPermissionService() = default;
    virtual bool IsPermissionGranted(const std::string& permission) = 0;
    // Answers through `callback`, once per name, on the thread the service delivers on.
    virtual void RequestPermissionAsync(const std::vector<std::string>& permissions,
                                        std::shared_ptr<AndroidPermissionCallback> callback) = 0;
};

// Desktop: nothing is restricted, so every permission counts as granted.
class GrantingPermissionService : public IPermissionService {
public:
    bool IsPermissionGranted(const std::string&) override { return true; }
    void RequestPermissionAsync(const std::vector<std::string>& permissions,
                                std::shared_ptr<AndroidPermissionCallback> callback) override;
};

class AndroidPermissionsManager {
public:
    static bool IsPermissionGranted(const std::string& permission);
    static void RequestPermission(const std::vector<std::string>& permissions,
                                  std::shared_ptr<AndroidPermissionCallback> callback);
    static void RequestPermission(const std::string& permission, std::shared_ptr<AndroidPermissionCallback> callback);

    // Replaces the service (a platform build, tests); null returns to the granting one.
    static void SetService(std::unique_ptr<IPermissionService> service);
};

namespace CustomExtensions {
// Asks for the permissions with one callback object around the three result callbacks.
void RequestPermissions(const std::vector<std::string>& permissions, Run<std::string> onGranted,
                        Run<std::string> onDenied, Run<std::string> onDeniedAndDontAskAgain);
}  // namespace CustomExtensions

}  // namespace vantor
