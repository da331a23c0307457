/*
 * Plays the table's pooled particle effects and the grey screen of a failed challenge.
 * EffectControl registers the pools, then takes objects out of them, places them and makes sure
 * they carry a ParticleCtrller. That component measures how long its effect lasts, lets it die out
 * and gives the object back to the pool, so an effect normally needs no further care from the
 * caller. ChallengeFailShader works apart from these: a coroutine raises a grey factor, and
 * LateUpdate passes it to the draw list.
 */
#include "game/ui/match/TableEffects.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DrawList.h"
#include "framework/core/random/RandomHelper.h"
#include "framework/core/scene/GameObjectPool.h"
#include "framework/core/text/Log.h"
#include "framework/core/text/TypeName.h"
#include "framework/res/I18Mgr.h"
#include "framework/res/ResLoader.h"
#include "framework/res/ResMgr.h"

namespace gin {

using engine::Vector3;

// ---- ParticleCtrller -----------------------------------------------------------------------

void ParticleCtrller::Awake() {
    // Collects the parts of the effect once, inactive children included, and notes the sorting
    // order each renderer started with, which SetAllLayers later builds on.
    engine::GameObject* go = gameObject();
    particle_systems.clear();
    particle_renders.clear();
    particle_animations.clear();
    particle_sprites.clear();
    originSorts.clear();
    for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) particle_systems.emplace_back(ps);
    for (auto* r : go->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
        particle_renders.emplace_back(r);
        originSorts[r] = r->sortingOrder;
    }
    for (auto* a : go->GetComponentsInChildren<engine::Animation>(true)) particle_animations.emplace_back(a);
    for (auto* s : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        particle_sprites.emplace_back(s);
        originSorts[s] = s->sortingOrder;
    }
}

// Runs whenever the object comes back from the pool, so it undoes what dying out did: looping and
// emission are switched on again and the clock restarts. The measuring comes first because it also
// fills the list of looping systems.
void ParticleCtrller::OnEnable() {
    m_Time = 0.0f;
    CalcEffMaxTime();
    for (auto& ps : listLoopPs)
        if (auto* p = ps.get()) p->main.loop = true;
    for (auto& ps : particle_systems)
        if (auto* p = ps.get()) p->emission.enabled = true;
    // A request for an endless life made before the object was enabled would be lost to the
    // measuring above, so the tag applies it again here. The tag is used up and does not carry
    // over to the next enabling.
    if (m_ForeverExistTag) {
        m_ForeverExistTag = false;
        m_maxTime = -1.0f;
    }
}

// Works out the effect's length as the longer of its longest clip and its particles' time. The
// particle maxima are taken separately across the systems: with delays up to 0.5, durations up to
// 2 and lifetimes up to 3 the result is 0.5 + 3 = 3.5, or the longest clip if that is longer.
void ParticleCtrller::CalcEffMaxTime() {
    float clipMax = 0.0f;
    for (auto& a : particle_animations)
        if (auto* anim = a.get())
            for (const auto& clip : anim->clips())
                if (clip) clipMax = std::max(clipMax, clip->length);
    float delayMax = 0.0f;
    float durationMax = 0.0f;
    float lifetimeMax = 0.0f;
    for (auto& ps : particle_systems) {
        auto* p = ps.get();
        if (!p) continue;
        delayMax = std::max(delayMax, p->main.startDelay);
        durationMax = std::max(durationMax, p->main.duration);
        lifetimeMax = std::max(lifetimeMax, p->main.startLifetime);
        // Kept once each: the list restores looping every time the object comes back.
        if (p->main.loop && std::none_of(listLoopPs.begin(), listLoopPs.end(), [p](const auto& r) { return r.get() == p; }))
            listLoopPs.emplace_back(p);
    }
    m_maxTime = std::max(clipMax, delayMax + std::max(durationMax, lifetimeMax));
}

void ParticleCtrller::Update() {
    m_Time += engine::Time::deltaTime();
    // A negative limit means the effect does not end by itself. Past the limit the call repeats
    // every frame until the effect has died out.
    if (m_maxTime >= 0.0f && m_Time >= m_maxTime) DestroyEffectGradually();
}

// Switches the time limit off. With false this holds until the next enabling measures a new limit;
// with true it outlasts one enabling as well.
void ParticleCtrller::SetMaxTimeUseless(bool forever) {
    m_maxTime = -1.0f;
    m_ForeverExistTag = forever;
}

// The value -1 stands for now: the limit becomes the time already played, so the next Update
// starts the dying out. Other values are seconds since the object was enabled.
void ParticleCtrller::ResetMaxTimeUseful(float newTime) { m_maxTime = newTime == -1.0f ? m_Time : newTime; }

