#pragma once

namespace engine {

/// Makes the clip player, the animator and the particle emitter known to content and to clones.
void RegisterAnim();

} // namespace engine
