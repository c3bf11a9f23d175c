/*
 * Registers three component types under the names that content uses for them; a changed string
 * would no longer match existing content.
 */
#include "engine/anim/Anim.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/particles/ParticleEmitter.h"

namespace engine {

void RegisterAnim() {
    RegisterComponent<ClipPlayer>("ClipPlayer");
    RegisterComponent<Animator>("Animator");
    RegisterComponent<ParticleEmitter>("ParticleEmitter");
}

} // namespace engine