// Stops new particles but lets the living ones finish, so the effect does not vanish abruptly. It
// is called again on later frames, and an effect without particle systems finishes at once.
void ParticleCtrller::DestroyEffectGradually() {
    m_ForeverExistTag = false;
    if (particle_systems.empty()) {
        Finish();
        return;
    }
    bool playing = false;
    for (auto& ps : particle_systems) {
        auto* p = ps.get();
        if (!p) continue;
        if (p->main.loop && !p->main.prewarm) p->main.loop = false;
        p->emission.enabled = false;
        if (p->isPlaying()) playing = true;
    }
    // The wait is bounded: with a limit of 3.5 the effect is finished once the clock passes 3.5 +
    // kMaxDieOutTime, even if a system still reports that it is playing.
    if (!playing || m_Time - m_maxTime > kMaxDieOutTime) Finish();
}

void ParticleCtrller::Finish() {
    // The callback is taken out before it is called, so it runs once and a pooled object does not
    // carry it into its next use.
    if (auto callback = std::exchange(overCallback, nullptr)) callback();
    // The callback may have taken the object away already.
    if (engine::GameObject* go = gameObject(); go && go->activeInHierarchy())
        vantor::GameObjectPoolMgr::S()->Recycle(go);
}

// Ends the effect at once, without the dying out and without running overCallback.
void ParticleCtrller::DestroyEffect(bool recycle) {
    m_ForeverExistTag = false;
    m_maxTime = -1.0f;
    for (auto& ps : particle_systems)
        if (auto* p = ps.get()) p->Stop();
    if (recycle) vantor::GameObjectPoolMgr::S()->Recycle(gameObject());
    else engine::Object::Destroy(gameObject());
}

void ParticleCtrller::SetAllLayers(int layer) {
    auto apply = [&](engine::Renderer* r) {
        if (!r) return;
        auto it = originSorts.find(r);
        // Adds to the order saved in Awake, not to the current one, so repeated calls do not pile
        // up: a renderer that began at 2 gets 102 for layer 100 however often this is called.
        r->sortingOrder = layer + (it != originSorts.end() ? it->second : 0);
    };
    for (auto& r : particle_renders) apply(r.get());
    for (auto& s : particle_sprites) apply(s.get());
}

void ParticleCtrller::OnDestroy() {
    particle_systems.clear();
    particle_renders.clear();
    particle_animations.clear();
    particle_sprites.clear();
    listLoopPs.clear();
    systemTimeList.clear();
    originSorts.clear();
}

// ---- EffectControl -------------------------------------------------------------------------

void EffectControl::InitEffectControl() {
    vantor::Log::i("InitEffectControl.");
    if (!m_Loader) m_Loader = vantor::ResLoader::Allocate(vantor::ShortTypeName<EffectControl>());
    Init();
}

// The pool name is what the play functions ask for, while the resource name picks the template
// behind it. The two may differ, as with the cash effects.
void EffectControl::AddPool(const std::string& poolName, const std::string& resName, int maxCount, int initCount) {
    auto tmpl = m_Loader->LoadSync(kResourcePrefix + resName).As<engine::TemplateAsset>();
    if (!tmpl) return;  // the loader logged the failure; the pool stays unregistered
    vantor::GameObjectPoolMgr::S()->AddPool(poolName, tmpl->prototype(), maxCount, initCount);
}

