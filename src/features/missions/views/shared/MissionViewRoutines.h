#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "features/missions/models/MissionModels.h"

#include <chrono>
#include <functional>
#include <string>

namespace engine {
class Animator;
class Node;
namespace ui {
class Text;
}
} // namespace engine

namespace zuviva {
class TimeSpan;
}

namespace zuviva::missions {

class MissionController;
struct MissionModelManager;

/// The missions' one controller and store, as the views reach them.
MissionController& Missions();
MissionModelManager& Store();
/// Fetches the missions again, giving up after `timeoutSeconds` or once `token` is cancelled; true when the reply
/// brought at least one mission.
engine::Task<bool> FetchMissions(int timeoutSeconds, engine::CancellationToken token);

/// How often, and how long at most, a view waits for the reward popup that a claim opened.
inline constexpr std::chrono::milliseconds kRewardPopupPoll{25};
inline constexpr std::chrono::milliseconds kRewardPopupWait{15000};

/// Polls `condition` every `frequency` until it holds or `timeout` has passed, whichever comes first; a time-out is
/// no failure. It runs on the frame loop and ends early when `token` is cancelled.
engine::Task<> WaitUntil(std::function<bool()> condition, std::chrono::milliseconds frequency,
                         std::chrono::milliseconds timeout, engine::CancellationToken token = {});

/// Plays the named state on layer 0 and waits for it to end; done at once without an animator or such a state.
engine::Task<> PlayAnimation(engine::Ref<engine::Animator> animator, std::string animationState);

/// Counts `span` down in `text` with the days shown above 48 hours, then calls `onEnd`; cancelling `token` ends it
/// without the call.
void StartCountdown(TimeSpan span, engine::Ref<engine::ui::Text> text, std::string prefix, std::function<void()> onEnd,
                    engine::CancellationToken token);

/// Shows or hides the node, when there is one.
void SetActive(const engine::Ref<engine::Node>& node, bool active);

/// What is left of the mission; zero or less means it has ended.
TimeSpan TimeLeft(const MissionModelData& mission);

/// Closes the mission popup that holds `node` at once, and nothing else; false when no such popup is there.
bool CloseMissionPopupOf(const engine::Ref<engine::Node>& node);

/// The challenge prize is worth showing: it holds coins, gems or packs.
bool HasPrize(const std::shared_ptr<IMSGoodsList>& goods);

} // namespace zuviva::missions
