#pragma once

#include "engine/object/Object.h"

#include <functional>

namespace engine {
class Node;
}

namespace zuviva {
class BgController;
}

namespace zuviva::missions {

/// Makes the mission views known to content: the popup, its downloaded content, the lobby and end-game banners,
/// the table slots and the daily widget.
void RegisterMissionViews();

/// Hooks the mission views into a run: the lobby opens the mission popup after a match left through the end-game
/// banner's claim button.
void WireMissionViews(BgController& root);

/// Puts the banner of the running play mission in `container` and brings it in; its claim button calls `leave`. It
/// returns what takes the banner out again, for the results to call as they leave. Without a play mission nothing is
/// shown and nothing returned.
std::function<void()> ShowEndGameMissionBanner(engine::Ref<engine::Node> container, std::function<void()> leave);

/// The lobby's step after a match left through the end-game banner's claim button: clears the mark and queues the
/// missions' zone action, which opens the mission popup; false when the mark was not set.
bool TryOpenMissionPopupAfterMatch();

} // namespace zuviva::missions
