/*
 * Checks how the controller picks the material that tiles wear, finds skin bundle paths, reacts to
 * won skins and shares one rendered tile between callers. One fixture replaces the download with
 * task sources that the test completes itself. The other keeps the built-in path and replaces only
 * its edges: sending, fetching, the content base and error reporting. Work continues on the frame
 * loop, so a test completes something, runs a frame and then looks at the result. Both fixtures
 * release the controller before the loop is torn down.
 */
#include "assets/skins/TileSkinsController.h"

#include "assets/web/RemoteFetcher.h"
#include "comms/codec/Encoder.h"
#include "comms/codec/MMessage.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/async/TaskCompletionSource.h"
#include "tests/engine/async/AsyncFixture.h"
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <map>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

// Materials are compared by pointer in these tests, so two with the same name would still count as
// different.
TileSkinMaterialPtr Named(std::string name) {
    auto material = std::make_shared<TileSkinMaterial>();
    material->name = std::move(name);
    return material;
}

/// Keeps what a task gives, for the test to look at.
template <typename T>
engine::Task<> Into(engine::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await std::move(task);
}

template <typename T>
std::shared_ptr<std::optional<T>> Keep(engine::Task<T> task) {
    // The optional is shared because the coroutine may finish long after this function has
    // returned. It stays empty while the task is pending, which lets a test tell "no answer yet"
    // from an answer that is itself null or empty.
    auto out = std::make_shared<std::optional<T>>();
    std::ignore = Into(std::move(task), out);
    return out;
}

engine::Task<BundleResult> NotFound() {
    // A failed fetch arrives as a normal result with its error filled in, not as an exception.
    co_return BundleResult{.error = "404", .networkError = true};
}

/// Skins whose downloads end when the test says, each with its own result.
class TileSkinsControllerTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        // Indexing the map creates the source on first use, so a test may complete a download
        // after the controller has asked for it. It also means that an entry in the map shows a
        // download was asked for, unless the test made it.
        controller = engine::Object::Create<TileSkinsController>(
            model, TileSkinsController::Materials{.defaultMaterial = fallback, .superTileMaterial = super},
            [this](int skinId) { return downloads[skinId].GetTask(); });
    }
    void TearDown() override {
        controller.reset();
        AsyncFixture::TearDown();
    }

    const TileSkinMaterialPtr fallback = Named("Tile Material_0");
    const TileSkinMaterialPtr super = Named("Super");
    std::shared_ptr<TileSkinsModel> model = std::make_shared<TileSkinsModel>();
    std::map<int, engine::TaskCompletionSource<TileSkinMaterialPtr>> downloads;
    std::shared_ptr<TileSkinsController> controller;
    PlayerModel player;
};

TEST_F(TileSkinsControllerTest, TilesWearTheDefaultUntilTheFirstSkinHasLoadedEvenForSkinZero) {
    int changes = 0;
    // Subscribing before Initialize makes the count cover the login as well as the later choice of
    // skin 3.
    model->TileSkinMaterialChanged.Subscribe(*controller, [&] { ++changes; });
    controller->Initialize(player);
    EXPECT_EQ(model->TileSkinMaterial(), fallback) << "a login with skin 0 raises no change of its own";

    player.SetSelectedTileSkinId(3);
    const auto skin3 = Named("Skin 3");
    downloads[3].SetResult(skin3);
    RunFrames(1);
    EXPECT_EQ(model->TileSkinMaterial(), skin3);
    EXPECT_EQ(changes, 2);
    // An ordinary tile wears the loaded skin, while the joker gets the separate super tile
    // material.
    EXPECT_EQ(controller->GetMaterialForTile(ZuvivaTile(1, 2)), skin3);
    EXPECT_EQ(controller->GetMaterialForTile(ZuvivaTileFactory::CreateZuvivaTile("17J1")), super)
        << "jokers keep their own look whatever the skin";
}

TEST_F(TileSkinsControllerTest, ASlowEarlierDownloadNeverOverridesALaterChoice) {
    controller->Initialize(player);
    player.SetSelectedTileSkinId(1);
    player.SetSelectedTileSkinId(2);
    const auto skin2 = Named("Skin 2");
    // Skin 2 finishes first and is worn. Skin 1 finishes afterwards, and its result must be
    // dropped because it is no longer the selected skin.
    downloads[2].SetResult(skin2);
    RunFrames(1);
    downloads[1].SetResult(Named("Skin 1"));
    RunFrames(1);
    EXPECT_EQ(model->TileSkinMaterial(), skin2);

    player.SetSelectedTileSkinId(4);
    // A download can succeed with a null material. Tiles must then go to the default and not keep
    // skin 2 from the previous choice.
    downloads[4].SetResult(nullptr);
    RunFrames(1);
    EXPECT_EQ(model->TileSkinMaterial(), fallback) << "a skin that cannot be had falls back to the default";
}