void EffectControl::Init() {
    if (!m_Loader) m_Loader = vantor::ResLoader::Allocate(vantor::ShortTypeName<EffectControl>());
    // The cash resources are chosen before the pools are registered, as their AddPool calls use
    // these names. The pool names stay the same for every language, so callers need not know which
    // version is loaded.
    const int language = vantor::I18Mgr::S().language();
    if (language == static_cast<int>(engine::SystemLanguage::Portuguese)) {
        m_FlyCashEffectName = "VFX_CollectionTrail_Cash_new_BaXi";
        m_FlyCashBillEffectName = "VFX_CollectionResponse_Cash_new_BaXi";
    } else if (language == static_cast<int>(engine::SystemLanguage::Indonesian)) {
        m_FlyCashEffectName = "VFX_CollectionTrail_Cash_new_YinNi";
        m_FlyCashBillEffectName = "VFX_CollectionResponse_Cash_new_YinNi";
    } else {
        m_FlyCashEffectName = "VFX_CollectionTrail_Cash_new";
        m_FlyCashBillEffectName = "VFX_CollectionResponse_Cash_new";
    }
    // The play functions build these names from a number, so the loop bounds set the levels that
    // have an effect here: 1 to 11 for merges and lighting balls, 2 to 7 for combos.
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "VFX_CombineNormal_new_" + std::to_string(i);
        AddPool(name, name, 20, 5);
    }
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "VFX_LightingBall_" + std::to_string(i);
        AddPool(name, name, 25, 4);
    }
    for (int i = 1; i <= 11; ++i) {
        const std::string name = "VFX_magnetLightiingChains_" + std::to_string(i);
        AddPool(name, name, 25, 4);
    }
    AddPool("VFX_CollectionTrail_Diamond", "VFX_CollectionTrail_Diamond_new", 15, 2);
    AddPool("VFX_CollectionResponse_Diamond", "VFX_CollectionResponse_Diamond_new", 10, 1);
    AddPool("VFX_CollectionTrail_Cash", m_FlyCashEffectName, 15, 2);
    AddPool("VFX_CollectionResponse_Cash", m_FlyCashBillEffectName, 10, 1);
    AddPool("VFX_CollectionTrail_Pic", "VFX_CollectionTrail_Pic_new", 15, 2);
    AddPool("VFX_CollectionResponse_Pic", "VFX_CollectionResponse_Pic_new", 10, 1);
    for (int i = 2; i <= 7; ++i) {
        const std::string name = "Combo_" + std::to_string(i);
        AddPool(name, name, 5, 1);
    }
    AddPool("VFX_OpenCard_new", "VFX_OpenCard_new", 10, 1);
}

// Takes an object from the pool and returns its controller, or null when there is none to be had.
// The world position is set after the parent so that the parent does not shift it, and the object
// is switched on last so that it starts in its final place.
ParticleCtrller* EffectControl::Place(const std::string& poolName, Vector3 pos, Vector3 scale) {
    auto* mgr = vantor::GameObjectPoolMgr::S();
    engine::GameObject* go = mgr ? mgr->Allocate(poolName) : nullptr;
    if (!go) return nullptr;
    go->transform()->SetParent(transform(), true);
    go->transform()->set_position(pos);
    go->transform()->set_localScale(scale);
    go->SetActive(true);
    auto* ctrl = go->GetComponent<ParticleCtrller>();
    if (!ctrl) ctrl = go->AddComponent<ParticleCtrller>();
    return ctrl;
}

void EffectControl::PlayMergeEffect(Vector3 pos, int level) {
    Place("VFX_CombineNormal_new_" + std::to_string(level), pos, Vector3(1, 1, 1));
}

void EffectControl::PlayComboEffect(int lv) {
    ParticleCtrller* ctrl = Place("Combo_" + std::to_string(lv), transform()->position(), Vector3(0, 0, 0));
    if (!ctrl) return;
    engine::Transform* t = ctrl->transform();
    // Replaces the position given to Place with a random spot around this object, and the next
    // line adds a random tilt.
    t->set_localPosition(Vector3(vantor::RandomHelper::Range(-1.7f, 1.7f), vantor::RandomHelper::Range(-1.8f, 0.8f), 0));
    t->set_localEulerAngles(Vector3(0, 0, static_cast<float>(vantor::RandomHelper::Range(-15, 24))));
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        // Rebind resets the animator, so a combo that follows quickly plays its clip from the
        // start.
        animator->Rebind();
        animator->Play("ComboWords_Effect");
    }
}

void EffectControl::PlaySuckWaitBallEffect(int id, Vector3 pos, float scale) {
    Place("VFX_LightingBall_" + std::to_string(id), pos, Vector3(scale, scale, scale));
}

void EffectControl::PlayCoinEffect(Vector3 target, std::function<void()> callback, float duration) {
    ParticleCtrller* ctrl = Place("coinEff", Vector3(0, 0, 0), Vector3(1, 1, 1));
    if (!ctrl) {
        // Without an effect the callback still runs, so whatever waits for the coins to arrive
        // goes on.
        if (callback) callback();
        return;
    }
    // The limit is switched off for the flight, since the effect's own length could be shorter
    // than the 0.5 second delay plus the duration.
    ctrl->SetMaxTimeUseless(false);
    engine::Transform* t = ctrl->transform();
    engine::Ref<ParticleCtrller> ref(ctrl);
    engine::Tweens::Scale(t, 0.5f, duration).SetDelay(0.5f);
    engine::Tweens::LocalMove(t, target, duration).SetDelay(0.5f).OnComplete([ref, callback = std::move(callback)] {
        if (callback) callback();
        // The coins have arrived, so the effect may now die out; the reference covers an object
        // destroyed on the way.
        if (auto* c = ref.get()) c->ResetMaxTimeUseful(-1.0f);
    });
}

