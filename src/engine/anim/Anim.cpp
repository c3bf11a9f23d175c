#include "engine/anim/Anim.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleEmitter.h"

namespace engine {

void RegisterAnim() {
    RegisterComponent<ClipPlayer>("ClipPlayer");
    RegisterComponent<Animator>("Animator");
    RegisterComponent<ParticleEmitter>("ParticleEmitter");
}

} // namespace engine
