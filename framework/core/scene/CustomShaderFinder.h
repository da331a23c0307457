#pragma once
// An empty scene component kept for scenes that carry it; its one operation does nothing.
#include "engine/core/Component.h"

namespace vantor {

class CustomShaderFinder : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CustomShaderFinder)
public:
    void DoFinder() {}
};

}  // namespace vantor
