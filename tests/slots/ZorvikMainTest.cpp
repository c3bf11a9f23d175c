/*
 * Checks where ZorvikMain gets a machine's bundle from: a download, the cache file or the bundle
 * it still holds, and what a failed or stopped load leaves behind. A test serves bundles through
 * the sandbox and calls Start, which runs frames until `done` grows, then looks at the container,
 * the cache folder and the recorded reports. An empty string in `done` stands for a load that
 * succeeded. A served name is the cached name with "2_" before it, so 2_reels_1_1 is cached as
 * reels_1_1.
 */
#include "slots/ZorvikMain.h"

#include "engine/scene/Node.h"
#include "sandbox/Fault.h"
#include "slots/ModularClass.h"
#include "slots/SlotGameEvents.h"
#include "tests/slots/SlotsFixture.h"

namespace zuviva::slots {
namespace {

using testing::ElementsAre;

class ZorvikMainTest : public SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        engine::Scene::CreateEmpty("Host");
        holder = engine::Node::Create("Modular")->AddComponent<ModularClass>();
        container = engine::Node::Create("Container");
        // The host's own child comes first, so a game is child 1. Shown relies on this, and the
        // tests check that loading a game leaves the backdrop in place.
        engine::Node::Create("HostBackdrop", container);
        main = engine::Node::Create("Main")->AddComponent<ZorvikMain>();
        main->GameAssetNames = {"reels"};
        main->slot_target = container;
        main->OnLoadingProgress.Subscribe(*main, [this](float progress) { progresses.push_back(progress); });
        main->OnLoadingDone.Subscribe(*main, [this](const std::string& error) { done.push_back(error); });
        main->Init("5", "slot-token", base, base);
        RunFrames(1);
    }

    // The number goes into a node's name, so a test can tell which bundle was loaded: Machine(7)
    // gives a prefab with a child "Machine7".
    static std::string Machine(int machine) {
        return Zip({{"GamePrefab.xml",
                     "<Node name=\"GamePrefab\"><Node name=\"Machine" + std::to_string(machine) + "\"/></Node>"}});
    }
    /// Starts the machine and waits for the end of its load.
    void Start(int machine) {
        // Counted before StartGame, so that a report raised inside the call, before any frame
        // runs, also ends the wait.
        const auto before = done.size();
        main->StartGame(0, 1, machine);
        ASSERT_TRUE(RunUntil([&] { return done.size() > before; }));
    }
    /// The game the container shows, or none.
    engine::Ref<engine::Node> Shown() const {
        // One child means that only the backdrop is there.
        return container->ChildCount() > 1 ? container->Child(1) : engine::Ref<engine::Node>();
    }
    std::filesystem::path Cached(const std::string& name) const { return data->Path() / "slots" / name; }
    /// The game leaves, as its back button makes it.
    void CloseGame() {
        // The node leaves the container before the event is raised, so listeners of GameClosed
        // find the game already gone.
        Shown()->DestroyAndDetach();
        SlotGameEvents::GameClosed.Raise();
        RunFrames(1);
    }

    engine::Ref<ModularClass> holder;
    engine::Ref<engine::Node> container;
    engine::Ref<ZorvikMain> main;
    std::vector<float> progresses;
    std::vector<std::string> done;
};

