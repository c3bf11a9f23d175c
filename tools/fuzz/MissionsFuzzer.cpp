// The mission service's JSON (the missions with their challenges and prizes, and the claims' replies), and the
// mission update that the end of a match carries, packed or plain, through the parser that fills the missions' store.
#include "comms/codec/Param.h"
#include "engine/json/Json.h"
#include "features/missions/models/MissionModelParser.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuviva;
    using namespace zuviva::missions;
    if (size == 0)
        return 0;
    // The first byte picks the reader: odd, the end of a match's item; even, a reply of the service.
    MissionModelParser parser(std::make_shared<MissionModelManager>());
    const auto text = fuzz::Text(data + 1, size - 1);
    if (data[0] & 1) {
        CompositeParam player;
        player.Params().push_back(std::make_shared<SimpleParam>(std::string(text)));
        fuzz::AsTheAppDoes("Reading a mission update", [&] { (void)parser.GetMissionUpdateData(player, 0); });
        return 0;
    }
    const auto node = engine::Json::TryParse(text);
    if (!node)
        return 0;
    // Each caller catches its own failure, and what a reader took before it failed stays in the store.
    fuzz::AsTheAppDoes("Reading the missions", [&] {
        (void)parser.ParseMissions((*node)["msns"]);
        parser.ParseMissionGoodsCollection((*node)["mAGs"]);
        parser.ParseChallengeGoodsCollection((*node)["cAGs"]);
    });
    fuzz::AsTheAppDoes("Reading a claim", [&] {
        (void)(*node)["cBe"].AsInt();
        (void)parser.ParseGoodsList((*node)["rGs"], "Claim");
        // Claiming every challenge at once answers with a prize for each.
        for (const auto& prize : (*node)["cPs"].Items()) {
            (void)prize["oId"].AsInt();
            (void)parser.ParseGoodsList(prize["rGs"], "Claim");
        }
    });
    fuzz::AsTheAppDoes("Reading the next mission", [&] { (void)MissionModelParser::ParseNextMissionDate(*node); });
    fuzz::AsTheAppDoes("Reading a mission's tables", [&] { (void)MissionModelParser::ParseDynamicContent(*node); });
    fuzz::AsTheAppDoes("Reading a mission's offer", [&] { (void)parser.ParseCashier(node->Find("bPe")); });
    fuzz::AsTheAppDoes("Reading a mission update", [&] { (void)parser.ParseMissionUpdateData(*node); });
    return 0;
}
