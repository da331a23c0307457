// The table effects: pools that give nothing, an effect's lifetime and how it dies out, reuse
// from the pool, the coin flight, and the grey screen fade.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/fs/Paths.h"
#include "engine/platform/Startup.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/ui/DrawList.h"
#include "framework/core/scene/GameObjectPool.h"
#include "framework/res/I18Mgr.h"
#include "game/ui/match/TableEffects.h"

namespace gin {
namespace {

using namespace engine;
using vantor::GameObjectPoolMgr;

// One simulated step in seconds, so 50 steps make a second. The time bounds in the tests are given
// in multiples of it.
constexpr float kFrame = 0.02f;

class TableEffectsTest : public ::testing::Test {
protected:
    // The asset path is set before the engine starts, and the effect components are registered
    // last, once Startup::Init has run on the freshly reset engine.
    void SetUp() override {
        Paths::SetPackagedDataPath(std::string(GIN_SOURCE_DIR) + "/assets");
        Engine::ResetForTests();
        Startup::Init();
        RegisterTableEffectComponents();
    }
    // The templates are let go while the engine they were loaded into still stands. The reset then
    // removes the objects a test has left behind, so no pool or effect carries over to the next
    // test.
    void TearDown() override {
        assets_.clear();
        Engine::ResetForTests();
        Paths::SetPackagedDataPath("");
    }

    // Registers a pool of copies of an inline template.
    GameObject* AddPool(const std::string& name, const std::string& json, int max = 5, int init = 1) {
        // A failed EXPECT does not leave the function, and ASSERT cannot be used in one that
        // returns a value, hence the separate null check before the prototype is touched.
        auto asset = TemplateAsset::FromText(json, name);
        EXPECT_TRUE(asset);
        if (!asset) return nullptr;
        // The pool is handed only the prototype's raw pointer, so the shared pointer to the asset
        // is held here until TearDown.
        assets_.push_back(asset);
        GameObjectPoolMgr::S()->AddPool(name, asset->prototype(), max, init);
        return asset->prototype();
    }
    // Builds an effect whose particle system sits on a child, so the controller has to find it
    // below the root. The numbers go through std::to_string, which writes 0.5 as 0.500000, valid
    // JSON as it stands.
    static std::string ParticlesJson(bool loop, bool prewarm, float duration, float lifetime, float delay = 0.0f) {
        return R"({"name": "fx", "children": [{"name": "ps", "components": [
            {"type": "ParticleSystem", "props": {"loop": )" +
               std::string(loop ? "true" : "false") + R"(, "prewarm": )" + (prewarm ? "true" : "false") +
               R"(, "duration": )" + std::to_string(duration) + R"(, "startLifetime": )" + std::to_string(lifetime) +
               R"(, "startDelay": )" + std::to_string(delay) + R"(}},
            {"type": "ParticleSystemRenderer", "props": {"sortingOrder": 3}}]}]})";
    }

    std::vector<std::shared_ptr<TemplateAsset>> assets_;
};