TEST_F(ZorvikMainTest, TheFirstStartDownloadsTheNextReadsTheCacheAndAStartAfterACloseLoadsAgain) {
    // Made once, as a zip holds the time it was made.
    const auto machine = Machine(1);
    // A name ends in the machine and then the version: reels_7_1 is machine 7 at version 1.
    Serve("2_reels_1_1", machine);
    Start(1);
    EXPECT_THAT(done, ElementsAre(""));
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Shown()->FindChild("Machine1"));
    EXPECT_EQ(container->Child(0)->Name(), "HostBackdrop");
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_FALSE(progresses.empty());
    EXPECT_EQ(engine::ReadFile(Cached("reels_1_1")), machine);

    CloseGame();
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_FALSE(holder->SelectedGame);

    // From now on the cache serves it: the content server has nothing.
    std::filesystem::remove(folder.Path() / "served" / "slots" / "2_reels_1_1");
    // A request would now fail for want of the served file, so an empty report shows that the
    // cache file was used.
    Start(1);
    EXPECT_EQ(done.back(), "");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->Name(), "reelsGame");
    EXPECT_EQ(container->ChildCount(), 2U);

    // Taken out by the host, the held bundle shows again without the disk; the other machine is not that bundle.
    main->DeleteSlot();
    // With the served file and the cache file both gone, only a bundle kept in memory can satisfy
    // the next start.
    std::filesystem::remove(Cached("reels_1_1"));
    Start(1);
    EXPECT_TRUE(Shown()->FindChild("Machine1"));
    Serve("2_reels_7_1", Machine(7));
    Start(7);
    EXPECT_EQ(done.back(), "");
    EXPECT_TRUE(Shown()->FindChild("Machine7"));
    // The backdrop and one game make 2: machine 7 took the place of machine 1 and was not added
    // beside it.
    EXPECT_EQ(container->ChildCount(), 2U);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ZorvikMainTest, ACacheFileThatDoesNotLoadIsDownloadedAgainAndReplaced) {
    std::filesystem::create_directories(Cached(""));
    // The file has the right name but is no zip archive, so the cache lookup succeeds and the load
    // after it fails.
    engine::WriteFileAtomically(Cached("reels_1_1"), "half a bundle");
    const auto machine = Machine(1);
    Serve("2_reels_1_1", machine);
    Start(1);
    EXPECT_EQ(done.back(), "");
    EXPECT_TRUE(Shown()->FindChild("Machine1"));
    EXPECT_EQ(engine::ReadFile(Cached("reels_1_1")), machine);
    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("cannot be loaded, so it is downloaded again")));
}

TEST_F(ZorvikMainTest, AFailedDownloadReportsItsErrorAndCachesNothing) {
    Start(1);
    // The first start fails because nothing is served. This one receives its bytes and fails when
    // they are opened, so both stages of a load are covered.
    Serve("2_reels_7_1", "not a zip");
    Start(7);
    ASSERT_EQ(done.size(), 2U);
    EXPECT_THAT(done[0], testing::HasSubstr("404"));
    EXPECT_THAT(done[1], testing::HasSubstr("no bundle"));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(std::filesystem::exists(Cached("reels_1_1")));
    EXPECT_FALSE(std::filesystem::exists(Cached("reels_7_1")));
    EXPECT_EQ(holder->SelectedGameName, "");
    errors.clear();
}

TEST_F(ZorvikMainTest, ASecondStartStopsTheDownloadUnderWay) {
    Serve("2_reels_1_1", Machine(1));
    Serve("2_reels_7_1", Machine(7));
    // The answer is held for 2 seconds, so the first download is still under way when the second
    // start comes. RunFor(3) below then outlasts the delay, giving a late answer time to show
    // itself.
    server->SetFault("2_reels_1_1", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{2}});
    main->StartGame(0, 1, 1);
    RunFrames(2);
    EXPECT_TRUE(main->IsDownloading());
    Start(7);
    RunFor(3);
    // One entry only: the stopped start reports neither success nor an error.
    EXPECT_THAT(done, ElementsAre(""));
    EXPECT_EQ(container->ChildCount(), 2U);
    EXPECT_TRUE(Shown()->FindChild("Machine7"));
    EXPECT_FALSE(std::filesystem::exists(Cached("reels_1_1")));
}

TEST_F(ZorvikMainTest, DeletingAGameRemovesEachMachineOfTheVersionsUpToTheLatest) {
    std::filesystem::create_directories(Cached(""));
    // With 2 as the latest version, reels_1_0, reels_7_1 and reels_12_2 go, whatever their
    // machine. reels_1_3 is above the latest, reelsx and other are different games, and reels_a_1
    // has no number for its machine.
    for (const char* name :
         {"reels_1_0", "reels_7_1", "reels_12_2", "reels_1_3", "reelsx_1_0", "other_7_1", "reels_a_1"})
        engine::WriteFileAtomically(Cached(name), "bytes");
    main->DeleteAllGames("reels", 2);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Cached("")))
        left.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared.
    std::ranges::sort(left);
    EXPECT_THAT(left, ElementsAre("other_7_1", "reels_1_3", "reels_a_1", "reelsx_1_0"));
    EXPECT_EQ(holder->SelectedGameName, "");
}

} // namespace
} // namespace zuviva::slots
