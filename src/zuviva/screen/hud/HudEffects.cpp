#include "zuviva/screen/hud/HudEffects.h"

#include "engine/anim/clips/ClipLibrary.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/async/Waits.h"
#include "engine/object/Service.h"

#include <cmath>

namespace zuviva {

HudEffects& HudEffects::Current() {
    // Asking is not installing: a silent stand-in made here would keep the screen root from installing the app's.
    if (!engine::Services::Has<HudEffects>()) {
        static HudEffects silent;
        return silent;
    }
    return engine::Service<HudEffects>();
}

namespace HudClips {

engine::Task<> Play(engine::Ref<engine::ClipPlayer> player, engine::ClipKey clip) {
    if (!player || clip.name.empty())
        co_return;
    player->Play(clip);
    // Waiting the clip's length, not its end, lets a later play of the same clip restart it without cutting this
    // wait short; only the player's destruction does.
    const double milliseconds = std::ceil(Length(clip.name) * 1000);
    co_await engine::Delay(engine::Seconds(milliseconds / 1000), player->DestroyToken());
}

void JumpToEnd(const engine::Ref<engine::ClipPlayer>& player, const engine::ClipKey& clip) {
    if (!player || clip.name.empty())
        return;
    player->Stop();
    player->Sample(clip.name, Length(clip.name));
}

double Length(std::string_view clip) {
    auto& library = engine::Service<engine::ClipLibrary>();
    if (!library.HasClip(clip))
        return 0;
    return library.GetClip(clip)->length;
}

} // namespace HudClips

} // namespace zuviva
