/*
 * Checks how a listener hands out atlases and gathers the ones a template needs. The fixture
 * writes two atlas folders to disk, points the catalogue at them and puts the listener on a node.
 * Collection then binds an atlas list to a second node and wakes it, which registers the listed
 * paths. Requests made before that wait in the listener, and later ones are answered within the
 * call. No frame is run in between, so the checks count on loads finishing at once.
 */
#include "ui/assets/images/AtlasRegistrationListener.h"

#include "engine/storage/DataFolder.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/UiComponents.h"

#include <fstream>

namespace zuviva {
namespace {

// Says yes to any asset, so the context raises no objection to a list naming atlases/broken, and
// that failure is left to the load.
struct NoContext : engine::BindContext {
    std::shared_ptr<engine::Node> FindNode(std::string_view) override { return {}; }
    engine::Action FindAction(std::string_view) override { return {}; }
    bool HasAsset(std::string_view, std::string_view) override { return true; }
};

/// A content folder with two atlases of its own, "promo" and "lounge", and a listener in service.
class AtlasRegistryTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiComponents();
        // The files are on disk before the catalogue is built over the folder, so it does not
        // matter when the catalogue reads them.
        for (auto name : {"promo", "lounge"}) {
            std::filesystem::create_directories(folder.Path() / "atlases" / name);
            std::ofstream(folder.Path() / "atlases" / name / "sprites.xml") << "<Sprites/>";
        }
        UseCatalogue(
            std::make_shared<AssetCatalogue>(std::make_shared<engine::FolderSource>(folder.Path()), folder.Path()));
        listener = engine::Node::Create("Atlases", canvas)->AddComponent<AtlasRegistrationListener>();
    }
    void TearDown() override {
        UseCatalogue(nullptr);
        UiTest::TearDown();
    }

    /// A scene node whose collection lists `atlases`, woken as content wakes it.
    void Collection(std::string_view atlases) {
        auto node = engine::Node::Create("Scene", canvas);
        // The node sleeps until its list is bound, so that the collection wakes with the list
        // already filled.
        node->SetActive(false);
        auto collection = node->AddComponent<AtlasRefCollection>();
        NoContext context;
        engine::ComponentRegistry::Find(typeid(AtlasRefCollection))
            ->FindField("atlasRefs")
            ->bind(*collection.Lock(), atlases, context);
        node->SetActive(true);
    }

    engine::TemporaryFolder folder;
    engine::Ref<AtlasRegistrationListener> listener;
};

TEST_F(AtlasRegistryTest, ServesRequestsNowOrOnceTheirAtlasRegisters) {
    ASSERT_EQ(AtlasRegistrationListener::Instance().Lock(), listener.Lock());
    std::vector<std::string> served;
    auto record = [&](const AtlasAsset& atlas) { served.push_back(atlas.name); };
    listener->RequestAtlasAsync("promo", record);
    listener->RequestAtlasAsync("promo", record);
    EXPECT_TRUE(served.empty()) << "nothing registered yet";

    // Semicolons part the entries; after a colon come the templates that need the atlas, parted by
    // commas. Promo is listed twice, once with templates and once bare.
    Collection("atlases/promo:popups/promo, popups/offer; atlases/promo");
    EXPECT_THAT(served, ::testing::ElementsAre("atlases/promo", "atlases/promo")) << "both waiting requests are served";
    EXPECT_EQ(listener->References().size(), 1u) << "a path registers once";

    listener->RequestAtlasAsync("promo", record);
    EXPECT_EQ(served.size(), 3u) << "a loaded atlas is still handed over";
}

TEST_F(AtlasRegistryTest, LoadsTheAtlasesATemplateNeeds) {
    // popups/promo needs promo and lounge, both on disk. lounge/board needs lounge and broken, and
    // the one without a folder is enough to fail the load.
    Collection("atlases/promo:popups/promo; atlases/lounge:popups/promo,lounge/board; atlases/broken:lounge/board");
    bool loaded = false, failed = false;
    listener->LoadAtlases("popups/promo").Then([&] { loaded = true; });
    EXPECT_TRUE(loaded);
    listener->LoadAtlases("lounge/board").Then([&] { loaded = false; }).Catch([&](std::exception_ptr) {
        failed = true;
    });
    EXPECT_TRUE(failed) << "an atlas that cannot load fails the template's atlases";
    bool none = false;
    listener->LoadAtlases("lobby/table").Then([&] { none = true; });
    EXPECT_TRUE(none) << "a template no atlas names needs nothing";
}

} // namespace
} // namespace zuviva
