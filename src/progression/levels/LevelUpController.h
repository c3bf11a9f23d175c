#pragma once

#include "core/app/Features.h"
#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "progression/levels/LevelUpData.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace zuviva {

class PlayerModel;
class ZuvivaPlayerProfileController;

/// Runs a level-up in its two stages: when the server's message arrives it is kept and announced, so that features
/// gated by level can fetch their data; at the end of the match it is applied to the player and shown.
class LevelUpController : public engine::Object {
public:
    static constexpr std::array FUNNEL_LEVELS{3, 5, 8, 10, 12, 15, 18, 20, 22, 25, 30, 35, 40, 45, 50, 75, 105, 135};

    /// What the controller reaches outside progression; the app root fills these in.
    struct Hooks {
        std::function<void(std::string_view eventName)> sendAttributionEvent;
        /// Shows the level-up popup and completes when it has closed.
        std::function<engine::Task<>(LevelUpData, PlayerViewData)> showLevelUpPopup;
        std::function<void()> refreshLobby;
        /// Asks for the in-app messages of the match's end.
        std::function<void()> requestImsEndGameEvent;
    };

    LevelUpController(std::shared_ptr<PlayerModel> player, std::shared_ptr<ZuvivaPlayerProfileController> profile,
                      Hooks hooks);

    /// A feature's data that a level-up crossing its level waits for before the end-of-match messages are asked
    /// for; its request goes out as the match ends.
    void AddDataWait(FeatureDataWait wait);

    /// Keeps the level-up, sends the funnel events and raises `OnLevelUp`.
    void LevelUp(const LevelUpData& levelUpData);
    /// Applies the kept level-up and shows it, once: a second call without a new level-up logs and does nothing, so
    /// an old level-up never rolls the balance back.
    engine::Task<> HandleLevelUp();
    bool HasPendingLevelUp() const { return _levelUpData.has_value(); }
    /// A login outside a match that finds the player above the level the app knew opens what the new level opens
    /// now, not at the next match's end. The kept level-up is applied with the login's balance and shown; a level
    /// reached with none kept is announced to the features, with nothing to show or pay. `rebuildLobby` runs once
    /// the popup has closed, or at once with none. Nothing happens when the level did not rise and no level-up is
    /// kept.
    engine::Task<> ApplyAtLogin(int levelBefore, std::function<engine::Task<>()> rebuildLobby);

    /// True when this level-up crossed `featureMinLevel`, also when it skipped levels.
    static bool IsFeatureUnlocked(int featureMinLevel, const LevelUpData& levelUpData);

    engine::Event<LevelUpData> OnLevelUp;
    engine::Event<> OnLevelUpPopupClosed;

private:
    void SendAnalytics();
    void UpdateModel(const LevelUpData& levelUpData);
    engine::Task<> ShowLevelUpPopupAndWaitForClose(LevelUpData levelUpData, PlayerViewData before);
    engine::Task<> WaitForNewFeaturesAndRequestIMSEndGameEventData(LevelUpData levelUpData);

    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<ZuvivaPlayerProfileController> _profile;
    Hooks _hooks;
    std::vector<FeatureDataWait> _featureWaits;
    std::optional<LevelUpData> _levelUpData;
};

} // namespace zuviva
