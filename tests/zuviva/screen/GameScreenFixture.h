#pragma once

#include "app/GameComponents.h"
#include "comms/models/game/GameModel.h"
#include "engine/app/Application.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/Journey.h"
#include "zuviva/match/controller/MatchModels.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/hud/players/PlayerPanelView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zuviva::testing {

/// The player's id in the fixture's match.
inline constexpr std::int64_t SCREEN_PLAYER = 1001;

/// The match screen as the gameplay scene builds it, on a headless app, with a match of its own between the player
/// and an opponent, a hand of three tiles dealt.
class GameScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        models->player->SetUserId(SCREEN_PLAYER);
        models->player->SetNickname("Guest 4821");
        models->opponent->SetNickname("Marisol");
        auto& game = *models->game;
        game.Variant = ZuvivaGameVariant::Draw;
        game.ScoreTarget = 100;
        game.StartingPlayerId = SCREEN_PLAYER;
        game.PlayerTiles = HandTiles(hand.begin(), hand.end());
        game.OpponentInitialNumOfTiles = 4;
        game.BoneyardSettings = {.HasBoneyard = true, .InitialTilesCount = 14};
    }
    void TearDown() override {
        if (screen)
            screen->GetNode()->Destroy();
        journey.RunFrames(1);
        engine::Scene::Reset();
    }

    /// Opens the match without its opening animations and deals both hands.
    void Open() {
        auto root = app.Library().Instantiate("zuviva/screen/game_screen");
        screen = root->GetComponent<ZuvivaGameScreen>().Lock();
        screen->SetMatch({}, models);
        journey.RunFrames(2);
        static_cast<void>(screen->StartGame(false));
        static_cast<void>(screen->MainPlayerPanel().ShowTilesOnStartRound(false));
        static_cast<void>(screen->OpponentPanel().ShowTilesOnStartRound(false));
        journey.Wait(engine::Seconds(0.5));
    }

    std::vector<std::string> hand{ZuvivaTile(3, 4).UniqueIndex(), ZuvivaTile(2, 5).UniqueIndex(),
                                  ZuvivaTile(4, 5).UniqueIndex()};
    engine::Application app{
        {.window = {.title = "screen", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true}};
    engine::Journey journey{app, "game_screen", ::testing::TempDir() + "game_screen"};
    std::shared_ptr<MatchModels> models = std::make_shared<MatchModels>();
    std::shared_ptr<ZuvivaGameScreen> screen;
};

} // namespace zuviva::testing