TEST_F(TableEffectsTest, APoolWithoutObjectsPlacesNothing) {
    EffectControl* fx = EffectControl::S();
    ASSERT_TRUE(fx);
    Transform* parent = GameObject::Create("Parent")->transform();
    fx->PlayMergeEffect(Vector3(1, 2, 0), 3);
    fx->PlaySuckWaitBallEffect(2, Vector3(0, 0, 0), 2.0f);
    fx->PlayWordEffect("great", Vector3(0, 0, 0));
    fx->PlayComboEffect(4);
    fx->CreatOpenCardsEffect(parent);
    // An effect that could not be placed drops its callback instead of running it: the count must
    // still be 0 after five frames, which would also show a call that was merely put off.
    int bingoCalls = 0;
    EXPECT_EQ(fx->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Bingo", [&] { ++bingoCalls; }), nullptr);
    EXPECT_EQ(fx->transform()->childCount(), 0);
    EXPECT_EQ(parent->childCount(), 0);
    Engine::StepFrames(5, kFrame);
    EXPECT_EQ(bingoCalls, 0);

    // The coin effect has no pool of its own: its callback runs at once.
    int coinCalls = 0;
    fx->PlayCoinEffect(Vector3(3, 3, 0), [&] { ++coinCalls; }, 0.5f);
    EXPECT_EQ(coinCalls, 1);
}

// The choice of cash effects depends on the language, so the whole setup is repeated for each row
// of the table. The last pass leaves the English engine running, and the placement checks after
// the loop use it.
TEST_F(TableEffectsTest, InitFillsThePoolsFromThePackagedEffects) {
    struct Case {
        SystemLanguage language;
        const char* trail;
        const char* response;
    } cases[] = {
        {SystemLanguage::Portuguese, "VFX_CollectionTrail_Cash_new_BaXi", "VFX_CollectionResponse_Cash_new_BaXi"},
        {SystemLanguage::Indonesian, "VFX_CollectionTrail_Cash_new_YinNi", "VFX_CollectionResponse_Cash_new_YinNi"},
        {SystemLanguage::English, "VFX_CollectionTrail_Cash_new", "VFX_CollectionResponse_Cash_new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.language));
        // A fresh engine for each language: pools filled in the previous pass would otherwise
        // still be there and could satisfy the checks of this one.
        Engine::ResetForTests();
        Startup::Init();
        RegisterTableEffectComponents();
        // Must come before InitEffectControl, because the trail and response names are read right
        // after that call and have to match the language already in force.
        vantor::I18Mgr::S().SwitchLanguage(static_cast<int>(c.language));
        EffectControl* fx = EffectControl::S();
        fx->InitEffectControl();
        EXPECT_EQ(fx->m_FlyCashEffectName, c.trail);
        EXPECT_EQ(fx->m_FlyCashBillEffectName, c.response);
        auto& group = GameObjectPoolMgr::S()->group();
        // The numbered families are probed at their ends: 1 and 11 for the merge bursts, 2 and 7
        // for the combo words. Combo_8 lies just past the end and must have no pool.
        for (const char* name : {"VFX_CombineNormal_new_1", "VFX_CombineNormal_new_11", "VFX_LightingBall_5",
                                 "VFX_magnetLightiingChains_11", "VFX_CollectionTrail_Diamond",
                                 "VFX_CollectionResponse_Diamond", "VFX_CollectionTrail_Cash", "VFX_CollectionResponse_Cash",
                                 "VFX_CollectionTrail_Pic", "VFX_CollectionResponse_Pic", "Combo_2", "Combo_7",
                                 "VFX_OpenCard_new"})
            EXPECT_TRUE(group.HasPool(name)) << name;
        EXPECT_FALSE(group.HasPool("Combo_8"));
        // Even a full initialisation makes no pool under this name. The coin flight test has to
        // add one itself before a coin object appears.
        EXPECT_FALSE(group.HasPool("coinEff"));
        EXPECT_EQ(group.GetPool("VFX_CombineNormal_new_3")->currentCount(), 5);
        EXPECT_EQ(group.GetPool("VFX_LightingBall_3")->maxCacheCount(), 25);
    }

    // Placed effects: a merge burst at its position, a combo word at a random spot, scale zero.
    EffectControl* fx = EffectControl::S();
    fx->PlayMergeEffect(Vector3(1, 2, 0), 3);
    ASSERT_EQ(fx->transform()->childCount(), 1);
    Transform* merge = fx->transform()->GetChild(0);
    EXPECT_EQ(merge->position(), Vector3(1, 2, 0));
    EXPECT_TRUE(merge->gameObject()->GetComponent<ParticleCtrller>());
    // Plays combos 2 to 6, all inside the pooled range of 2 to 7. The merge burst keeps child
    // index 0, so the five words are children 1 to 5.
    for (int i = 0; i < 5; ++i) fx->PlayComboEffect(2 + i);
    ASSERT_EQ(fx->transform()->childCount(), 6);
    for (int i = 1; i < 6; ++i) {
        Transform* combo = fx->transform()->GetChild(i);
        const Vector3 p = combo->localPosition();
        // The spot is random, so only its box is checked: x within 1.7 either side of the centre,
        // y from -1.8 to 0.8. No frame has run since the words were placed, so the zero scale is
        // their starting value.
        EXPECT_TRUE(p.x >= -1.7f && p.x <= 1.7f && p.y >= -1.8f && p.y <= 0.8f && p.z == 0.0f);
        EXPECT_EQ(combo->localScale(), Vector3(0, 0, 0));
    }
}

TEST_F(TableEffectsTest, LoopingEffectEndsAfterItsLifetimeOnceTheParticlesDied) {
    // Lifetime 0.5 + max(1, 2) = 2.5 s; looping and not prewarmed: looping stops at the end.
    AddPool("VFX_Bingo", ParticlesJson(true, false, 1.0f, 2.0f, 0.5f));
    EffectControl* fx = EffectControl::S();
    float endedAt = -1.0f;
    bool playingAtEnd = true;
    float t = 0.0f;
    // Declared apart from the call because the callback captures it by reference. The callback
    // runs in a later step, by which time the returned controller has been stored.
    ParticleCtrller* ctrl = nullptr;
    ctrl = fx->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Bingo", [&] {
        endedAt = t;
        playingAtEnd = ctrl->particle_systems[0]->isPlaying();
    });
    ASSERT_TRUE(ctrl);
    EXPECT_FLOAT_EQ(ctrl->m_maxTime, 2.5f);
    ParticleSystem* ps = ctrl->particle_systems[0].get();
    // A negative endedAt means the callback has not run yet. The ten second limit turns a callback
    // that never comes into a failed check instead of an endless loop.
    while (t < 10.0f && endedAt < 0.0f) {
        Engine::Step(kFrame);
        t += kFrame;
        if (t < 2.5f - kFrame) {
            EXPECT_TRUE(ps->main.loop && ps->emission.enabled);
        }
    }
    // t grows after the step, so the callback sees the time before its own frame and may record up
    // to one frame less than 2.5. The upper bound adds the longest wait for particles to die and
    // two frames of rounding.
    EXPECT_GE(endedAt, 2.5f - kFrame);
    EXPECT_LE(endedAt, 2.5f + ParticleCtrller::kMaxDieOutTime + 2 * kFrame);
    EXPECT_FALSE(playingAtEnd);
    // Looping was switched off to let the particles run out, and the pooled object keeps that
    // state. The next use has to switch it on again.
    EXPECT_FALSE(ps->main.loop);
    EXPECT_FALSE(ctrl->gameObject()->activeInHierarchy());  // back in the pool
    EXPECT_EQ(GameObjectPoolMgr::S()->group().GetPool("VFX_Bingo")->currentCount(), 1);
}

