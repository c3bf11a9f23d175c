#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "platform/haptics/Haptics.h"

#include <string_view>

namespace engine {
class ClipPlayer;
}

namespace zuviva {

/// The sound effects that the game screen's panels play, numbered as the audio settings list them.
enum class HudSound {
    Boneyard_Close = 3,
    Boneyard_Open = 5,
    Global_Timer_Start = 9,
    Global_Timer_End = 10,
    Global_Timer_10_Sec = 11,
    Player_Blocked = 18,
    End_Round_Board_Clearance = 22,
};

/// Where the panels send their sounds and vibrations. The screen root installs one that reaches the app's audio and
/// haptics (`engine::Services::Install<HudEffects>`); until then they go nowhere.
class HudEffects {
public:
    virtual ~HudEffects() = default;
    virtual void PlaySound(HudSound) {}
    virtual void PlayHaptic(HapticPreset) {}

    static HudEffects& Current();
};

/// Clip steps that the panels share: a view without a player, or without the clip, goes on at once.
namespace HudClips {

/// Plays the clip and completes when it ends; at once when there is nothing to play.
engine::Task<> Play(engine::Ref<engine::ClipPlayer> player, engine::ClipKey clip);
/// Shows the clip's last frame at once, without playing it.
void JumpToEnd(const engine::Ref<engine::ClipPlayer>& player, const engine::ClipKey& clip);
/// The clip's length in seconds; 0 for an unknown clip.
double Length(std::string_view clip);

} // namespace HudClips

} // namespace zuviva
