/*
 * Passes permission queries and requests on to one replaceable service held in a function-local
 * static, and turns that service's answers into calls on the stored actions. Requests travel from
 * the convenience overloads to the list form of RequestPermission, then to the service, which
 * answers through the shared callback object. The slot starts with the granting service and falls
 * back to it, so callers do not test for a missing service.
 */
#include "framework/core/device/AndroidPermissionsManager.h"

namespace vantor {

namespace {
// Returns a reference so that SetService can replace the content in place. The default is built on
// first use, which makes the slot independent of static initialisation order.
std::unique_ptr<IPermissionService>& Slot() {
    static std::unique_ptr<IPermissionService> s = std::make_unique<GrantingPermissionService>();
    return s;
}
}  // namespace

AndroidPermissionCallback::AndroidPermissionCallback(Run<std::string> onGranted, Run<std::string> onDenied,
                                                     Run<std::string> onDeniedAndDontAskAgain)
    : OnPermissionGrantedAction(std::move(onGranted)),
      OnPermissionDeniedAction(std::move(onDenied)),
      OnPermissionDeniedAndDontAskAgainAction(std::move(onDeniedAndDontAskAgain)) {}

void AndroidPermissionCallback::OnPermissionGranted(const std::string& name) {
    if (OnPermissionGrantedAction) OnPermissionGrantedAction(name);
}
void AndroidPermissionCallback::OnPermissionDenied(const std::string& name) {
    if (OnPermissionDeniedAction) OnPermissionDeniedAction(name);
}
void AndroidPermissionCallback::OnPermissionDeniedAndDontAskAgain(const std::string& name) {
    if (OnPermissionDeniedAndDontAskAgainAction) OnPermissionDeniedAndDontAskAgainAction(name);
}

void GrantingPermissionService::RequestPermissionAsync(const std::vector<std::string>& permissions,
                                                       std::shared_ptr<AndroidPermissionCallback> callback) {
    // A null callback makes the request do nothing, since granting changes no state here.
    if (!callback) return;
    for (const auto& name : permissions) callback->OnPermissionGranted(name);
}

bool AndroidPermissionsManager::IsPermissionGranted(const std::string& permission) {
    return Slot()->IsPermissionGranted(permission);
}

void AndroidPermissionsManager::RequestPermission(const std::vector<std::string>& permissions,
                                                  std::shared_ptr<AndroidPermissionCallback> callback) {
    Slot()->RequestPermissionAsync(permissions, std::move(callback));
}

void AndroidPermissionsManager::RequestPermission(const std::string& permission,
                                                  std::shared_ptr<AndroidPermissionCallback> callback) {
    RequestPermission(std::vector<std::string>{permission}, std::move(callback));
}

// Assigning destroys the previous service at once, so nothing may keep a pointer to it across this
// call. Null is swapped for a new granting service, which keeps the slot non-null for the
// unchecked dereferences above.
void AndroidPermissionsManager::SetService(std::unique_ptr<IPermissionService> service) {
    Slot() = service ? std::move(service) : std::make_unique<GrantingPermissionService>();
}

void CustomExtensions::RequestPermissions(const std::vector<std::string>& permissions, Run<std::string> onGranted,
                                          Run<std::string> onDenied, Run<std::string> onDeniedAndDontAskAgain) {
    AndroidPermissionsManager::RequestPermission(
        permissions, std::make_shared<AndroidPermissionCallback>(std::move(onGranted), std::move(onDenied),
                                                                 std::move(onDeniedAndDontAskAgain)));
}

}  // namespace vantor