/// The built-in path: paths from the model or from "TC", and bundles from a stub content server.
class TileSkinPathsTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        // Every outside effect goes through a callback that records it, so the tests can check
        // which messages, addresses and errors came out, and in which order.
        controller = engine::Object::Create<TileSkinsController>(TileSkinsController::Setup{
            .model = model,
            .materials = {.defaultMaterial = fallback, .superTileMaterial = fallback},
            .send =
                [this](const MMessage& message) {
                    if (sendFails)
                        throw std::runtime_error("the socket is closed");
                    sent.push_back(message);
                    return connected;
                },
            .contentBase = [] { return std::string("http://content/"); },
            .fetchBundle =
                [this](std::string address) {
                    // The address is recorded before the failure is returned, so tests can see
                    // what was asked for although no bundle ever loads here.
                    fetched.push_back(std::move(address));
                    return NotFound();
                },
            .reportError = [this](std::string_view message) { reported.emplace_back(message); },
            .handleError = [this](std::string_view message) { handled.emplace_back(message); },
            .skinDataTimeout = 1});
    }
    void TearDown() override {
        controller.reset();
        AsyncFixture::TearDown();
    }

    std::vector<int> SentIds(std::size_t index) const {
        // The ids are a list in the message's first component. A request that was not sent makes
        // at() throw, and the test fails there.
        return MessageReadExtensions::AsIntList(MessageReadExtensions::GetComp(sent.at(index), 0));
    }

    const TileSkinMaterialPtr fallback = Named("Tile Material_0");
    std::shared_ptr<TileSkinsModel> model = std::make_shared<TileSkinsModel>();
    std::shared_ptr<TileSkinsController> controller;
    std::vector<MMessage> sent;
    std::vector<std::string> fetched;
    /// Errors reported, and errors handled (which also go to the error server).
    std::vector<std::string> reported;
    std::vector<std::string> handled;
    bool connected = true;
    bool sendFails = false;
};

TEST_F(TileSkinPathsTest, AsksOnlyForUnknownPathsAndEachRequestTakesItsOwnReply) {
    model->TileSkinBundlePathById[7] = "skins/skin_7";
    const auto known = Keep(controller->GetTileSkinBundlePaths({7}));
    // No frame has run yet: when all paths are known, the answer is ready as soon as the call
    // returns.
    ASSERT_TRUE(*known);
    EXPECT_EQ((*known)->front(), "skins/skin_7");
    EXPECT_TRUE(sent.empty()) << "a known path needs no request";

    // Skin 7 is already known, so only 5 goes into the message, yet the answer below still has
    // both paths in the order asked.
    const auto first = Keep(controller->GetTileSkinBundlePaths({5, 7}));
    const auto second = Keep(controller->GetTileSkinBundlePaths({9}));
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent[0].Code(), "TC");
    EXPECT_EQ(SentIds(0), std::vector<int>{5});
    EXPECT_EQ(SentIds(1), std::vector<int>{9});

    // The first reply answers the first request only, though the second skin is still unknown.
    model->TileSkinBundlePathById[5] = "skins/skin_5";
    controller->OnSkinDataReply(true);
    RunFrames(1);
    ASSERT_TRUE(*first);
    EXPECT_EQ(**first, (std::vector<std::optional<std::string>>{"skins/skin_5", "skins/skin_7"}));
    EXPECT_FALSE(*second) << "the second request waits for its own reply";

    model->TileSkinBundlePathById[9] = "skins/skin_9";
    controller->OnSkinDataReply(true);
    RunFrames(1);
    ASSERT_TRUE(*second);
    EXPECT_EQ((*second)->front(), "skins/skin_9");
}

TEST_F(TileSkinPathsTest, ALostReplyEndsTheWaitWithNoPath) {
    const auto first = Keep(controller->GetTileSkinBundlePaths({5}));
    // Asking for the same skin twice makes two waits, and the disconnect must end both.
    const auto second = Keep(controller->GetTileSkinBundlePaths({5}));
    controller->FailPendingSkinDataRequests();
    RunFrames(1);
    ASSERT_TRUE(*first && *second) << "a disconnect answers every waiting request";
    EXPECT_EQ((*first)->front(), std::nullopt);

    const auto late = Keep(controller->GetTileSkinBundlePaths({6}));
    // At 60 frames a second, 30 frames are half of the one-second time-out, so the request is
    // still waiting. The next 40 bring the total to 70 and pass it.
    RunFrames(30);
    EXPECT_FALSE(*late);
    RunFrames(40);
    ASSERT_TRUE(*late) << "a silent server ends the wait after the time-out";
    EXPECT_EQ((*late)->front(), std::nullopt);
    EXPECT_THAT(reported, testing::Contains("Can not find bundle for skin id 6 even after GetTileSkinDataCommand"));
}