void EffectControl::PlayWordEffect(const std::string& word, Vector3 pos) {
    Place("p_eff_" + word, pos + Vector3(0, 2.0f, -1.5f), Vector3(1, 1, 1));
}

// The callback runs when the effect has finished. A null result means nothing was placed, and the
// callback is then not kept.
ParticleCtrller* EffectControl::PlayBingoEffect(Vector3 pos, const std::string& name, std::function<void()> callback) {
    ParticleCtrller* ctrl = Place(name, pos, Vector3(1, 1, 1));
    if (ctrl) ctrl->overCallback = std::move(callback);
    return ctrl;
}

// Does not go through Place because the effect sits on the given parent, with its local position,
// rotation and scale reset; without a parent it goes under this object.
void EffectControl::CreatOpenCardsEffect(engine::Transform* parent) {
    auto* mgr = vantor::GameObjectPoolMgr::S();
    engine::GameObject* go = mgr ? mgr->Allocate("VFX_OpenCard_new") : nullptr;
    if (!go) return;
    go->transform()->SetParent(parent ? parent : transform(), true);
    go->transform()->set_localPosition(Vector3(0, 0, 0));
    go->transform()->set_localRotation(engine::Quaternion::identity());
    go->transform()->set_localScale(Vector3(1, 1, 1));
    go->SetActive(true);
    if (!go->GetComponent<ParticleCtrller>()) go->AddComponent<ParticleCtrller>();
}

void EffectControl::OnDestroy() {
    if (m_Loader) m_Loader->Recycle2Cache();
    m_Loader = nullptr;
}

// ---- ChallengeFailShader -------------------------------------------------------------------

void ChallengeFailShader::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    MonoBehaviour::ReadProperties(props, ctx);
    if (auto it = props.find("shader"); it != props.end() && it->is_string()) shader = engine::Shader::Find(it->get<std::string>());
    if (auto it = props.find("m_Speed"); it != props.end() && it->is_number()) m_Speed = it->get<float>();
}

void ChallengeFailShader::Start() {
    // ChallengeFailEvent may come before Start, so either of them creates the material, whichever
    // runs first.
    if (shader && !material) material = std::make_shared<engine::Material>(shader);
    // A fade asked for before the first frame keeps the effect on.
    if (shaderAnim) return;
    GrayFactor = 0.0f;
    set_enabled(false);
}

void ChallengeFailShader::ChallengeFailEvent() {
    if (shader && !material) material = std::make_shared<engine::Material>(shader);
    GrayFactor = 0.0f;
    set_enabled(true);
    // A running fade is stopped first; two at once would both add to GrayFactor and double its
    // speed.
    if (shaderAnim) StopCoroutine(shaderAnim);
    shaderAnim = StartCoroutine(Fade());
}

engine::Routine ChallengeFailShader::Fade() {
    co_await engine::WaitForSeconds(kFixedStep);
    // Each step adds the time that passed since the last one (one frame when frames are as long
    // as the step), so the grey rises at m_Speed per second whatever the frame rate.
    float last = engine::Time::time() - engine::Time::deltaTime();
    // At a speed of 0.5 the screen takes about two seconds to turn grey. The last step may go
    // slightly past 1. The component stays enabled afterwards, so the grey remains until
    // CloseShaderAnim.
    while (GrayFactor < 1.0f) {
        const float now = engine::Time::time();
        GrayFactor += (now - last) * m_Speed;
        last = now;
        co_await engine::WaitForSeconds(kFixedStep);
    }
}

void ChallengeFailShader::CloseShaderAnim() {
    if (shaderAnim) StopCoroutine(shaderAnim);
    // Clearing the handle tells Start and the next event that no fade is running.
    shaderAnim = {};
    GrayFactor = 0.0f;
    set_enabled(false);
}

void ChallengeFailShader::LateUpdate() {
    if (material) {
        material->SetFloat("_GrayFactor", GrayFactor);
        engine::DrawList::SetScreenGreyFactor(material->GetFloat("_GrayFactor"));
    } else {
        engine::DrawList::SetScreenGreyFactor(0.0f);
    }
}

// LateUpdate no longer runs on a disabled component, so without this the last grey value would
// stay on the screen.
void ChallengeFailShader::OnDisable() { engine::DrawList::SetScreenGreyFactor(0.0f); }

void RegisterTableEffectComponents() {
    auto& registry = engine::ComponentRegistry::Get();
    registry.Register<ParticleCtrller>();
    registry.Register<EffectControl>();
    registry.Register<ChallengeFailShader>();
}

}  // namespace gin
