/*
 * Enters the media component types in the component registry, then has the skeleton, animation
 * clip and material classes make their packaged kinds known to the resources. The work is all
 * registration: no component is created and no resource is loaded here.
 */
#include "engine/media/MediaComponents.h"

#include "engine/core/Template.h"
#include "engine/media/Animation.h"
#include "engine/media/Animator.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/media/SkeletonData.h"
#include "engine/media/SkeletonGraphic.h"

namespace engine {

void RegisterMediaComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register<AudioSource>();
    r.Register<SkeletonGraphic>();
    r.Register<ParticleSystem>();
    r.Register<Renderer>();
    r.Register<ParticleSystemRenderer>();
    r.Register<SpriteRenderer>();
    r.Register<Animation>();
    r.Register<Animator>();
    SkeletonData::RegisterResourceKind();
    AnimationClip::RegisterResourceKind();
    Material::RegisterResourceKinds();
}

}  // namespace engine
