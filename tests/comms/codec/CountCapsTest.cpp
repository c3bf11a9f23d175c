// Counts from a server that the app would build one thing for each of: a count beyond what it can show is refused
// before anything is made of it, and the counts it can show pass as they are.
#include "comms/codec/Decoder.h"
#include "comms/codec/MessageReadExtensions.h"
#include "economy/goods/IMSGoodsList.h"
#include "features/albums/controllers/BgCollectiblesController.h"
#include "zuviva/match/commands/MatchCommands.h"

#include <gtest/gtest.h>

namespace zuviva {
namespace {

TEST(CountCapsTest, ATileCountBeyondASetIsRefusedAndOneWithinItPasses) {
    struct Case {
        const char* count;
        std::optional<int> read;
    };
    const Case cases[] = {
        {"0", 0}, {"7", 7}, {"28", 28}, {"29", std::nullopt}, {"-1", std::nullopt}, {"2000000000", std::nullopt}};
    for (const auto& [count, read] : cases) {
        const auto message = Decoder().DecodeText(std::string("G1{5,") + count + "}");
        if (read) {
            EXPECT_EQ(ReadTileCount(message.Params(), 1, "A boneyard"), *read) << count;
            continue;
        }
        try {
            ReadTileCount(message.Params(), 1, "A boneyard");
            ADD_FAILURE() << count << " tiles were read";
        } catch (const MessageReadError& error) {
            EXPECT_EQ(std::string(error.what()), std::string("A boneyard of ") + count + " tiles; a set holds 28");
        }
    }
}

TEST(CountCapsTest, APackGoodOfMoreCopiesThanAnAlbumTakesIsLeftOutAndTheOthersAreAdded) {
    IMSGoodsList goods;
    for (const int quantity : {3, 1001, 0, 1000, 2'000'000'000}) {
        auto pack = std::make_shared<CollectiblesPackModel>();
        pack->SetQuantity(quantity);
        pack->PackId = quantity;
        goods.Packs.push_back(std::move(pack));
    }
    std::vector<CollectiblesAlbumModel::PackPtr> packs;
    AppendPackCopies(goods, packs);
    ASSERT_EQ(packs.size(), 3u + 1u + 1000u) << "a good that names no count still adds one pack";
    EXPECT_EQ(std::ranges::count_if(packs, [](const auto& pack) { return pack->PackId == 3; }), 3);
    EXPECT_EQ(std::ranges::count_if(packs, [](const auto& pack) { return pack->PackId == 1001; }), 0);
    EXPECT_EQ(std::ranges::count_if(packs, [](const auto& pack) { return pack->PackId == 2'000'000'000; }), 0);
}

} // namespace
} // namespace zuviva
