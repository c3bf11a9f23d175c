#include "progression/levels/LevelUpController.h"

#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "engine/async/WhenAll.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

namespace zuviva {

LevelUpController::LevelUpController(std::shared_ptr<PlayerModel> player,
                                     std::shared_ptr<ZuvivaPlayerProfileController> profile, Hooks hooks)
    : _player(std::move(player)), _profile(std::move(profile)), _hooks(std::move(hooks)) {}

void LevelUpController::AddDataWait(FeatureDataWait wait) {
    _featureWaits.push_back(std::move(wait));
}

void LevelUpController::LevelUp(const LevelUpData& levelUpData) {
    _levelUpData = levelUpData;
    SendAnalytics();
    OnLevelUp.Raise(levelUpData);
}

bool LevelUpController::IsFeatureUnlocked(int featureMinLevel, const LevelUpData& levelUpData) {
    return levelUpData.NewLevel >= featureMinLevel && levelUpData.PreviousLevel < featureMinLevel;
}

void LevelUpController::SendAnalytics() {
    // The model still holds the level from before this level-up: it takes the new one only at the match's end.
    const int level = _player->level();
    if (std::ranges::find(FUNNEL_LEVELS, level) == FUNNEL_LEVELS.end() || !_hooks.sendAttributionEvent)
        return;
    _hooks.sendAttributionEvent(fmt::format("CL_FUNNEL_LEVELUP_{}", level));
    if (level == 12 && _player->daysFromRegistration < 7.0f)
        _hooks.sendAttributionEvent("CL_FUNNEL_LEVELUP_12_GAMES_7_DAYS");
}

void LevelUpController::UpdateModel(const LevelUpData& levelUpData) {
    _player->isLeveledUp = true;
    _profile->UpdateBalance(levelUpData.UpdatedBalance);
    _profile->UpdateLevel(levelUpData.NewLevel);
}

engine::Task<> LevelUpController::HandleLevelUp() {
    if (!_levelUpData) {
        AppLog::ReportError("[LevelUp] The match ended with a level-up, but no level-up was received for it");
        co_return;
    }
    const auto levelUp = *std::exchange(_levelUpData, std::nullopt);
    const PlayerViewData before{_player->balance(), levelUp.PreviousLevel, 0};
    // Before the features' waits start: each compares the player's level with its own minimum.
    UpdateModel(levelUp);
    // Runs on by itself: the in-app messages come whenever the new features have their data.
    std::ignore = WaitForNewFeaturesAndRequestIMSEndGameEventData(levelUp);
    co_await ShowLevelUpPopupAndWaitForClose(levelUp, before);
}

engine::Task<> LevelUpController::ApplyAtLogin(int levelBefore, std::function<engine::Task<>()> rebuildLobby) {
    const int level = _player->level();
    if (!_levelUpData) {
        if (level <= levelBefore)
            co_return;
        OnLevelUp.Raise(LevelUpData{.PlayerId = _player->user_id(),
                                    .NewLevel = level,
                                    .PreviousLevel = levelBefore,
                                    .UpdatedBalance = _player->balance()});
        if (rebuildLobby)
            co_await rebuildLobby();
        co_return;
    }
    auto levelUp = *std::exchange(_levelUpData, std::nullopt);
    // The login's balance holds the level's bonus already, and whatever came after it; its level may be higher
    // still.
    levelUp.UpdatedBalance = _player->balance();
    levelUp.NewLevel = std::max(levelUp.NewLevel, level);
    const PlayerViewData before{_player->balance() - levelUp.BonusCoins, levelUp.PreviousLevel, 0};
    UpdateModel(levelUp);
    // As after a match: the level-up first, then the lobby with what the level opened.
    co_await ShowLevelUpPopupAndWaitForClose(levelUp, before);
    if (rebuildLobby)
        co_await rebuildLobby();
}

engine::Task<> LevelUpController::ShowLevelUpPopupAndWaitForClose(LevelUpData levelUpData, PlayerViewData before) {
    if (_hooks.showLevelUpPopup)
        co_await _hooks.showLevelUpPopup(levelUpData, before);
    if (_hooks.refreshLobby)
        _hooks.refreshLobby();
    OnLevelUpPopupClosed.Raise();
}

engine::Task<> LevelUpController::WaitForNewFeaturesAndRequestIMSEndGameEventData(LevelUpData levelUpData) {
    const auto due = [&levelUpData](const FeatureDataWait& feature) {
        return !feature.minLevel || IsFeatureUnlocked(feature.minLevel(), levelUpData);
    };
    for (const auto& feature : _featureWaits)
        if (feature.request && due(feature))
            feature.request();
    std::vector<engine::Task<>> waits;
    for (const auto& feature : _featureWaits)
        if (feature.wait && due(feature))
            waits.push_back(feature.wait());
    for (auto& wait : waits) {
        try {
            co_await wait;
        } catch (const engine::TaskCanceled&) {
            // A feature that gave up on its data must not hold back the match's messages.
        } catch (...) {
            AppLog::HandleError("[LevelUp] A feature's data wait failed", std::current_exception());
        }
    }
    if (_hooks.requestImsEndGameEvent)
        _hooks.requestImsEndGameEvent();
}

} // namespace zuviva
