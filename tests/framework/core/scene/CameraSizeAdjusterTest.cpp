/*
 * Checks the orthographic size chosen for tall and wide screens, with fitting on and off, by
 * changing the global screen size and restoring it at the end.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "framework/core/scene/CameraSizeAdjuster.h"

using namespace engine;
using vantor::CameraSizeAdjuster;

TEST(CameraSizeAdjusterTest, FitsTheReferenceResolutionOnceWhenCreated) {
    Engine::ResetForTests();
    const int oldW = Screen::width, oldH = Screen::height;
    Screen::width = 1080;
    Screen::height = 2400;
    GameObject* go = GameObject::Create("cam");
    go->SetActive(false);  // set the fields before the component wakes up, as a scene does
    Camera* cam = go->AddComponent<Camera>();
    cam->set_orthographic(true);
    auto* fit = go->AddComponent<CameraSizeAdjuster>();
    go->SetActive(true);
    // Half the width is 10.8 / 2 = 5.4 units and the aspect is 1080 / 2400 = 0.45, so the size
    // must be 5.4 / 0.45 = 12.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 12.0f) << "the whole 10.8-unit width stays visible";

    fit->m_NeedFit = false;
    fit->Fit();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 9.6f);

    fit->m_MatchMode = CameraSizeAdjuster::MatchMode::Width;
    EXPECT_FLOAT_EQ(fit->ComputeSize(1080.0f / 2400.0f, 1080), 12.0f);
    Screen::width = 1920;
    Screen::height = 1080;  // a wide screen: the height decides with fitting on
    fit->m_NeedFit = true;
    fit->Fit();
    // Matching the width alone would give 5.4 / (1920 / 1080), about 3.04, so the larger 9.6 is
    // kept although the mode is still Width.
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 9.6f);

    Screen::width = oldW;
    Screen::height = oldH;
    Engine::ResetForTests();
}
