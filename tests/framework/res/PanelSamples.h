#pragma once
// A panel template of a given size, shared by the bundle tests and the loading benchmark.
#include <string>

namespace restest {

// A template of `nodes` objects (a root and nodes - 1 children with an image each) named `name`.
inline std::string PanelTemplate(const std::string& name, int nodes) {
    std::string children;
    for (int i = 1; i < nodes; ++i) {
        if (!children.empty()) children += ",";
        children += R"({"name":"Item)" + std::to_string(i) +
                    R"(","transform":{"type":"RectTransform","anchoredPosition":[0,)" + std::to_string(i * 10) +
                    R"(],"sizeDelta":[100,20]},"components":[{"type":"Image"}]})";
    }
    return R"({"name":")" + name + R"(","transform":{"type":"RectTransform"},"children":[)" + children + "]}";
}

}  // namespace restest
