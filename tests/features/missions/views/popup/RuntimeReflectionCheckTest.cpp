/*
 * Checks which mission templates fit the app and how the loader keeps them. A template is taken
 * from a bundle, either the file that lies beside the test program or one zipped in memory, and
 * handed to RuntimeReflectionCheck. The engine's and the game's components are registered first in
 * both tests that run the check, since it compares a template with what the app knows.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "app/GameComponents.h"
#include "engine/app/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/storage/Files.h"
#include "features/missions/controllers/RemoteAssetBundle.h"
#include "features/missions/views/popup/RuntimeReflectionCheck.h"
#include "tests/assets/RemoteAssetsFixture.h"

namespace zuviva::missions {
namespace {

/// Makes bundle bytes the way the content build does.
struct Bundles : RemoteAssetsFixture {
    using RemoteAssetsFixture::Zip;
};

// A bundle without a template goes through here as well; the check, not this helper, has to give
// the answer for it.
MissionTemplatePtr TemplateOf(std::vector<std::pair<std::string, std::string>> files) {
    return RemoteAssetBundle::ExtractGameObjectFromBundle(engine::Bundle::Open("test.bundle", Bundles::Zip(files)));
}

// Four of the five components that a template needs. ChallengeRewardView is left out so that each
// case decides on it, and there is no root, so the cases wrap this in a Node.
constexpr const char* kEssentials = R"(<AdHocMissionContainerController/><AdHocMissionContainerView/>
    <Node name="Tables"><MissionTablesContainerController/><MissionTablesContainerView/></Node>)";

TEST(RuntimeReflectionCheckTest, PassesTheShippedMissionBundle) {
    engine::RegisterEngine();
    RegisterGameComponents();
    // Found from the program's own path, so the test does not depend on the working directory;
    // /proc makes this a Linux path.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "sandbox-content";
    const auto bytes = engine::ReadFile(folder / "missions/mission_1");
    ASSERT_TRUE(bytes);
    const auto prefab = RemoteAssetBundle::ExtractGameObjectFromBundle(engine::Bundle::Open("mission", *bytes));
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->name, "mission_content");
    EXPECT_TRUE(RuntimeReflectionCheck{}.TryCompareRemoteScriptsToLocalForIdentity(prefab));
}

TEST(RuntimeReflectionCheckTest, RefusesTemplatesThatDoNotFitTheApp) {
    engine::RegisterEngine();
    RegisterGameComponents();
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool fits;
    };
    // In the first case the fifth component is reached only through an inactive node and a Use of
    // the second template, so the check must look into both. The third case has all five, which
    // shows that one unknown component is enough to refuse a template.
    const std::vector<Case> cases{
        {"all five, one inactive and one in the bundle's own template",
         {{"a.xml", std::string("<Node>") + kEssentials + R"(<Node active="false"><Use template="b"/></Node></Node>)"},
          {"b.xml", "<Node><ChallengeRewardView/></Node>"}},
         true},
        {"no challenge prize", {{"a.xml", std::string("<Node>") + kEssentials + "</Node>"}}, false},
        {"a component the app lacks",
         {{"a.xml", std::string("<Node>") + kEssentials + "<ChallengeRewardView/><StealCoins/></Node>"}},
         false},
        {"no template at all", {{"sprites.xml", "<Atlas/>"}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuntimeReflectionCheck{}.TryCompareRemoteScriptsToLocalForIdentity(TemplateOf(c.files)), c.fits)
            << c.what;
}

TEST(RemoteAssetBundleTest, KeepsTheFirstTemplateOfAKey) {
    RemoteAssetBundle loader;
    auto first = std::make_shared<MissionTemplate>(MissionTemplate{.name = "first"});
    // The second add under the same key is dropped without an error, and a key that was not added
    // gives null.
    loader.AddPrefabToCache("missions/m.bundle", first);
    loader.AddPrefabToCache("missions/m.bundle", std::make_shared<MissionTemplate>(MissionTemplate{.name = "second"}));
    EXPECT_EQ(loader.GetPrefabFromCache("missions/m.bundle"), first);
    EXPECT_EQ(loader.GetPrefabFromCache("missions/other.bundle"), nullptr);
}

} // namespace
} // namespace zuviva::missions
