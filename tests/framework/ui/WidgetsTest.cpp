// Small components: click guards, press-and-hold, the content scaler, the one-shot toast,
// counters, layout helpers and the alpha fade.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Application.h"
#include "engine/base/Guid.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/SmallComponents.h"
#include "framework/ui/UIComponents.h"
#include "framework/ui/Widgets.h"

using namespace vantor;

namespace {

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Startup::Init();
        RegisterUIComponents();
        engine::Engine::ResetForTests();
    }
    // The screen size is static and the scaler test changes it, so it is put back for the tests
    // that follow.
    void TearDown() override {
        engine::Screen::width = 1080;
        engine::Screen::height = 1920;
        engine::Engine::ResetForTests();
    }
    static engine::GameObject* Ui(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    }
};

}  // namespace

TEST_F(WidgetsTest, ClickCoolingBlocksTouchesForAWhileAndHidingEndsIt) {
    auto* go = Ui("Button");
    auto* image = go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    auto* cooling = go->AddComponent<ButtonClickCooling>();
    // Invoke skips the raycast, so the click arrives whatever the image's state. The cooling shows
    // in raycastTarget, which is off while touches are blocked.
    button->onClick.Invoke();
    EXPECT_FALSE(image->raycastTarget());
    engine::Engine::StepSeconds(0.3f);
    EXPECT_FALSE(image->raycastTarget());
    // The total is now 0.45 s, so the cooling must end somewhere between 0.3 and 0.45 s after the
    // click.
    engine::Engine::StepSeconds(0.15f);
    EXPECT_TRUE(image->raycastTarget());

    button->onClick.Invoke();
    // Hiding in the middle of a cooling must give the raycast target back at once, or the button
    // could come back untouchable.
    go->SetActive(false);
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_FALSE(cooling->cooling());
    go->SetActive(true);
    // The next click after showing starts a new cooling, so hiding must not have cut the button
    // off from its guard.
    button->onClick.Invoke();
    EXPECT_TRUE(cooling->cooling());
}

TEST_F(WidgetsTest, AHeldButtonFiresOnceFillsAndStaysPressedUntilRelease) {
    auto* go = Ui("Hold");
    auto* hold = go->AddComponent<PressAndHoldButton>();
    int held = 0;
    hold->onHoldEnough.AddListener([&held](engine::GameObject*) { ++held; });
    engine::PointerEventData e;
    hold->OnPointerDown(e);
    // 60 steps of 1/60 s hold the button for a second. The steps go on after the hold time is
    // reached, and the event must still fire only once.
    for (int i = 0; i < 60; ++i) hold->Step(1.0f / 60.0f);
    EXPECT_EQ(held, 1);
    // The button is drawn at 0.95 of its size while pressed and stays so after the event; only the
    // release brings it back to 1.
    EXPECT_NEAR(go->transform()->localScale().x, 0.95f, 1e-5f);
    hold->OnPointerUp(e);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}

TEST_F(WidgetsTest, ContentScalerFollowsTheScreensAspect) {
    struct Case {
        int w, h;
        bool lockX;
        float width, height, child;
    };
    // 1080 x 1920 is the reference shape and leaves the size alone. 900 x 2000 is taller: (2000 /
    // 900) / (1920 / 1080) = 1.25, so 100 x 200 becomes 125 x 250. With lockX the width stays at
    // 100, while the height and the child still scale by 1.25.
    const Case cases[] = {{1080, 1920, false, 100, 200, 1}, {900, 2000, false, 125, 250, 1.25f},
                          {900, 2000, true, 100, 250, 1.25f}};
    for (const Case& c : cases) {
        engine::Screen::width = c.w;
        engine::Screen::height = c.h;
        auto* go = Ui("Content");
        dynamic_cast<engine::RectTransform*>(go->transform())->set_sizeDelta({100, 200});
        auto* child = Ui("Child", go->transform());
        // The screen and the base size are set before the scaler is added, so it sees 100 x 200
        // whether it reads the size on creation or in Resize.
        auto* scaler = go->AddComponent<UIContentScaler>();
        nlohmann::json props = {{"lockX", c.lockX}};
        engine::TemplateContext ctx(go);
        scaler->ReadProperties(props, ctx);
        scaler->Resize();
        const engine::Vector2 size = dynamic_cast<engine::RectTransform*>(go->transform())->sizeDelta();
        EXPECT_NEAR(size.x, c.width, 1e-3f) << c.h << c.lockX;
        EXPECT_NEAR(size.y, c.height, 1e-3f) << c.h << c.lockX;
        EXPECT_NEAR(child->transform()->localScale().x, c.child, 1e-4f);
    }
}

TEST_F(WidgetsTest, ACounterPopsOnlyWhenItHadAPositiveCount) {
    auto* go = Ui("Count");
    go->AddComponent<engine::Text>();
    auto* counter = go->AddComponent<TextCountChanger>();
    // The first count is written to the text but does not pop, even with the flag set, as there
    // was no positive count before it. Going from 5 to 6 does.
    counter->SetCount(5, true);
    EXPECT_FALSE(counter->popping());
    EXPECT_EQ(go->GetComponent<engine::Text>()->text(), "5");
    counter->SetCount(6, true);
    EXPECT_TRUE(counter->popping());
}

