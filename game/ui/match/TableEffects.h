#pragma once
// The table's particle effects and the grey screen fade.
//
// EffectControl fills named pools of effect objects (packaged templates under
// "Resources/Effects/") and places effects on request; every placed effect goes under the
// EffectControl object, keeping its world placement, and carries a ParticleCtrller.
// ParticleCtrller works out how long its effect lives, switches emission off at the end, waits
// for the particles to die out (5 s at the most) and hands the object back to its pool, running
// its completion callback once. ChallengeFailShader fades the screen towards grey.
// Main thread only.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "framework/core/scene/MonoSingleton.h"

namespace engine {
class Animation;
class Material;
class ParticleSystem;
class ParticleSystemRenderer;
class Renderer;
class Shader;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace vantor {
class ResLoader;
}

namespace gin {

class ParticleCtrller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ParticleCtrller)
public:
    // How long past its lifetime an effect waits for its last particles.
    static constexpr float kMaxDieOutTime = 5.0f;

    ParticleCtrller() = default;
    // A copy collects its own children when it wakes; only the settings carry over.
    ParticleCtrller(const ParticleCtrller& o) : MonoBehaviour(o), m_ForeverExistTag(o.m_ForeverExistTag) {}

    float m_Time = 0.0f;
    float m_maxTime = 0.0f;  // negative: until told
    std::vector<engine::Ref<engine::ParticleSystem>> particle_systems;
    std::vector<engine::Ref<engine::ParticleSystemRenderer>> particle_renders;
    std::vector<engine::Ref<engine::ParticleSystem>> listLoopPs;
    std::vector<engine::Ref<engine::Animation>> particle_animations;
    std::vector<engine::Ref<engine::SpriteRenderer>> particle_sprites;
    std::map<const engine::ParticleSystem*, float> systemTimeList;
    std::map<const engine::Renderer*, int> originSorts;
    std::function<void()> overCallback;
    bool m_ForeverExistTag = false;

    // Lifetime until told; `forever` keeps it so after the next enable too.
    void SetMaxTimeUseless(bool forever);
    // Lifetime = newTime, or the time lived so far for -1 (the effect ends from the next frame).
    void ResetMaxTimeUseful(float newTime);
    // Stops at once; back to the pool with `recycle`, else destroyed.
    void DestroyEffect(bool recycle);
    void DestroyEffectGradually();
    void SetAllLayers(int layer);
    void CalcEffMaxTime();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish();
};

class EffectControl : public vantor::TMonoSingleton<EffectControl> {
    ENGINE_COMPONENT(EffectControl)
public:
    static constexpr vantor::TMonoSingletonAttribute kMonoSingletonAttribute{"[Effects]/EffectControl"};
    // Where the effect templates are packaged: this prefix plus the resource name.
    static constexpr const char* kResourcePrefix = "Resources/Effects/";

    EffectControl() = default;
    EffectControl(const EffectControl& o)
        : TMonoSingleton(o), m_FlyCashEffectName(o.m_FlyCashEffectName), m_FlyCashBillEffectName(o.m_FlyCashBillEffectName) {}

    vantor::ResLoader* m_Loader = nullptr;
    std::string m_FlyCashEffectName;
    std::string m_FlyCashBillEffectName;

    void InitEffectControl();
    void Init();

    void PlayMergeEffect(engine::Vector3 pos, int level);
    void PlayComboEffect(int lv);
    void PlaySuckWaitBallEffect(int id, engine::Vector3 pos, float scale);
    void PlayCoinEffect(engine::Vector3 target, std::function<void()> callback, float duration);
    void PlayWordEffect(const std::string& word, engine::Vector3 pos);
    ParticleCtrller* PlayBingoEffect(engine::Vector3 pos, const std::string& name, std::function<void()> callback);
    void CreatOpenCardsEffect(engine::Transform* parent);

protected:
    void OnDestroy() override;

private:
    void AddPool(const std::string& poolName, const std::string& resName, int maxCount, int initCount);
    // An object of the pool placed under this object at `pos` with scale `scale`, carrying a
    // ParticleCtrller; null when the pool gives none.
    ParticleCtrller* Place(const std::string& poolName, engine::Vector3 pos, engine::Vector3 scale);
};

class ChallengeFailShader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(ChallengeFailShader)
public:
    // The wait between two steps of the fade.
    static constexpr float kFixedStep = 0.02f;

    ChallengeFailShader() = default;
    ChallengeFailShader(const ChallengeFailShader& o) : MonoBehaviour(o), shader(o.shader), m_Speed(o.m_Speed) {}

    std::shared_ptr<engine::Shader> shader;
    float m_Speed = 0.5f;
    float GrayFactor = 0.0f;
    std::shared_ptr<engine::Material> material;
    engine::Coroutine shaderAnim;

    void ChallengeFailEvent();
    void CloseShaderAnim();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;

protected:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Routine Fade();
};

void RegisterTableEffectComponents();

}  // namespace gin
