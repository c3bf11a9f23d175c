#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "engine/app/Journey.h"
#include "engine/scene/Node.h"
#include "sandbox/Sandbox.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/screen/ZuvivaGameScreen.h"
#include "zuviva/screen/tiles/PlayerHandView.h"

#include <algorithm>

namespace zuviva {
namespace {

using testing::SandboxJourney;

/// One table of the given variant, which a newcomer is sent to straight away.
void OfferTable(LobbyModel& lobby, ZuvivaGameVariant variant) {
    auto table = std::make_shared<TableModel>();
    table->id = 1;
    table->variant = variant;
    table->targetPoints = 50;
    table->bet = 100;
    auto room = std::make_shared<RoomModel>();
    room->id = 1;
    room->tables = {table};
    lobby.SetRooms(std::vector<RoomPtr>{room});
    lobby.DefaultGameVariant = variant;
    lobby.DefaultTargetPoints = 50;
}

std::shared_ptr<ZuvivaGameScreen> Screen() {
    auto node = Bg::V().game.Lock();
    return node ? node->GetComponent<ZuvivaGameScreen>().Lock() : nullptr;
}

/// A newcomer's first match, played on screen through taps on the window.
class MatchJourneyTest : public SandboxJourney {
protected:
    int NewAccountGames() const override { return 0; }

    engine::Journey& EnterMatch(std::string name, ZuvivaGameVariant variant) {
        auto& j = Start(std::move(name));
        OfferTable(*Bg::M().lobby, variant);
        j.WaitUntil([] { return Screen() && Bg::V().CurrentState() == BgViewState::Game; }, "the match screen",
                    engine::Seconds(60));
        return j;
    }
};

TEST_F(MatchJourneyTest, TheFirstMatchOpensOnScreenWithTheDealtHand) {
    auto& j = EnterMatch("first_match", ZuvivaGameVariant::Block);
    j.WaitUntil([] { return Screen()->Hand()->Tiles().size() == 7; }, "the dealt hand", engine::Seconds(30));
    j.Wait(engine::Seconds(3));
    j.Picture("opening");
}

} // namespace
} // namespace zuviva