TEST_F(WidgetsTest, LocatingPointsNeedFourAndTheAlphaFadeFollowsTheSiblingIndex) {
    auto* go = Ui("Fit");
    auto* fit = go->AddComponent<RectTransformModify>();
    // Three points are not enough to fit, so the width keeps its value of 100.
    fit->SetLocatingPoints({{0, 0, 0}, {0, 10, 0}, {20, 10, 0}});
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(go->transform())->sizeDelta().x, 100.0f);
    // The four corners span 20 x 10, which gives the width of 20, and their middle at x = 10
    // becomes the local position.
    fit->SetLocatingPoints({{0, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 0, 0}});
    EXPECT_EQ(dynamic_cast<engine::RectTransform*>(go->transform())->sizeDelta().x, 20.0f);
    EXPECT_EQ(go->transform()->localPosition().x, 10.0f);

    auto* parent = Ui("List");
    std::vector<AlphaGradient*> fades;
    for (int i = 0; i < 10; ++i) {
        auto* child = Ui("I", parent->transform());
        child->AddComponent<engine::Image>();
        fades.push_back(child->AddComponent<AlphaGradient>());
    }
    // Applied only after all ten children exist, so every fade sees the final list of siblings.
    for (auto* f : fades) f->Apply();
    auto alpha = [&](int i) { return fades[static_cast<size_t>(i)]->gameObject()->GetComponent<engine::Image>()->color().a; };
    // Alpha rises by 0.1 per index. Index 0 would give 0 but comes out as 0.2, so the last item
    // never fades away fully.
    EXPECT_NEAR(alpha(9), 0.9f, 1e-5f);
    EXPECT_NEAR(alpha(5), 0.5f, 1e-5f);
    EXPECT_NEAR(alpha(0), 0.2f, 1e-5f);
}

TEST_F(WidgetsTest, AutoDisableWaitsForAPositiveDelayAndDisablingCancelsIt) {
    struct Case {
        float delay;
        bool hideBeforeDelay;
        bool activeAfter;
    };
    // A negative delay never hides the object. A delay of 0.5 s hides it within the 0.6 s waited,
    // unless it was disabled first, which drops the timer.
    const Case cases[] = {{-1, false, true}, {0.5f, false, false}, {0.5f, true, true}};
    for (const Case& c : cases) {
        auto* go = Ui("Auto");
        // Added while inactive, so the delay is in place before the object is enabled and the
        // timer starts.
        go->SetActive(false);
        auto* autoOff = go->AddComponent<AutoDisableBehaviour>();
        autoOff->set_delayTime(c.delay);
        go->SetActive(true);
        if (c.hideBeforeDelay) {
            go->SetActive(false);
            // An id of 0 means that no timer is pending.
            EXPECT_EQ(autoOff->timeItemID(), 0);
        }
        engine::Engine::StepSeconds(0.6f);
        // Showing it again may start a new delay, but no time passes before the check.
        if (c.hideBeforeDelay) go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), c.activeAfter) << c.delay << c.hideBeforeDelay;
    }
}

TEST_F(WidgetsTest, ButtonSoundsPlayTheNamedOrDefaultSoundOnlyWhenThereIsOne) {
    // The played sounds are kept in a static list, so events of other tests are dropped first.
    engine::AudioOutput::Clear();
    auto* go = Ui("Button");
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<ButtonSoundCompo>();
    SoundButton::set_defaultClickSound("");
    button->onClick.Invoke();
    EXPECT_TRUE(engine::AudioOutput::Events().empty());

    // A sound button with sounds off everywhere still clicks.
    auto* sgo = Ui("Sound");
    sgo->AddComponent<engine::Image>();
    auto* sound = sgo->AddComponent<SoundButton>();
    int clicks = 0;
    sound->onClick.AddListener([&clicks] { ++clicks; });
    // The switch is static and affects all sound buttons, so it is turned on again right after the
    // click, before the checks.
    SoundButton::set_enableSoundButton(false);
    engine::PointerEventData e;
    sound->OnPointerClick(e);
    SoundButton::set_enableSoundButton(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine::AudioOutput::Events().empty());
}

TEST_F(WidgetsTest, AnAsyncTextureShowsOnlyTheLatestPath) {
    const std::string root = engine::fs::Join(engine::Paths::TemporaryPath(), "tex-test-" + engine::NewGuid());
    engine::fs::CreateDirectories(root + "/Resources");
    // The two textures differ in width, so the width alone tells which one is shown.
    std::ofstream(root + "/Resources/A.texture.json") << R"({"width": 10, "height": 10})";
    std::ofstream(root + "/Resources/B.texture.json") << R"({"width": 20, "height": 20})";
    engine::Paths::SetPackagedDataPath(root);
    auto* go = Ui("Tex");
    auto* raw = go->AddComponent<engine::RawImage>();
    auto* tex = go->AddComponent<AsyncTexture>();
    tex->set_texturePath("A");
    // Both paths are set before a frame runs, so the request for A is replaced while it is still
    // open. The image stays disabled until B is there.
    tex->set_texturePath("B");
    EXPECT_FALSE(raw->enabled());
    engine::Engine::StepFrames(2);
    ASSERT_NE(raw->texture(), nullptr);
    EXPECT_EQ(raw->texture()->width, 20);
    EXPECT_TRUE(raw->enabled());
    // The scene is reset before its assets are unloaded, and the folder is removed only after the
    // packaged path no longer names it.
    engine::Engine::ResetForTests();
    engine::Resources::UnloadUnusedAssets();
    engine::Paths::SetPackagedDataPath("");
    engine::fs::Remove(root);
}
