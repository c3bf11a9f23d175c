#pragma once

#include "../../common/KernelFixture.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/models/MissionModelParser.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zuviva::missions {

/// The missions over a stand-in app: a player, a balance and a mission service that answers only when the test says.
class MissionFixture : public KernelFixture {
protected:
    struct Request {
        std::string command;
        engine::Json body;
        ResponseDelegate reply;
    };

    void SetUp() override {
        // Before the fixture counts the live objects: an app of an earlier test may have left missions behind.
        MissionAdapter::Reset();
        KernelFixture::SetUp();
        MissionAdapter::SetHost(MissionHost{
            .playerLevel = [this] { return level; },
            .missionMinLevel = [] { return 3; },
            .balance = [this] { return balance; },
            .updateBalance = [this](std::int64_t value) { balance = value; },
            .updateGoods = [this](std::shared_ptr<IMSGoodsList> goods) { goodsReceived.push_back(std::move(goods)); },
            .sendRequest =
                [this](std::string command, engine::Json body, ResponseDelegate reply) {
                    requests.push_back({std::move(command), std::move(body), std::move(reply)});
                },
        });
        MissionAdapter::Initialize();
    }

    void TearDown() override {
        requests.clear();
        MissionAdapter::Reset();
        KernelFixture::TearDown();
    }

    MissionModelManager& Store() { return *MissionAdapter::Model(); }
    MissionController& Controller() { return *MissionAdapter::Controller(); }

    /// Answers the request at `index` as the REST client would hand over the reply's member.
    void Answer(std::size_t index, bool success, std::string_view member) {
        ASSERT_LT(index, requests.size());
        requests[index].reply(success, engine::Json::Parse(member));
    }

    /// A play mission with the given challenges, running for an hour.
    MissionPtr PlayMission(int id, std::vector<ChallengePtr> challenges) {
        auto mission = std::make_shared<MissionModelData>(engine::Time::Utc() + std::chrono::hours(1));
        mission->ID = id;
        mission->Type = MissionType::Play;
        mission->ActiveChallengeIndex = 1;
        mission->Challenges = std::move(challenges);
        Store().SetMission(mission);
        return mission;
    }

    std::optional<int> level = 3;
    std::int64_t balance = 0;
    std::vector<std::shared_ptr<IMSGoodsList>> goodsReceived;
    std::vector<Request> requests;
};

} // namespace zuviva::missions
