#pragma once
// A component that writes every lifecycle call into a shared log, for order tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace enginetest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

class Recorder : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Recorder)
public:
    // The label of the next Recorder made (its Awake may run inside AddComponent).
    static inline std::string nextLabel = "r";
    std::string label = nextLabel;
    std::function<void(Recorder*)> onUpdate;
    std::function<void(Recorder*)> onAwake;
    std::function<void(Recorder*)> onStart;

protected:
    void Awake() override { Log("Awake"); if (onAwake) onAwake(this); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); if (onStart) onStart(this); }
    void Update() override { Log("Update"); if (onUpdate) onUpdate(this); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }

private:
    void Log(const char* what) { Calls().push_back(label + "." + what); }
};

}  // namespace enginetest
