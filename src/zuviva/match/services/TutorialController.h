#pragma once

#include "zuviva/match/controller/ZuvivaGameController.h"

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace zuviva {

/// A first-games tooltip on screen.
class ITutorialTooltip {
public:
    virtual ~ITutorialTooltip() = default;
    /// Starts the closing animation; nobody waits for it.
    virtual void Close() = 0;
};

/// Shows players of the lowest levels up to three tooltips in the first round of each game, on their own turns to
/// lay a tile, chosen by how many tiles lie on the board.
class TutorialController final : public engine::Object {
public:
    static constexpr int PLAYER_MAX_LEVEL_FOR_TUTORIAL = 2;
    /// Popup types of the three tooltips.
    static constexpr int Tutorial_1 = 22;
    static constexpr int Tutorial_2 = 23;
    static constexpr int Tutorial_3 = 27;

    /// Makes the tooltip of a popup type, free-standing, outside the popup queue.
    using TooltipLoader = std::function<engine::Task<std::shared_ptr<ITutorialTooltip>>(int popupType)>;

    TutorialController(engine::Ref<ZuvivaGameController> game, TooltipLoader loader)
        : _game(std::move(game)), _loader(std::move(loader)) {}

    void Initialize();
    void Dispose();
    void TryCloseTutorialPopup();

    /// The tooltip that a turn with that many tiles on the board gets; none past the first three.
    static std::optional<int> TooltipForBoard(int tilesOnBoard);

private:
    engine::Task<> OnTurnStart(StartTurnData turn);

    engine::Ref<ZuvivaGameController> _game;
    TooltipLoader _loader;
    std::shared_ptr<ITutorialTooltip> _tutorialTooltip;
    // Counts the closing events, so that a tooltip that arrives after one of them is not shown.
    int _closings = 0;
    std::vector<engine::SubscriptionId> _subscriptions;
};

} // namespace zuviva
