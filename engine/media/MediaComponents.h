#pragma once
// Registration of the media stand-ins: the component types (AudioSource, SkeletonGraphic,
// ParticleSystem, Renderer, ParticleSystemRenderer, Animation, Animator) with the
// ComponentRegistry, and the packaged kinds ".skeleton.json", ".anim.json", ".shader.json" and
// ".mat.json" with the resources. Safe to call more than once.
namespace engine {

void RegisterMediaComponents();

}  // namespace engine