TEST_F(TableEffectsTest, PrewarmedLoopingEffectEndsFiveSecondsAfterItsLifetime) {
    // The lifetime is max(1, 1) = 1 s with no delay. Since looping stays on, the particles do not
    // run out by themselves and the full kMaxDieOutTime has to pass before the callback.
    AddPool("VFX_Bingo", ParticlesJson(true, true, 1.0f, 1.0f));
    float t = 0.0f;
    float endedAt = -1.0f;
    ParticleCtrller* ctrl = EffectControl::S()->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Bingo", [&] { endedAt = t; });
    ASSERT_TRUE(ctrl);
    while (t < 12.0f && endedAt < 0.0f) {
        Engine::Step(kFrame);
        t += kFrame;
    }
    EXPECT_TRUE(ctrl->particle_systems[0]->main.loop);  // a prewarmed system keeps looping
    // Half a frame of slack absorbs the rounding that builds up in t from adding 0.02 over and
    // over.
    EXPECT_GT(endedAt, 1.0f + ParticleCtrller::kMaxDieOutTime - kFrame / 2);
    EXPECT_LE(endedAt, 1.0f + ParticleCtrller::kMaxDieOutTime + 2 * kFrame);
}

TEST_F(TableEffectsTest, ASecondUseRecomputesTheLifetimeAndRestartsEmission) {
    // The first use lasts max(0.5, 0.5) = 0.5 s, so three seconds cover both the lifetime and the
    // dying out of the last particles.
    AddPool("VFX_Bingo", ParticlesJson(true, false, 0.5f, 0.5f));
    EffectControl* fx = EffectControl::S();
    int firstCalls = 0;
    ParticleCtrller* first = fx->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Bingo", [&] { ++firstCalls; });
    ASSERT_TRUE(first);
    Engine::StepSeconds(3.0f, kFrame);
    ASSERT_EQ(firstCalls, 1);
    ParticleSystem* ps = first->particle_systems[0].get();
    EXPECT_FALSE(ps->main.loop);
    EXPECT_FALSE(ps->emission.enabled);

    // The delay is 0, so the new lifetime is max(1.5, 0.5) = 1.5 s. A value kept from the first
    // use would still be 0.5.
    ps->main.duration = 1.5f;  // the lifetime is worked out again on the next use
    int secondCalls = 0;
    ParticleCtrller* second = fx->PlayBingoEffect(Vector3(4, 0, 0), "VFX_Bingo", [&] { ++secondCalls; });
    ASSERT_EQ(second, first);  // the same pooled object
    EXPECT_EQ(second->m_Time, 0.0f);
    EXPECT_FLOAT_EQ(second->m_maxTime, 1.5f);
    EXPECT_TRUE(ps->main.loop);
    EXPECT_TRUE(ps->emission.enabled);
    EXPECT_TRUE(ps->isPlaying());
    // One entry, not two: the list of looping systems must not grow when the same object is used
    // again.
    EXPECT_EQ(second->listLoopPs.size(), 1u);
    // One second is short of the new 1.5 s but well past the old 0.5 s. Three more leave time for
    // the particles to die, and the first use's callback must not run a second time.
    Engine::StepSeconds(1.0f, kFrame);
    EXPECT_EQ(secondCalls, 0);
    Engine::StepSeconds(3.0f, kFrame);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(TableEffectsTest, LifetimeUntilToldEndsFromTheNextFrameOnceReset) {
    // A template without particles, so nothing but the controller's own clock decides when the
    // effect ends.
    AddPool("VFX_Plain", R"({"name": "plain"})");
    int calls = 0;
    ParticleCtrller* ctrl = EffectControl::S()->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Plain", [&] { ++calls; });
    ASSERT_TRUE(ctrl);
    ctrl->SetMaxTimeUseless(false);
    Engine::StepSeconds(2.0f, kFrame);
    EXPECT_EQ(calls, 0);
    // With a negative argument the maximum becomes the time already spent, about 2 s here. The end
    // is then due, but it is acted on in the next frame's update, not inside this call.
    ctrl->ResetMaxTimeUseful(-1.0f);
    EXPECT_FLOAT_EQ(ctrl->m_maxTime, ctrl->m_Time);
    EXPECT_EQ(calls, 0);
    Engine::Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ctrl->gameObject()->activeInHierarchy());
}