TEST_F(TileSkinPathsTest, AFailedDownloadIsReportedAndTilesWearTheDefault) {
    model->TileSkinBundlePathById[3] = "skins/skin_3";
    PlayerModel player;
    controller->Initialize(player);
    player.SetSelectedTileSkinId(3);
    RunFrames(1);
    EXPECT_TRUE(sent.empty()) << "the login's path needs no request";
    // The path from the model is appended to the content base to form the address.
    EXPECT_EQ(fetched, std::vector<std::string>{"http://content/skins/skin_3"});
    // The failure is handled exactly once and names the relative path, not the full address.
    // Nothing goes to the plain report list, because the path itself was found.
    EXPECT_THAT(handled, testing::ElementsAre("Could not load bundle for skin with URL skins/skin_3"));
    EXPECT_THAT(reported, testing::IsEmpty());
    EXPECT_EQ(model->TileSkinMaterial(), fallback);
}

TEST_F(TileSkinPathsTest, AFailureWhileAskingForASkinIsReportedAndGivesNoMaterial) {
    sendFails = true;
    const auto material = Keep(controller->TryGetTileSkinMaterial(8));
    RunFrames(1);
    // This tests the optional, so it says that the task has ended. The next line then checks that
    // the material it gave is null.
    ASSERT_TRUE(*material);
    EXPECT_EQ(**material, nullptr);
    EXPECT_THAT(reported, testing::ElementsAre("the socket is closed")) << "the message alone";
    EXPECT_THAT(handled, testing::IsEmpty());
    // The exception came while the path was being asked for, so no bundle was fetched.
    EXPECT_TRUE(fetched.empty());
}

TEST_F(TileSkinPathsTest, WonSkinsGoToTheFrontAndTheFirstBecomesTheFavourite) {
    PlayerModel player;
    player.AvailableTileSkins = {1};
    controller->Initialize(player);
    controller->OnGoodsReceived({11, 12}, player);
    // Skins are put at the front one at a time, so the last one won ends up first: 11 gives {11,
    // 1}, then 12 gives {12, 11, 1}.
    EXPECT_EQ(player.AvailableTileSkins, (std::vector<int>{12, 11, 1}));
    ASSERT_EQ(sent.size(), 1U);
    // The favourite is the first skin in the received list, 11, although 12 now leads the player's
    // list.
    EXPECT_EQ(Encoder().Encode(sent[0]), "TB{11}");
    // The server's yes makes it the favourite, whose bundle's path the app then asks for.
    player.SetSelectedTileSkinId(11);
    RunFrames(1);
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(Encoder().Encode(sent[1]), "TC{{11}}");
    // An empty delivery has no first skin, so no favourite is sent.
    controller->OnGoodsReceived({}, player);
    EXPECT_EQ(sent.size(), 2U);
}

TEST_F(TileSkinsControllerTest, CallersShareOneLiveTileUntilTheLastLetsGo) {
    const auto skin3 = Named("Skin 3");
    // Each caller has its own token, and cancelling it is how that caller lets go of the shared
    // tile.
    engine::CancellationSource picker;
    engine::CancellationSource prize;
    const auto first = Keep(controller->GetTextureForTileWithSkinId(3, picker.Token(), 2, 5));
    // The second caller comes while the first is still building, and joins it.
    const auto second = Keep(controller->GetTextureForTileWithSkinId(4, prize.Token(), 1, 6));
    downloads[3].SetResult(skin3);
    RunFrames(1);
    ASSERT_TRUE(*first && *second);
    // The second caller gets the same object, so the skin 4 and the pips 1 and 6 it asked for are
    // not used.
    EXPECT_EQ(**first, **second);
    EXPECT_EQ((**first)->material, skin3);
    EXPECT_EQ((**first)->head, 2) << "the first caller's pips stay";
    EXPECT_FALSE(downloads.contains(4)) << "the joining caller builds nothing";

    // One cancelled caller must not take the tile from the other; it goes only when the second
    // token is cancelled too.
    picker.Cancel();
    EXPECT_TRUE(controller->HasRenderingObjects());
    prize.Cancel();
    EXPECT_FALSE(controller->HasRenderingObjects());
}

} // namespace
} // namespace zuviva