TEST_F(TableEffectsTest, ForeverTagKeepsTheEffectAliveAfterTheNextEnable) {
    AddPool("VFX_Plain", R"({"name": "plain"})");
    EffectControl* fx = EffectControl::S();
    ParticleCtrller* ctrl = fx->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Plain", nullptr);
    ASSERT_TRUE(ctrl);
    // With true, the wish to stay alive also has to survive the trip through the pool, so the
    // effect is recycled and played again to enable it anew.
    ctrl->SetMaxTimeUseless(true);
    GameObjectPoolMgr::S()->Recycle(ctrl->gameObject());
    EXPECT_FALSE(ctrl->gameObject()->activeInHierarchy());
    ASSERT_EQ(fx->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Plain", nullptr), ctrl);
    // A negative maximum stands for no end by time. The enable has used up the tag, so it counts
    // for one reuse and has to be set again for another.
    EXPECT_LT(ctrl->m_maxTime, 0.0f);
    EXPECT_FALSE(ctrl->m_ForeverExistTag);
    Engine::StepSeconds(3.0f, kFrame);
    EXPECT_TRUE(ctrl->gameObject()->activeInHierarchy());
}

TEST_F(TableEffectsTest, CoinFliesToItsTargetThenCallsBackAndEnds) {
    AddPool("coinEff", ParticlesJson(false, false, 0.2f, 0.2f));
    int calls = 0;
    EffectControl* fx = EffectControl::S();
    fx->PlayCoinEffect(Vector3(2, 3, 0), [&] { ++calls; }, 1.0f);
    ASSERT_EQ(fx->transform()->childCount(), 1);
    Transform* coin = fx->transform()->GetChild(0);
    ParticleCtrller* ctrl = coin->gameObject()->GetComponent<ParticleCtrller>();
    // The clock does not end a coin. Its arrival does, so a flight longer than the 0.2 s particles
    // is not cut short.
    EXPECT_LT(ctrl->m_maxTime, 0.0f);
    // The two steps bracket the arrival: not yet at 1.4 s, done by 1.6 s. The coin is then at half
    // scale, and it goes back to the pool within the next half second without a second call.
    Engine::StepSeconds(1.4f, kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(coin->gameObject()->activeInHierarchy());
    Engine::StepSeconds(0.2f, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coin->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    Engine::StepSeconds(0.5f, kFrame);
    EXPECT_FALSE(coin->gameObject()->activeInHierarchy());
    EXPECT_EQ(calls, 1);
}

TEST_F(TableEffectsTest, SetAllLayersAddsTheRecordedSortingOrders) {
    AddPool("VFX_Layers", R"({"name": "fx", "children": [
        {"name": "ps", "components": [{"type": "ParticleSystem"}, {"type": "ParticleSystemRenderer", "props": {"sortingOrder": 3}}]},
        {"name": "sprite", "components": [{"type": "SpriteRenderer", "props": {"sortingOrder": -2}}]}]})");
    ParticleCtrller* ctrl = EffectControl::S()->PlayBingoEffect(Vector3(0, 0, 0), "VFX_Layers", nullptr);
    ASSERT_TRUE(ctrl);
    ASSERT_EQ(ctrl->particle_renders.size(), 1u);
    ASSERT_EQ(ctrl->particle_sprites.size(), 1u);
    // Two layers in a row show that the recorded orders are the base, not the current ones: 100
    // gives 103 and 98, then 7 gives 10 and 5. Adding to the current order would give 110 for the
    // particles.
    for (int layer : {100, 7}) {
        ctrl->SetAllLayers(layer);
        EXPECT_EQ(ctrl->particle_renders[0]->sortingOrder, layer + 3);
        EXPECT_EQ(ctrl->particle_sprites[0]->sortingOrder, layer - 2);
    }
}

TEST_F(TableEffectsTest, GreyFadeRisesAtItsSpeedAndCloseResetsIt) {
    auto shader = std::make_shared<Shader>();
    shader->name = "GrayScreen";
    shader->floatDefaults["_GrayFactor"] = 0.0f;
    auto* fade = GameObject::Create("Camera")->AddComponent<ChallengeFailShader>();
    // Assigned before the first step, after which the component must have its material and have
    // switched itself off.
    fade->shader = shader;
    Engine::Step(kFrame);
    EXPECT_FALSE(fade->enabled());  // off until a fade starts
    ASSERT_TRUE(fade->material);

    fade->ChallengeFailEvent();
    EXPECT_TRUE(fade->enabled());
    Engine::StepSeconds(1.0f, kFrame);
    // 0.5 per second, give or take the first step's wait and the frame rounding.
    EXPECT_NEAR(fade->GrayFactor, 0.5f, 0.05f);
    // A frame raises the factor by 0.5 * 0.02 = 0.01, so the tolerance lets the material lag the
    // field by a frame or two.
    EXPECT_NEAR(fade->material->GetFloat("_GrayFactor"), fade->GrayFactor, 0.02f);
    EXPECT_NEAR(DrawList::ScreenGreyFactor(), fade->material->GetFloat("_GrayFactor"), 1e-6f);
    // 2.5 s at 0.5 per second would come to 1.25, so the fade is over by now. The field may end
    // slightly above 1, while the screen factor must be exactly 1.
    Engine::StepSeconds(1.5f, kFrame);
    EXPECT_GE(fade->GrayFactor, 1.0f);
    const float done = fade->GrayFactor;
    Engine::StepSeconds(0.5f, kFrame);
    EXPECT_EQ(fade->GrayFactor, done);  // the fade has ended
    EXPECT_EQ(DrawList::ScreenGreyFactor(), 1.0f);

    // A new fade starts over from 0; closing it clears the screen.
    fade->ChallengeFailEvent();
    EXPECT_EQ(fade->GrayFactor, 0.0f);
    Engine::StepSeconds(0.5f, kFrame);
    EXPECT_GT(fade->GrayFactor, 0.1f);
    // Closing takes effect inside the call: the field, the enabled flag and the screen are checked
    // before another frame runs. The half second afterwards shows that no fade goes on in the
    // background.
    fade->CloseShaderAnim();
    EXPECT_EQ(fade->GrayFactor, 0.0f);
    EXPECT_FALSE(fade->enabled());
    EXPECT_EQ(DrawList::ScreenGreyFactor(), 0.0f);
    Engine::StepSeconds(0.5f, kFrame);
    EXPECT_EQ(fade->GrayFactor, 0.0f);
}

}  // namespace
}  // namespace gin
